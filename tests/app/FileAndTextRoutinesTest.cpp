/*
 * Checks the helpers that build side-file names next to the program or a job, the in-place text
 * edits, the number checks and hex parsing, the log file's time stamp and write rules, and
 * deleting the CAM hand-over file.
 */
#include <gtest/gtest.h>

#include "app/FileNames.h"
#include "app/LogFile.h"
#include "app/ProgramGlobals.h"
#include "app/TextRoutines.h"
#include "settings/ParamTable.h"
#include "tests/support/TestEnv.h"

TEST(FileNames, SideFilesBesideTheProgram) {
  EXPECT_EQ(MakeExeFileName("/PRG/QUORVEX", "LOG"), "/PRG/QUORVEX.LOG");
  // An existing extension is replaced, not extended.
  EXPECT_EQ(MakeExeFileName("/PRG/QUORVEX.EXE", "LOG"), "/PRG/QUORVEX.LOG");
  EXPECT_EQ(MakeBareFileName("/PRG/QUORVEX", "OPT"), "QUORVEX.OPT");
  // The backslash in the subfolder becomes a slash.
  EXPECT_EQ(MakeExeSubdirFileName("/PRG/QUORVEX", "MAT\\", "TYP"), "/PRG/MAT/QUORVEX.TYP");
  EXPECT_EQ(MakeExeDirFileName("/PRG/QUORVEX", "WINLOGO", "BMP"), "/PRG/WINLOGO.BMP");
  // The dot in the folder name is not taken as an extension. A leading dot on the new extension is
  // dropped.
  EXPECT_EQ(MakeExeFileName("/a.b/job", "QVI"), "/a.b/job.QVI");
  EXPECT_EQ(MakeExeFileName("/jobs/part.plt", ".QVW"), "/jobs/part.QVW");
}

TEST(TextRoutines, InPlaceEdits) {
  std::string s = "ab\r\n";
  EXPECT_EQ(StripLineEnd(s), "ab\r");
  std::string e;
  EXPECT_EQ(StripLastChar(e), "");
  std::string d = "abc";
  EXPECT_EQ(DeleteCharAt(d, 1), "ac");
  // An index past the end leaves the string unchanged.
  EXPECT_EQ(DeleteCharAt(d, 5), "ac");
  std::string b = " a\tb c ";
  EXPECT_EQ(RemoveBlanks(b), "abc");
  std::string t = "xy \t";
  // TrimRight returns the last character kept, or '\0' when only blanks were there.
  EXPECT_EQ(TrimRight(t), 'y');
  std::string blank = "  ";
  EXPECT_EQ(TrimRight(blank), '\0');
}

TEST(TextRoutines, NumberChecksAndHex) {
  // Empty text passes both number checks. Exponent notation fails.
  EXPECT_TRUE(IsRealText(""));
  EXPECT_TRUE(IsIntegerText(""));
  EXPECT_TRUE(IsRealText("-1.5"));
  EXPECT_FALSE(IsIntegerText("1.5"));
  EXPECT_FALSE(IsRealText("1e5"));
  // 'G' is not a hex digit, yet it still shifts the value like a zero digit: 0x1A becomes 0x1A0.
  EXPECT_EQ(HexToInt("1aG"), 0x1A0);
  EXPECT_EQ(HexToInt("FFFFFFFF"), -1);
  EXPECT_EQ(HexToInt("100000000"), 0);  // wraps at 32 bits
}

TEST(LogFile, StampIsTwoHoursAfterUtc) {
  char stamp[32];
  LogFileStamp(1767223800, stamp);  // 2025-12-31 23:30:00 UTC
  EXPECT_STREQ(stamp, "01.01.2026 01:30:00");
}

// WriteLogFile(nullptr) reports 0 while logging is off, -1 when logging is on but no file exists
// yet, and otherwise the file's size.
TEST(LogFile, WritesOnlyWhileLogIsOn) {
  LogFileName = qvtest::ScratchDir() + "QUORVEX.LOG";
  ParamTable[445].value = 0;
  WriteLogFile("off");
  EXPECT_EQ(WriteLogFile(nullptr), 0);
  EXPECT_FALSE(FileReadable(LogFileName));
  ParamTable[445].value = 1;
  EXPECT_EQ(WriteLogFile(nullptr), -1);
  WriteLogFile("Job geladen");
  const std::string content = qvtest::ReadFile(LogFileName);
  // 19 stamp characters, 3 spaces, 11 characters of text and a CRLF.
  ASSERT_EQ(content.size(), 19u + 3u + 11u + 2u);
  EXPECT_EQ(content.substr(19), "   Job geladen\r\n");
  EXPECT_EQ(WriteLogFile(nullptr), static_cast<int32_t>(content.size()));
}

TEST(FileNames, CamHandOverFileIsDeleted) {
  CamTmpFileName = qvtest::ScratchDir() + "Quorvex.TMP";
  // Returns 0 both when the file is missing and after it has been deleted.
  EXPECT_EQ(DeleteCamTmpFile(), 0);
  qvtest::WriteFile(CamTmpFileName, "x");
  EXPECT_EQ(DeleteCamTmpFile(), 0);
  EXPECT_FALSE(FileReadable(CamTmpFileName));
}
