/*
 * Reads and writes the editor's files. Decoding detects the encoding and turns every line end into
 * LF; encoding writes the text back in the recorded encoding with CR LF line ends. The check order
 * is a UTF-8 mark, a UTF-16 mark, valid UTF-8 without a mark, and otherwise Cp1252.
 */
#include "ui/aux/EditorTextEncoding.h"

#include "platform/TextCodec.h"

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// substr shortens to what exists, so input shorter than the head simply fails the compare.
bool StartsWith(std::string_view bytes, std::string_view head) { return bytes.substr(0, head.size()) == head; }

// Invalid sequences do not survive the way through UTF-16 unchanged.
bool ValidUtf8(std::string_view bytes) { return Utf16ToUtf8(Utf8ToUtf16(bytes)) == bytes; }

// Joins byte pairs into 16-bit units in the given order; a trailing odd byte is dropped.
std::string Utf16ToText(std::string_view bytes, bool littleEndian) {
  std::u16string units;
  units.reserve(bytes.size() / 2);
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto lo = static_cast<unsigned char>(bytes[littleEndian ? i : i + 1]);
    const auto hi = static_cast<unsigned char>(bytes[littleEndian ? i + 1 : i]);
    units.push_back(static_cast<char16_t>(lo | (hi << 8)));
  }
  return Utf16ToUtf8(units);
}

// Starts with the byte-order mark that DecodeEditorFile recognises for the same order, then writes
// each unit's two bytes.
std::string Utf16Bytes(std::string_view text, bool littleEndian) {
  std::string out = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
  for (char16_t c : Utf8ToUtf16(text)) {
    const char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
    out.push_back(littleEndian ? lo : hi);
    out.push_back(littleEndian ? hi : lo);
  }
  return out;
}

// CR LF and a lone CR become LF.
std::string ToLf(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out.push_back(text[i]);
      continue;
    }
    out.push_back('\n');
    // A CR followed by LF consumes both, so "a\r\r\nb" becomes "a\n\nb".
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return out;
}

std::string ToCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  // Going through ToLf first keeps an existing CR LF from becoming CR CR LF.
  for (char c : ToLf(text)) {
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  return out;
}

}  // namespace

EditorText DecodeEditorFile(std::string_view bytes) {
  if (StartsWith(bytes, kUtf8Mark)) return {ToLf(bytes.substr(kUtf8Mark.size())), EditorEncoding::Utf8WithMark};
  if (StartsWith(bytes, "\xFF\xFE")) return {ToLf(Utf16ToText(bytes.substr(2), true)), EditorEncoding::Utf16Le};
  if (StartsWith(bytes, "\xFE\xFF")) return {ToLf(Utf16ToText(bytes.substr(2), false)), EditorEncoding::Utf16Be};
  // Text without a mark is taken as UTF-8 only when it survives the round trip unchanged;
  // otherwise it is read as Cp1252.
  if (ValidUtf8(bytes)) return {ToLf(bytes), EditorEncoding::Utf8};
  return {ToLf(Cp1252ToUtf8(bytes)), EditorEncoding::Cp1252};
}

std::string EncodeEditorFile(std::string_view text, EditorEncoding encoding) {
  // Every encoding is written with CR LF line ends.
  const std::string lines = ToCrLf(text);
  switch (encoding) {
    case EditorEncoding::Utf8: return lines;
    case EditorEncoding::Utf8WithMark: return std::string(kUtf8Mark) + lines;
    case EditorEncoding::Utf16Le: return Utf16Bytes(lines, true);
    case EditorEncoding::Utf16Be: return Utf16Bytes(lines, false);
    case EditorEncoding::Cp1252: break;
  }
  // Cp1252 leaves the switch and ends here, as does any value the switch does not list.
  return Utf8ToCp1252(lines);
}
