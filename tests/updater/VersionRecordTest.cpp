/*
 * Tests ReadVersionRecord, which scans a program file for its numbered records and its version
 * marker and returns the version number, file size and date. It also tests the date, version-text
 * and file-info helpers. Read gathers the out-parameters into a struct whose -1 sentinels show any
 * field the reader left untouched. Cases change one ProgramRecord field at a time, and VariantCode
 * and CoreVariantLetter are globals the reader sets as a side effect.
 */
#include "updater/VersionRecordReader.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/TestEnv.h"
#include "tests/updater/UpdaterFixture.h"
#include "updater/UpdaterFiles.h"

using dkfix::ProgramRecord;

namespace {
struct ReadResult {
  bool ok = false;
  int version = -1;
  int64_t size = -1;
  std::string date;
};

ReadResult Read(const std::string& path, bool core = false) {
  ReadResult r;
  r.ok = ReadVersionRecord(path, r.version, r.size, r.date, core);
  return r;
}
}  // namespace

TEST(VersionRecord, ReadsVersionDateSizeAndVariant) {
  const auto f = dkfix::MakeFolders();
  struct Case {
    const char* name;
    ProgramRecord record;
    int version;
    int variantCode;
  };
  ProgramRecord complete;
  ProgramRecord blankFourth;
  blankFourth.version = "4.1 ";
  blankFourth.revision = "05";
  ProgramRecord xTerminated;
  xTerminated.version = "1.80";
  xTerminated.revision = "64";
  xTerminated.terminator = 'X';
  xTerminated.code = "NET";
  ProgramRecord proCode;
  proCode.code = "PRO";
  ProgramRecord otherCode;
  otherCode.code = "ABC";
  // The version number joins version digits and revision: "4.10" with "51" gives 41051, "4.1 "
  // with "05" gives 41005 (the blank counts as 0), and "1.80" with "64" gives 18064. The code
  // "PRO" gives variant 0 and an unknown code gives -1.
  const Case cases[] = {
      {"complete", complete, 41051, 1},
      {"blank fourth version character", blankFourth, 41005, 1},
      {"marker ended by X", xTerminated, 18064, 2},
      {"PRO variant", proCode, 41051, 0},
      {"unknown variant", otherCode, 41051, -1},
  };
  for (const Case& c : cases) {
    // The same path is rewritten for each case.
    const std::string path = dkfix::WriteProgram(f.install + "p", c.record);
    const ReadResult r = Read(path);
    ASSERT_TRUE(r.ok) << c.name;
    EXPECT_EQ(r.version, c.version) << c.name;
    EXPECT_EQ(r.date, "10.03.25") << c.name;
    // The size is that of the whole file, padding and filler included.
    EXPECT_EQ(r.size, static_cast<int64_t>(dkfix::ProgramBytes(c.record).size())) << c.name;
    EXPECT_EQ(VariantCode, c.variantCode) << c.name;
  }
}

TEST(VersionRecord, CoreFlagTakesTheLetterOfRecord3) {
  const auto f = dkfix::MakeFolders();
  ProgramRecord core;
  core.letter = 'U';
  dkfix::WriteProgram(f.install + "core", core);
  // Cleared so the next check shows that a read without core leaves the letter alone.
  CoreVariantLetter = 0;
  ASSERT_TRUE(Read(f.install + "core").ok);
  EXPECT_EQ(CoreVariantLetter, 0);
  ASSERT_TRUE(Read(f.install + "core", true).ok);
  EXPECT_EQ(CoreVariantLetter, 'U');
}

TEST(VersionRecord, RefusedFilesNameTheirFaultInTheLog) {
  const auto f = dkfix::MakeFolders();
  ProgramRecord noMarker;
  noMarker.marker = false;
  ProgramRecord twoRecords;
  twoRecords.record3 = false;
  ProgramRecord noPoint;
  noPoint.version = "4-10";
  ProgramRecord sameDigitBefore;  // "44.10/51": the 4 that breaks the match is not looked at again
  sameDigitBefore.version = "4.10";
  sameDigitBefore.marker = false;
  const struct {
    const char* name;
    std::string bytes;
    const char* logLine;
  } cases[] = {
      {"no marker", dkfix::ProgramBytes(noMarker), " - Rev not found"},
      {"records 1 and 2 only", dkfix::ProgramBytes(twoRecords), " - Logo not found"},
      {"no point in the version", dkfix::ProgramBytes(noPoint), " - Version not found"},
      {"marker behind the same digit", dkfix::ProgramBytes(sameDigitBefore) + "44.10/51" + std::string(1, '\0') + "USB",
       " - Rev not found"},
      {"nothing but filler", std::string(5000, 'V') + "VQ4/", " - Logo not found"},
  };
  for (const auto& c : cases) {
    const std::string path = qvtest::WriteFile(f.install + "bad", c.bytes);
    EXPECT_FALSE(Read(path).ok) << c.name;
    // Each refused file logs its path followed by its fault: no marker gives "Rev", no record 3
    // gives "Logo", and a version without a point gives "Version".
    EXPECT_NE(dkfix::LogText(f).find(path + c.logLine + "\r\n"), std::string::npos) << c.name;
  }
  EXPECT_FALSE(Read(f.install + "missing").ok);
  EXPECT_NE(dkfix::LogText(f).find(f.install + "missing - not found\r\n"), std::string::npos);
}

TEST(VersionRecord, LaterRecordOfTheSameNumberReplacesTheEarlier) {
  const auto f = dkfix::MakeFolders();
  // An older record 2 (3.99) comes before the whole program. The result 41051 shows the later
  // record wins.
  const std::string bytes = std::string("VQ2/Version 3.99/old/") + '\0' + dkfix::ProgramBytes({});
  const std::string path = qvtest::WriteFile(f.install + "p", bytes);
  const ReadResult r = Read(path);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.version, 41051);
}

TEST(VersionRecord, DateTextAndVersionText) {
  const struct {
    const char* text;
    int number;
  } dates[] = {{"10.03.25", 20250310}, {"31.12.99", 20991231}, {"01.01.00", 20000101}, {"--.--.--", 0}, {"1.3.25", 0},
               {"", 0}};
  for (const auto& d : dates) {
    int n = -1;
    // "dd.mm.yy" becomes 20yymmdd, so "31.12.99" gives 20991231. Other forms give 0.
    DateTextToNumber(d.text, n);
    EXPECT_EQ(n, d.number) << d.text;
  }
  EXPECT_EQ(VersionText(41051), "4.10/51");
  EXPECT_EQ(VersionText(40000), "4.00/00");
  EXPECT_EQ(VersionText(18064), "1.80/64");
}

TEST(VersionRecord, FileSizeAndTimeOfAMissingFileAreZero) {
  const auto f = dkfix::MakeFolders();
  // Started at 7 so the zeros prove the function wrote both values.
  int64_t size = 7, time = 7;
  EXPECT_FALSE(GetFileSizeTime(f.install + "none", size, time));
  EXPECT_EQ(size, 0);
  EXPECT_EQ(time, 0);
  EXPECT_NE(dkfix::LogText(f).find(f.install + "none - Fileinfo not found\r\n"), std::string::npos);
}

// The real program files of the install folder carry records that DKUpdate reads.
TEST(VersionRecord, RealProgramFilesOfTheBuildCarryTheirRecords) {
  const char* dist = std::getenv("QUORVEX_DIST_DIR");
  // The directory comes from the build environment; without it the test fails here.
  ASSERT_NE(dist, nullptr);
  dkfix::MakeFolders();
  const ReadResult quorvex = Read(std::string(dist) + "/quorvex");
  ASSERT_TRUE(quorvex.ok);
  EXPECT_EQ(quorvex.version, QV_EXPECTED_QUORVEX_VERSION);
  EXPECT_EQ(VariantCode, 1);
  int dateNumber = 0;
  DateTextToNumber(quorvex.date, dateNumber);
  EXPECT_GT(dateNumber, 20250000) << quorvex.date;

  const ReadResult updater = Read(std::string(dist) + "/DKUpdate");
  ASSERT_TRUE(updater.ok);
  // 20800 is the updater's own version, shown as "V2.08" in the log banner.
  EXPECT_EQ(updater.version, 20800);
}
