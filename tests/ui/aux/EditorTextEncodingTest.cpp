// The NC editor's file encodings: what a file is read as, and that a save writes it back in
// the same encoding with CR LF line ends.
#include "ui/aux/EditorTextEncoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each case is a round trip: the bytes must decode to the text and to the detected encoding, and
// encoding that text again must give the same bytes. That is why every stored line end is already
// CR LF.
TEST(EditorTextEncoding, AFileIsReadInItsOwnEncodingAndWrittenBackTheSame) {
  const struct {
    const char* name;
    // bytes is a std::string, not a char pointer, so the UTF-16 cases can hold zero bytes. Those
    // cases pass the length 10 explicitly, because a plain literal would end at its first zero
    // byte.
    std::string bytes;
    std::string text;
    EditorEncoding encoding;
  } cases[] = {
      {"ascii", "PU0,0;\r\nPD10,0;\r\n", "PU0,0;\nPD10,0;\n", EditorEncoding::Utf8},
      {"utf-8", "(Gr\xC3\xB6\xC3\x9F" "e)\r\nG01 X1\r\n", "(Größe)\nG01 X1\n", EditorEncoding::Utf8},
      {"utf-8 with mark", "\xEF\xBB\xBF(\xC3\xA4)\r\n", "(ä)\n", EditorEncoding::Utf8WithMark},
      {"windows-1252", "(Gr\xF6\xDF" "e \x80)\r\n", "(Größe €)\n", EditorEncoding::Cp1252},
      {"utf-16le", std::string("\xFF\xFE" "G\0" "1\0" "\r\0\n\0", 10), "G1\n", EditorEncoding::Utf16Le},
      {"utf-16be", std::string("\xFE\xFF\0G\0" "1\0\r\0\n", 10), "G1\n", EditorEncoding::Utf16Be},
      {"no line end at the end", "G1\r\nG2", "G1\nG2", EditorEncoding::Utf8},
  };
  for (const auto& c : cases) {
    const EditorText read = DecodeEditorFile(c.bytes);
    EXPECT_EQ(read.text, c.text) << c.name;
    EXPECT_EQ(read.encoding, c.encoding) << c.name;
    // The text is encoded from read.text rather than c.text, so a wrong decode also breaks the
    // byte comparison.
    EXPECT_EQ(EncodeEditorFile(read.text, read.encoding), c.bytes) << c.name;
  }
}

TEST(EditorTextEncoding, LineEndsBecomeCrLfAndUnmappedCharactersTheDefault) {
  // A lone CR, a lone LF and a CR LF pair each become one "\n"; the pair does not count as two
  // line ends.
  EXPECT_EQ(DecodeEditorFile("a\rb\nc\r\n").text, "a\nb\nc\n");
  EXPECT_EQ(EncodeEditorFile("a\nb\rc\r\n", EditorEncoding::Utf8), "a\r\nb\r\nc\r\n");
  // Ω has no Windows-1252 code and is written as "?", while ä has one and keeps it.
  EXPECT_EQ(EncodeEditorFile("Ω ä\n", EditorEncoding::Cp1252), "? \xE4\r\n");
  // Empty text saved with the mark still writes the mark.
  EXPECT_EQ(EncodeEditorFile("", EditorEncoding::Utf8WithMark), "\xEF\xBB\xBF");
}

}  // namespace
