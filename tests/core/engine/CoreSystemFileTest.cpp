/*
 * Checks how the core writes, reads, validates and reloads its system file WVELKOR.SYS, driven by
 * commands sent to the CoreEngineTest fixture and by files written into its folder. Writing with
 * #W gives one record per line, and reading clamps values and drops lines that fail a test. A bad
 * or missing file falls back to the backup WVELKOR2.SYS, the spare WVELKOR.SY or a shipped
 * default. Other tests cover the ramp file RAMPE.DAT, settings taken from the controller's
 * hardware number, and the ratio reduction behind axis scaling.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/engine/AxisScaling.h"
#include "core/engine/CoreEnvironment.h"
#include "core/engine/CoreParamTable.h"
#include "core/engine/CoreSetupData.h"
#include "core/engine/CoreSystemFile.h"
#include "core/engine/SignalMap.h"
#include "platform/ProgramPaths.h"
#include "platform/TextFile.h"
#include "tests/core/engine/CoreTestSupport.h"
#include "tests/support/TestEnv.h"

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(CoreEngineTest, WriteGivesOneLinePerRecordInTheFileOrder) {
  Open();
  // The 889 sent as a mask reads back as 001h, as it is also stored in the file below.
  ASSERT_EQ(Send("#I5,889,7,0\r"), "\r");
  ASSERT_EQ(Send("&I5\r"), "&I5,001h,7,0\r");
  ASSERT_EQ(Send("#Q236,2,4,0\r#E3,2500,45\r#UY,12\r#DZ,1,4,5,6\r#OZ,-77\r"), "\r\r\r\r\r");
  ASSERT_EQ(Send("#W\r"), "\r");
  const std::string file = qvtest::ReadFile(CoreFile("WVELKOR.SYS"));
  // rfind at 0 tests that the file starts with these lines in this order.
  EXPECT_EQ(file.rfind("AA=3\r\nSS=0\r\nPR=0\r\nRMP=0\r\nM2TZ=200\r\n", 0), 0u);
  EXPECT_TRUE(Contains(file, "\r\nAXDBL=0\r\nS0=1000,0\r\n"));
  EXPECT_TRUE(Contains(file, "\r\nS2=2500,45\r\n"));
  EXPECT_TRUE(Contains(file, "\r\nS399=1000,0\r\nA0=100,100,0,0\r\nA1=100,100,12,0\r\n"));
  EXPECT_TRUE(Contains(file, "\r\nR2=3,4,5,1,-77\r\nR3=399,399,399,0,0\r\n"));
  EXPECT_TRUE(Contains(file, "\r\nI5=001h,7,0\r\n"));
  EXPECT_TRUE(Contains(file, "\r\nQ236=003h,4,0\r\n"));
  EXPECT_TRUE(CoreSystemFileGood(CoreFile("WVELKOR.SYS")));
}

TEST_F(CoreEngineTest, AWrittenFileIsReadBackWhole) {
  Open();
  ASSERT_EQ(Send("#C46,9\r#G400,7777\r#I100,633,1,1\r#ZU,360\r#D1U,12\r#W\r"), "\r\r\r\r\r\r");
  Close();
  // The load resets the profiles, records and mappings itself, but not the parameters.
  CoreParamTable[CP_PZEIT].value = 2;
  Open();
  // Every value set before the write comes back, though PZEIT was changed in between.
  EXPECT_EQ(Send("&C46\r&G400\r&I100\r&ZU\r&D1U\r"), "&C46,9\r&G400,7777\r&I100,002h,1,1\r&ZU,360\r&D1U,12\r");
}

TEST_F(CoreEngineTest, ReadingClampsValuesAndSkipsLinesThatFailATest) {
  qvtest::WriteFile(CoreFile("WVELKOR.SYS"),
                    SystemFileText({"pzeit=60", "RZ1=800", "KF=-20", "MG=20000" + std::string(90, ' ') + "S1=20",
                                    "S5=5", "S6=2500,95", "SFOO=5", "A1=0,0,5,1", "R0=500,1,2,1,7", "I5=001h,3,1",
                                    "I6=889,7,0", "I7=FFFFFh,1,0", "I8=1,9,0", "I9=1,2", "Q300=1,1,0", "*S3=20",
                                    "", "DEBUG", "S7", "Z0=1"}));
  Open();
  // pzeit in lower case is read, and its 60 comes back as 50; KF's -20 likewise becomes -10.
  EXPECT_EQ(Send("&C46\r"), "&C46,50\r");
  EXPECT_EQ(Send("&RX\r"), "&RX,700\r");
  EXPECT_EQ(Send("&C41\r"), "&C41,-10\r");
  EXPECT_EQ(Send("&M\r"), "&M20000\r");
  // The tail of a line longer than 89 characters is not taken for a line of its own.
  EXPECT_EQ(Send("&G2\r"), "&G2,1000\r");
  // S5=5 reads back on G6 as 10, and S6's 95 reads back on E7 as 90. S lines are numbered one
  // below the G and E commands, as #E3 wrote S2 in the first test.
  EXPECT_EQ(Send("&G6\r"), "&G6,10\r");
  EXPECT_EQ(Send("&E7\r"), "&E7,2500,90\r");
  // G1, G4 and G8 keep 1000: S0 is absent, *S3 starts with a star and S7 has no value.
  EXPECT_EQ(Send("&G1\r&G4\r&G8\r"), "&G1,1000\r&G4,1000\r&G8,1000\r");
  EXPECT_EQ(Send("&ZY\r&NY\r&UY\r&YY\r"), "&ZY,100\r&NY,100\r&UY,5\r&YY,1\r");
  EXPECT_EQ(Send("&DX\r&OX\r"), "&DX,1,400,2,3\r&OX,7\r");
  // I5 is taken as written. I6's 889 becomes 001h, while I7's five-digit mask, I8's 9 and I9's
  // missing field leave their inputs unmapped.
  EXPECT_EQ(Send("&I5\r&I6\r&I7\r&I8\r&I9\r"), "&I5,001h,3,1\r&I6,001h,7,0\r&I7,000h,0,0\r&I8,000h,0,0\r&I9,000h,0,0\r");
  EXPECT_NE(SignalMap.inputs[6].invertMask, 0);
}

// A file of one line is too short to read; the backup is read and copied over it.
TEST_F(CoreEngineTest, AShortFileIsNotReadAndAGoodBackupReplacesIt) {
  const std::string backup = SystemFileText({"PZEIT=9"});
  qvtest::WriteFile(CoreFile("WVELKOR.SYS"), "PZEIT=7\r\n");
  qvtest::WriteFile(CoreFile("WVELKOR2.SYS"), backup);
  Open();
  EXPECT_EQ(Send("&C46\r"), "&C46,9\r");
  EXPECT_EQ(qvtest::ReadFile(CoreFile("WVELKOR.SYS")), backup);
}

TEST_F(CoreEngineTest, AFileWithAControlByteIsNotRead) {
  std::string text = SystemFileText({"PZEIT=7"});
  text[text.size() / 2] = '\x01';
  qvtest::WriteFile(CoreFile("WVELKOR.SYS"), text);
  Open();
  // With the file refused, PZEIT keeps 2 and no backup is made from it.
  EXPECT_EQ(Send("&C46\r"), "&C46,2\r");
  EXPECT_FALSE(FileExists(CoreFile("WVELKOR2.SYS")));
}

TEST_F(CoreEngineTest, AGoodFileIsCopiedToItsBackupAndTheSpareIsDeleted) {
  const std::string text = SystemFileText({"PZEIT=5"});
  qvtest::WriteFile(CoreFile("WVELKOR.SYS"), text);
  // The spare holds a different PZEIT, which shows the main file is the one read before the spare
  // is deleted.
  qvtest::WriteFile(CoreFile("WVELKOR.SY"), SystemFileText({"PZEIT=6"}));
  Open();
  EXPECT_EQ(Send("&C46\r"), "&C46,5\r");
  EXPECT_EQ(qvtest::ReadFile(CoreFile("WVELKOR2.SYS")), text);
  EXPECT_FALSE(FileExists(CoreFile("WVELKOR.SY")));
}

TEST_F(CoreEngineTest, TheSpareBecomesTheSystemFileWhenThatIsMissing) {
  qvtest::WriteFile(CoreFile("WVELKOR.SY"), SystemFileText({"PZEIT=4"}));
  Open();
  EXPECT_EQ(Send("&C46\r"), "&C46,4\r");
  EXPECT_TRUE(FileExists(CoreFile("WVELKOR.SYS")));
  EXPECT_FALSE(FileExists(CoreFile("WVELKOR.SY")));
}

TEST_F(CoreEngineTest, ABackupThatCannotBeRestoredIsReadAndKept) {
  const std::string backup = SystemFileText({"PZEIT=9"});
  qvtest::WriteFile(CoreFile("WVELKOR.SYS"), "PZEIT=7\r\n");
  qvtest::WriteFile(CoreFile("WVELKOR2.SYS"), backup);
  // With renames failing, the backup cannot be copied over the short file, yet it is read and left
  // as it was.
  SetAtomicRenameFailureForTest(true);
  Open();
  SetAtomicRenameFailureForTest(false);
  EXPECT_EQ(Send("&C46\r"), "&C46,9\r");
  EXPECT_TRUE(CoreFileAccessDenied.load());
  EXPECT_EQ(qvtest::ReadFile(CoreFile("WVELKOR2.SYS")), backup);
}

TEST_F(CoreEngineTest, AFileThatCannotBeWrittenAnswersError26) {
  Open();
  SetAtomicRenameFailureForTest(true);
  EXPECT_EQ(Send("#W\r"), "*026\r");
  SetAtomicRenameFailureForTest(false);
  EXPECT_TRUE(CoreFileAccessDenied.load());
}

TEST_F(CoreEngineTest, TheShippedSystemFileMakesAFreshInstallUsable) {
  const std::string shipped = qvtest::SourceDir() + "/resources/WVELKOR.SYS";
  // The shipped default must pass the same check, and a fresh folder receives a byte-for-byte copy
  // of it.
  ASSERT_TRUE(CoreSystemFileGood(shipped));
  SetDefaultSystemFile(shipped);
  Open();
  EXPECT_EQ(qvtest::ReadFile(CoreFile("WVELKOR.SYS")), qvtest::ReadFile(shipped));
  // The reference inputs of all four axes are mapped, so homing can find its switches.
  for (int n = 235; n <= 238; ++n) EXPECT_EQ(InputMapped(n), 1) << n;
  EXPECT_EQ(InputMapped(221), 1);
  EXPECT_EQ(Replies(), "");
}

TEST_F(CoreEngineTest, TheShippedFileDoesNotReplaceABackup) {
  const std::string backup = SystemFileText({"PZEIT=9"});
  qvtest::WriteFile(CoreFile("WVELKOR2.SYS"), backup);
  SetDefaultSystemFile(qvtest::SourceDir() + "/resources/WVELKOR.SYS");
  // The backup wins over the shipped default when the main file is missing.
  Open();
  EXPECT_EQ(Send("&C46\r"), "&C46,9\r");
}

TEST_F(CoreEngineTest, AReloadClampsWhatTheCommandsAcceptedAndKeepsPositions) {
  Open();
  ASSERT_EQ(Send("#RX,800\r#PX,1000\r"), "\r\r");
  ASSERT_EQ(Send("&RX\r"), "&RX,800\r");
  ASSERT_EQ(Send("#W\r#X\r"), "\r\r");
  // The command accepted 800, but the reload by #X after #W clamps it to 700, while the position
  // set by #PX stays.
  EXPECT_EQ(Send("&RX\r"), "&RX,700\r");
  EXPECT_EQ(Send("&PX\r"), "&PX,1000\r");
}

TEST_F(CoreEngineTest, WithoutARampFileRampShape4IsRefused) {
  qvtest::WriteFile(CoreFile("WVELKOR.SYS"), SystemFileText({"RP=4"}));
  Open();
  // A 4 read from the file stays for this run; a command cannot set it; a reload clamps it.
  EXPECT_EQ(Send("&C9\r"), "&C9,4\r");
  EXPECT_EQ(Send("#C9,4\r"), "*061\r");
  ASSERT_EQ(Send("#X\r"), "\r");
  EXPECT_EQ(Send("&C9\r"), "&C9,3\r");
}

TEST_F(CoreEngineTest, TheRampFileFillsTheRampTable) {
  // Eight numbers per line, separated by spaces or tabs; reading stops at the first line with
  // fewer.
  qvtest::WriteFile(CoreFile("RAMPE.DAT"), "1 2 3 4 5 6 7 0\n9\t9 9 9 9 9 9 70000\n1 2 3\n5 5 5 5 5 5 5 5\n");
  Open();
  EXPECT_EQ(RampTable[0], 1);
  EXPECT_EQ(RampTable[7], 1);  // a 0 becomes 1
  EXPECT_EQ(RampTable[8], 9);
  // 70000 does not fit in 16 bits and is kept as its low 16 bits, 4464.
  EXPECT_EQ(RampTable[15], static_cast<uint16_t>(70000));
  EXPECT_EQ(RampTable[16], 0);  // reading stopped at the short line
  // With the table loaded, ramp shape 4 is accepted.
  EXPECT_EQ(Send("#C9,4\r"), "\r");
}

TEST_F(CoreEngineTest, HardwareNumbersTakeEffectFromTheNextWrite) {
  link.hardwareNumber = "75000";
  Open();
  ASSERT_EQ(Send("#MX,90000\r#I229,1,3,0\r"), "\r\r");
  // The first load ran before the link had read the number.
  EXPECT_EQ(Send("&MX\r&ZX\r"), "&MX,90000\r&ZX,100\r");
  ASSERT_EQ(Send("#W\r"), "\r");
  // After the write the hardware number's settings apply: the 90000 sent with #MX becomes 85000,
  // and I229's mode 3 becomes 5.
  EXPECT_EQ(Send("&MX\r&ZX\r&NX\r&YY\r&SZ\r&RZ\r"), "&MX,85000\r&ZX,800\r&NX,5000\r&YY,1\r&SZ,5000\r&RZ,400\r");
  EXPECT_EQ(Send("&I235\r&I247\r&I229\r"), "&I235,001h,5,0\r&I247,001h,7,1\r&I229,001h,5,0\r");
}

TEST_F(CoreEngineTest, NotsparSkipsTheHardwareNumberSettings) {
  qvtest::WriteFile(CoreFile("WVELKOR.SYS"), SystemFileText({"NOTSPAR=1"}));
  link.hardwareNumber = "55000";
  Open();
  ASSERT_EQ(Send("#W\r"), "\r");
  // With NOTSPAR=1, input 235 stays unmapped after the write.
  EXPECT_EQ(Send("&I235\r"), "&I235,000h,0,0\r");
}

TEST_F(CoreEngineTest, TheCompactControllerRangeMapsItsReferenceInputs) {
  link.hardwareNumber = "55000";
  Open();
  ASSERT_EQ(Send("#W\r"), "\r");
  // 55000 maps input 236 but leaves ZX at 100.
  EXPECT_EQ(Send("&I236\r&ZX\r"), "&I236,001h,5,0\r&ZX,100\r");
}

struct RatioCase {
  int32_t numerator, denominator, reducedNumerator, reducedDenominator;
};

// 800/5000 loses its factors 2 and 5 down to 4/25. 7/14 and 14/21 keep their common factor 7, and
// 0/4 stays as it is.
TEST(CoreRatio, OnlyTheFactorsTwoThreeAndFiveAreRemoved) {
  const RatioCase cases[] = {{800, 5000, 4, 25}, {6, 9, 2, 3}, {30, 45, 2, 3}, {7, 14, 7, 14},
                             {14, 21, 14, 21},   {100, 100, 1, 1}, {0, 4, 0, 4}};
  for (const RatioCase& c : cases) {
    int32_t n = 0;
    int32_t d = 0;
    ReduceRatio(c.numerator, c.denominator, n, d);
    EXPECT_EQ(n, c.reducedNumerator) << c.numerator << "/" << c.denominator;
    EXPECT_EQ(d, c.reducedDenominator) << c.numerator << "/" << c.denominator;
  }
}

TEST_F(CoreEngineTest, ALargeRatioScalesThroughItsDigits) {
  Open();
  // 1000 steps per 1023 units: no common factor, so the digit path is used.
  ASSERT_EQ(Send("#ZX,1000\r#NX,1023\r"), "\r\r");
  // integerPath 0 shows the digit path is in use for axis 0.
  EXPECT_EQ(AxisGear[0].integerPath, 0);
  // AxisScaleFixed turns 1023 units into 1000 steps and keeps the sign; AxisScale turns 1000 back
  // into 1023.
  EXPECT_EQ(AxisScaleFixed(1023, 0), 1000);
  EXPECT_EQ(AxisScaleFixed(-1023, 0), -1000);
  EXPECT_EQ(AxisScale(1000, 0), 1023);
}
}  // namespace
