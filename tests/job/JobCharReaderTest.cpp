/*
 * Tests the character source that job readers read through. OpenJobFile opens a file. ReadJobChar
 * hands out one character at a time, turns every kind of line end into a newline, and returns 0 at
 * the end. PushBackJobChar puts back a single character. OpenIncludeFile switches to another file
 * until that file is used up, then returns to its parent. The fixture clears JobLoadAbort and
 * KORVANIT before each test and closes the file afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/MotionMessageBox.h"
#include "job/JobCharReader.h"
#include "job/JobLoadFlags.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/job/JobTestSupport.h"
#include "tests/support/TestEnv.h"

namespace {

class JobCharReaderTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = qvtest::MakeTempDir("chars");
    JobLoadAbort = 0;
    ParamTable[P::KORVANIT].value = 0;
  }
  void TearDown() override { CloseJobFile(); }
  std::string Open(const std::string& name, const std::string& content) {
    const std::string path = qvtest::WriteFile(dir_ + name, content);
    EXPECT_TRUE(OpenJobFile(path));
    return path;
  }
  std::string dir_;
  ErrorBoxes errors_;
};

TEST_F(JobCharReaderTest, LineEndsOfEveryKindGiveOneStream) {
  struct Case {
    const char* name;
    std::string content, want;
  };
  // A NUL byte becomes a space. A last line without an end still gets a newline, and an empty file
  // yields nothing.
  const Case cases[] = {
      {"crlf", "A1\r\nB2\r\n\r\nC", "A1\nB2\n\nC\n"},
      {"lf", "A1\nB2\n\nC", "A1\nB2\n\nC\n"},
      {"cr", "A1\rB2\r\rC", "A1\nB2\n\nC\n"},
      {"nul", std::string("A\0B\n", 4), "A B\n"},
      {"empty", "", ""},
      {"lastline", "X", "X\n"},
  };
  for (const Case& c : cases) {
    Open(c.name, c.content);
    EXPECT_EQ(ReadAllJobChars(), c.want) << c.name;
    EXPECT_EQ(ReadJobChar(), 0) << "the end stays the end";
  }
}

TEST_F(JobCharReaderTest, CrLfSplitAcrossBlocksIsOneLineEnd) {
  // The CR falls right after 65535 bytes, where a block is expected to end. The pair must still
  // give one newline, so the total length is 65535 plus three.
  std::string big(65535, 'a');
  big += "\r\nz\r\n";
  Open("split", big);
  const std::string got = ReadAllJobChars();
  EXPECT_EQ(got.size(), 65535u + 3u);
  EXPECT_EQ(got.substr(65535), "\nz\n");
}

TEST_F(JobCharReaderTest, LongLineArrivesWholeWithoutExtraLineEnds) {
  const std::string line(2500, 'Q');
  Open("long", line);
  EXPECT_EQ(ReadAllJobChars(), line + "\n");
}

TEST_F(JobCharReaderTest, PushBackComesFirstThenTheBufferGoesOn) {
  Open("push", "AB\n");
  EXPECT_EQ(ReadJobChar(), 'A');
  PushBackJobChar('X');
  PushBackJobChar('Y');  // one level: the second replaces the first
  EXPECT_EQ(ReadJobChar(), 'Y');
  EXPECT_EQ(ReadJobChar(), 'B');
  PushBackJobChar('Z');
  // Pushing back 0 after Z leaves nothing pushed, so the file's newline comes next.
  PushBackJobChar(0);
  EXPECT_EQ(ReadJobChar(), '\n');
}

TEST_F(JobCharReaderTest, IncludeReturnsAfterTheIncludeLine) {
  qvtest::WriteFile(dir_ + "SUB.NC", "S1\nS2");
  Open("main.nc", "M1 INC\nM2\n");
  std::string got;
  for (int i = 0; i < 3; ++i) got += static_cast<char>(ReadJobChar());  // "M1 "
  OpenIncludeFile("sub.nc");  // found in any case, in the job's folder
  EXPECT_EQ(IncludeDepth(), 1);
  got += ReadAllJobChars();
  // The include's text follows the rest of the include line and ends with its own newline. The
  // parent then resumes at M2.
  EXPECT_EQ(got, "M1 INC\nS1\nS2\nM2\n");
  EXPECT_EQ(IncludeDepth(), 0);
  EXPECT_TRUE(errors_.Shown().empty());
}

TEST_F(JobCharReaderTest, TenNestedIncludesWorkTheEleventhIsError65) {
  for (int i = 1; i <= 11; ++i) qvtest::WriteFile(dir_ + "i" + std::to_string(i), "I" + std::to_string(i) + "\n");
  Open("nest", "N\n");
  for (int i = 1; i <= 10; ++i) OpenIncludeFile("i" + std::to_string(i));
  EXPECT_EQ(IncludeDepth(), 10);
  EXPECT_TRUE(errors_.Shown().empty());
  OpenIncludeFile("i11");
  // The eleventh nested include shows error 65 and sets JobLoadAbort. The ten includes that are
  // already open remain readable.
  EXPECT_EQ(errors_.Shown(), (std::vector<int32_t>{65}));
  EXPECT_EQ(JobLoadAbort, 1);
  // Nothing of the job file was read yet: each include starts before the rest of its parent.
  EXPECT_EQ(ReadAllJobChars(), "I10\nI9\nI8\nI7\nI6\nI5\nI4\nI3\nI2\nI1\nN\n");
}

TEST_F(JobCharReaderTest, MissingIncludeIsError64WithItsShortenedName) {
  Open("main", "M\n");
  const std::string name = "/very/long/folder/name/of/the/missing/file.nc";  // 45 characters
  ASSERT_EQ(name.size(), 45u);
  OpenIncludeFile(name);
  EXPECT_EQ(errors_.Shown(), (std::vector<int32_t>{64}));
  EXPECT_EQ(JobLoadAbort, 1);
  // For the 45-character name, the result keeps the first 8 characters, three dots and the last
  // 24, 35 in all. A 32-character name keeps 8, the dots and the last 21. A 13-character name
  // stays whole.
  EXPECT_EQ(ShortenIncludeName(name), name.substr(0, 8) + "..." + name.substr(45 - 24));
  EXPECT_EQ(ShortenIncludeName(name).size(), 35u);
  EXPECT_EQ(ShortenIncludeName("short/name.nc"), "short/name.nc");
  EXPECT_EQ(ShortenIncludeName(std::string(32, 'a')), "aaaaaaaa..." + std::string(21, 'a'));
}

TEST_F(JobCharReaderTest, IncludeWithoutEndMarkIsError66WithKorvanit) {
  qvtest::WriteFile(dir_ + "marked", "E\n");
  qvtest::WriteFile(dir_ + "unmarked", "U\n");
  // With KORVANIT on, an included file must end after its end marker. Setting endMarkerSeen lets
  // the marked file return without an error. The unmarked file reaches its end without the marker
  // and shows error 66, yet the parent still resumes at O and the flag is cleared.
  ParamTable[P::KORVANIT].value = 1;
  Open("main", "M\nN\nO\n");
  EXPECT_EQ(ReadJobChar(), 'M');
  EXPECT_EQ(ReadJobChar(), '\n');
  OpenIncludeFile("marked");
  EXPECT_EQ(ReadJobChar(), 'E');
  endMarkerSeen = 1;  // as the line reader sets it on its end marker
  EXPECT_EQ(ReadJobChar(), '\n');
  EXPECT_EQ(ReadJobChar(), 'N');
  EXPECT_EQ(ReadJobChar(), '\n');
  EXPECT_TRUE(errors_.Shown().empty());
  OpenIncludeFile("unmarked");
  EXPECT_EQ(ReadAllJobChars(), "U\nO\n");
  EXPECT_EQ(errors_.Shown(), (std::vector<int32_t>{66}));
  EXPECT_EQ(endMarkerSeen, 0);
}

}  // namespace
