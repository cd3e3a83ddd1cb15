/*
 * Tests the text file helpers. SplitLines cuts text at CRLF, LF or CR. LineReader streams a file
 * line by line with a length cap and flags lines it had to cut. The UTF-16 reader and writer
 * handle byte order marks. Atomic replacement must keep the old file when the rename is forced to
 * fail or disk space is short. Conversions run between Windows-1252, UTF-8 and UTF-16. The rename
 * and disk-space hooks are global switches, and each test turns them back off before checking the
 * result.
 */
#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/TextCodec.h"
#include "tests/support/TestEnv.h"

TEST(TextFile, SplitLinesAcceptsEveryLineEnd) {
  EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitLines("a\n\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
  // CR followed by CRLF is two line ends, giving two empty lines, while a final line end adds no
  // empty line.
  EXPECT_EQ(SplitLines("\r\r\n"), (std::vector<std::string>{"", ""}));
  EXPECT_TRUE(SplitLines("").empty());
}

TEST(TextFile, LineReaderStreamsMixedEndsAndCutsLongLines) {
  const std::string path = qvtest::WriteFile(qvtest::ScratchDir() + "lines.txt", "one\r\ntwo\rthree\nfour-long-line\nlast");
  // With a cap of 4, a longer line keeps its first 4 characters and the rest is dropped rather
  // than returned as the next line: "three" yields "thre" and the next line is "four".
  LineReader r(path, 4);
  ASSERT_TRUE(r.IsOpen());
  std::vector<std::string> got;
  std::vector<bool> cut;
  std::string line;
  while (r.Next(line)) {
    got.push_back(line);
    cut.push_back(r.LastLineCut());
  }
  EXPECT_EQ(got, (std::vector<std::string>{"one", "two", "thre", "four", "last"}));
  // A last line without a line end is still returned, and it is not cut.
  EXPECT_EQ(cut, (std::vector<bool>{false, false, true, true, false}));
}

TEST(TextFile, LineReaderOnMissingFile) {
  LineReader r(qvtest::ScratchDir() + "none.txt");
  std::string line;
  EXPECT_FALSE(r.IsOpen());
  EXPECT_FALSE(r.Next(line));
}

TEST(TextFile, Utf16RoundTripWithByteOrderMark) {
  const std::string path = qvtest::ScratchDir() + "t.lng2";
  const std::u16string text = u"Grüße\r\n€ \U0001F600";
  ASSERT_TRUE(WriteUtf16File(path, text));
  const std::string bytes = qvtest::ReadFile(path);
  ASSERT_GE(bytes.size(), 4u);
  // The file is little-endian with FF FE first, so "G" follows as 0x47 and a zero byte.
  EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFE" "G\0", 4));
  std::u16string back;
  ASSERT_TRUE(ReadUtf16File(path, back));
  // The character beyond U+FFFF is written as a surrogate pair and comes back unchanged.
  EXPECT_EQ(back, text);
}

TEST(TextFile, Utf16BigEndianMarkAndNoMark) {
  // FE FF marks big-endian; a file without a mark is read as little-endian.
  const std::string be = qvtest::WriteFile(qvtest::ScratchDir() + "be", std::string("\xFE\xFF\0A\0B", 6));
  const std::string none = qvtest::WriteFile(qvtest::ScratchDir() + "none", std::string("A\0B\0", 4));
  std::u16string t;
  ASSERT_TRUE(ReadUtf16File(be, t));
  EXPECT_EQ(t, u"AB");
  ASSERT_TRUE(ReadUtf16File(none, t));
  EXPECT_EQ(t, u"AB");
}

TEST(TextFile, AtomicWriteReplacesOrLeavesTheOldFile) {
  const std::string path = qvtest::ScratchDir() + "param.qvi";
  ASSERT_TRUE(WriteFileAtomic(path, "old\n"));
  // With the rename forced to fail, the write reports false and the old content stays.
  SetAtomicRenameFailureForTest(true);
  EXPECT_FALSE(WriteFileAtomic(path, "new\n"));
  SetAtomicRenameFailureForTest(false);
  EXPECT_EQ(qvtest::ReadFile(path), "old\n");
  ASSERT_TRUE(WriteFileAtomic(path, "new\n"));
  EXPECT_EQ(qvtest::ReadFile(path), "new\n");
  // No temporary file is left behind either way.
  int files = 0;
  // Counts entries whose names begin with the target's name, so any leftover file named after it
  // would raise the count above 1.
  for (const auto& e : std::filesystem::directory_iterator(qvtest::ScratchDir()))
    if (e.path().filename().string().rfind("param.qvi", 0) == 0) ++files;
  EXPECT_EQ(files, 1);
}

TEST(TextFile, AtomicWriteOnAFullDiskLeavesTheOldFile) {
  const std::string dir = qvtest::MakeTempDir("full");
  const std::string path = dir + "param.qvi";
  ASSERT_TRUE(WriteFileAtomic(path, "old\n"));
  const std::string bigger(4096, 'x');
  // Simulated free space of 0, 10 and 4095 bytes is short of the 4096-byte content, so each write
  // fails; -1 ends the simulation before the file is read.
  for (long long space : {0LL, 10LL, 4095LL}) {
    SetDiskSpaceForTest(space);
    EXPECT_FALSE(WriteFileAtomic(path, bigger)) << space;
    SetDiskSpaceForTest(-1);
    EXPECT_EQ(qvtest::ReadFile(path), "old\n") << space;
  }
  // Exactly 4096 free bytes are enough.
  SetDiskSpaceForTest(4096);
  EXPECT_TRUE(WriteFileAtomic(path, bigger));
  SetDiskSpaceForTest(-1);
  EXPECT_EQ(qvtest::ReadFile(path), bigger);
  // The fresh directory holds only the target file afterwards.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
}

TEST(TextCodec, Windows1252RoundTrip) {
  const std::string cp = "Gr\xFC\xDF\x65 \x80 \x84\x93";
  const std::string utf8 = Cp1252ToUtf8(cp);
  // Bytes 0x80, 0x84 and 0x93 lie outside Latin-1 and map to the euro sign and the two quotation
  // marks shown.
  EXPECT_EQ(utf8, "Grüße € „“");
  EXPECT_EQ(Utf8ToCp1252(utf8), cp);
  // A character without a Windows-1252 form, and a truncated UTF-8 sequence, each become one "?".
  EXPECT_EQ(Utf8ToCp1252("漢"), "?");
  EXPECT_EQ(Utf8ToCp1252(std::string("\xC3", 1)), "?");
}

TEST(TextCodec, Utf16ConversionHandlesSurrogatesAndBadInput) {
  EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16("a€\U0001F600")), "a€\U0001F600");
  // A lone surrogate converts to U+FFFD, which is EF BF BD in UTF-8, and an invalid UTF-8 byte
  // converts to U+FFFD as well.
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
  EXPECT_EQ(Utf8ToUtf16("\xFF"), u"\uFFFD");
}
