/*
 * Checks the DKUPDATE.CMD runner. ParseUpdateCommandLine splits a line into a command number and
 * an argument, and RunUpdateCommands applies the lines in order, listing and logging each result.
 * After the last line it searches the installation again and leaves only Exit. A failing line does
 * not stop later lines, but it turns the closing "Update successful" into "Automatic update not
 * possible". The fixture starts from 4.10/51 with QUORVEX.QVI written and the old folder prepared.
 */
#include "updater/UpdateCommands.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "platform/InstanceLock.h"
#include "platform/TextFile.h"
#include "tests/support/TestEnv.h"
#include "tests/updater/UpdaterFixture.h"
#include "updater/InstallationSearch.h"
#include "updater/SavedVersions.h"
#include "updater/UpdateStepMachine.h"
#include "updater/UpdaterWindow.h"

namespace {
class UpdateCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    f = dkfix::MakeFolders();
    dkfix::InstallQuorvex(f);
    qvtest::WriteFile(f.install + "QUORVEX.QVI", "TX=1\r\n");
    BackupToOld();
  }

  // Runs a command file and returns the list lines it added.
  std::vector<std::string> Run(const std::string& commands) {
    qvtest::WriteFile(f.update + "DKUPDATE.CMD", commands);
    const size_t from = UpdaterWindow.ListBox1.size();
    // Each run starts in state 7; a completed run ends in 5 and a blocked one in 99.
    UpdateState = 7;
    RunUpdateCommands();
    const auto& l = UpdaterWindow.ListBox1;
    return {l.begin() + static_cast<ptrdiff_t>(from), l.end()};
  }

  static bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  dkfix::Folders f;
};
}  // namespace

// Parsing rules, traced case by case. Blank lines and lines starting with '*' after blanks are
// skipped. Leading digits give the number, and the blanks after them are dropped, so "2nd pass" is
// 2 with "nd pass". A line not starting with a digit is number 0 with its whole text, leading
// blank kept. A '*' cuts off the rest of the line, and trailing blanks and tabs are trimmed.
TEST(UpdateCommandLine, NumberArgumentAndComment) {
  const struct {
    const char* piece;
    bool skipped;
    long number;
    const char* argument;
  } cases[] = {
      {"  * comment", true, 0, ""},
      {"", true, 0, ""},
      {" \t", true, 0, ""},
      {"0 Hello", false, 0, "Hello"},
      {"Hello", false, 0, "Hello"},
      {"2nd pass", false, 2, "nd pass"},
      {"1", false, 1, ""},
      {"80* comment", false, 80, ""},
      {" 5 file.txt", false, 0, " 5 file.txt"},
      {"0 cut * here", false, 0, "cut"},
      {"3\t W7=1 \t", false, 3, "W7=1"},
  };
  for (const auto& c : cases) {
    const auto cmd = ParseUpdateCommandLine(c.piece);
    ASSERT_EQ(!cmd.has_value(), c.skipped) << c.piece;
    if (!cmd) continue;
    EXPECT_EQ(cmd->number, c.number) << c.piece;
    EXPECT_EQ(cmd->argument, c.argument) << c.piece;
  }
  // A number too long to hold names no command instead of wrapping round to one.
  const auto huge = ParseUpdateCommandLine("18446744073709551696 x");
  ASSERT_TRUE(huge.has_value());
  EXPECT_GT(huge->number, 87);
}

TEST_F(UpdateCommands, EachLineKindDoesItsWork) {
  // One file with every line kind. The "0 DK-Update ..." line sets the window caption and is
  // logged but not listed, and " 5 extra.txt" is shown as text rather than copied. Command 2
  // appends its argument to QUORVEX.QVI and 3 to QUORVEX.QVW, each as a CRLF line. The last line
  // ends in a bare LF and still runs.
  const auto lines = Run(
      "  * comment only\r\n"
      "\r\n"
      "0 Hello\r\n"
      "Hello\r\n"
      "2nd pass\r\n"
      "1\r\n"
      "3 W7=1\r\n"
      "70 something\r\n"
      "99\r\n"
      " 5 extra.txt\r\n"
      "0 DK-Update 4.10 special\r\n"
      "0 cut * here\n");
  const std::vector<std::string> expected = {"Hello",
                                             "Hello",
                                             "QUORVEX.QVI appended",
                                             "Command line invalid",
                                             "WVELKOR.SYS appended",
                                             "QUORVEX.QVW appended",
                                             " 5 extra.txt",
                                             "cut",
                                             "Update successful"};
  ASSERT_GE(lines.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<ptrdiff_t>(expected.size())), expected);
  EXPECT_EQ(UpdaterWindow.caption, "DK-Update 4.10 special");
  // The appended "nd pass" follows the existing line and gets its own CRLF.
  EXPECT_EQ(qvtest::ReadFile(f.install + "QUORVEX.QVI"), "TX=1\r\nnd pass\r\n");
  EXPECT_EQ(qvtest::ReadFile(f.install + "WVELKOR.SYS"), "\r\n");
  EXPECT_EQ(qvtest::ReadFile(f.install + "QUORVEX.QVW"), "W7=1\r\n");
  EXPECT_FALSE(dkfix::Exists(f.install + "extra.txt"));
  const std::string log = dkfix::LogText(f);
  EXPECT_NE(log.find("Hello\r\nHello\r\nQUORVEX.QVI appended\r\nCommand line invalid\r\nWVELKOR.SYS appended\r\n"),
            std::string::npos);
  EXPECT_NE(log.find("DK-Update 4.10 special\r\ncut\r\nUpdate successful\r\n"), std::string::npos);
  // The run ends with the installation searched again and only Exit left.
  EXPECT_EQ(lines.back(), "quorvex   4.10/51   10.03.25");
  EXPECT_EQ(UpdateState, 5);
  EXPECT_EQ(SelectedChoice(), 4);
  EXPECT_FALSE(UpdaterWindow.RadioButton1.enabled || UpdaterWindow.RadioButton2.enabled ||
               UpdaterWindow.RadioButton3.enabled);
  EXPECT_FALSE(UpdaterWindow.Label6.enabled);
  EXPECT_EQ(UpdaterWindow.Label7.text, "n/a");
  EXPECT_EQ(UpdaterWindow.Label8.text, "Update successful");
}

// QUORVEX.QVI grows from 6 to 12 bytes. With 11 bytes free the 6 added bytes would fit, yet the
// file stays as it was, so the whole 12-byte new file must fit. The append is all or nothing, mode
// 0640 is kept, the next line still runs and the run is not called successful.
TEST_F(UpdateCommands, AppendOnAFullDiskKeepsTheOldFileOrWritesTheWholeNewOne) {
  const std::string qvi = f.install + "QUORVEX.QVI";
  const std::string appended = "TX=1\r\nMX=5\r\n";
  ::chmod(qvi.c_str(), 0640);
  const struct {
    long long space;
    const char* file;
    bool done;
  } cases[] = {
      {0, "TX=1\r\n", false},
      {static_cast<long long>(appended.size()) - 1, "TX=1\r\n", false},  // all but the last byte fits
      {static_cast<long long>(appended.size()), appended.c_str(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.space);
    qvtest::WriteFile(qvi, "TX=1\r\n");
    // The free space is set for this run only and put back to -1 straight after it.
    SetDiskSpaceForTest(c.space);
    const auto lines = Run("2 MX=5\r\n0 next line runs\r\n");
    SetDiskSpaceForTest(-1);
    EXPECT_EQ(qvtest::ReadFile(qvi), c.file);
    EXPECT_EQ(Has(lines, "QUORVEX.QVI appended"), c.done);
    EXPECT_EQ(Has(lines, "File copy failed"), !c.done);
    EXPECT_FALSE(Has(lines, "QUORVEX.QVI not found"));
    EXPECT_TRUE(Has(lines, "next line runs"));
    EXPECT_EQ(Has(lines, "Update successful"), c.done);
    EXPECT_EQ(Has(lines, "Automatic update not possible"), !c.done);
    EXPECT_EQ(dkfix::Mode(qvi), 0640u);
  }
  // Exactly one file starting with QUORVEX.QVI is left, so no temporary or spare copy remains
  // after any case.
  EXPECT_EQ(std::count_if(std::filesystem::directory_iterator(f.install), std::filesystem::directory_iterator(),
                          [](const auto& e) { return e.path().filename().string().rfind("QUORVEX.QVI", 0) == 0; }),
            1);
}

TEST_F(UpdateCommands, LongLineContinuesAsAFurtherLine) {
  const std::string text(120, 'a');
  // A 120-character argument is listed as 97 characters, with the other 23 on a second line.
  const auto lines = Run("0 " + text + "\r\n");
  EXPECT_EQ(lines[0], std::string(97, 'a'));
  EXPECT_EQ(lines[1], std::string(23, 'a'));
}

TEST_F(UpdateCommands, CopiesANamedFileWithItsTime) {
  qvtest::WriteFile(f.update + "extra.txt", "extra");
  dkfix::SetModTime(f.update + "extra.txt", dkfix::kBaseTime - 7);
  qvtest::WriteFile(f.install + "extra.txt", "older");
  // Command 5 copies the named file from the update folder over the installed one, gives it the
  // source's time and leaves no .$$$ temporary behind.
  const auto lines = Run("5 extra.txt\r\n");
  EXPECT_TRUE(Has(lines, "File extra.txt copied"));
  EXPECT_EQ(qvtest::ReadFile(f.install + "extra.txt"), "extra");
  EXPECT_EQ(dkfix::ModTime(f.install + "extra.txt"), dkfix::kBaseTime - 7);
  EXPECT_FALSE(dkfix::Exists(f.install + "extra.txt.$$$"));
  EXPECT_TRUE(Has(lines, "Update successful"));
}

TEST_F(UpdateCommands, FailedCopyIsReportedAndTheUpdateIsNotCalledSuccessful) {
  // A missing source is listed and logged with its full path; the next line still runs, and the
  // run ends without success.
  const auto lines = Run("5 missing.txt\r\n0 still runs\r\n");
  EXPECT_TRUE(Has(lines, "File missing.txt not found"));
  EXPECT_NE(dkfix::LogText(f).find(f.update + "missing.txt - not found\r\n"), std::string::npos);
  EXPECT_TRUE(Has(lines, "still runs"));
  EXPECT_FALSE(Has(lines, "Update successful"));
  EXPECT_TRUE(Has(lines, "Automatic update not possible"));
}

TEST_F(UpdateCommands, CopyTakesOnlyBareFileNames) {
  qvtest::WriteFile(f.update + "sub/x", "x");
  qvtest::WriteFile(qvtest::ScratchDir() + "evil", "evil");
  // A name with a path part, a backslash, or . or .. is rejected as the first listed line. Nothing
  // is created or changed outside the installation, and no .$$$ file appears beside the outside
  // target.
  for (const std::string name : {"../evil", "sub/x", "/etc/hostname", "a\\b", "..", "."}) {
    const auto lines = Run("5 " + name + "\r\n");
    EXPECT_EQ(lines.at(0), "Command line invalid") << name;
    EXPECT_FALSE(Has(lines, "Update successful")) << name;
  }
  EXPECT_FALSE(dkfix::Exists(f.install + "sub"));
  EXPECT_FALSE(dkfix::Exists(f.install + "hostname"));
  EXPECT_EQ(qvtest::ReadFile(qvtest::ScratchDir() + "evil"), "evil");
  EXPECT_FALSE(dkfix::Exists(qvtest::ScratchDir() + "evil.$$$"));
}

TEST_F(UpdateCommands, PackageCommandsInstall) {
  dkfix::ProgramRecord package;
  package.revision = "60";
  package.date = "11.03.25";
  package.header = std::string("\x7f" "2LF", 4);
  dkfix::WriteProgram(f.update + "DKUpdate.000", package, dkfix::kBaseTime + 60);
  qvtest::WriteFile(f.install + "resources/QUORVEX.LNG2", "old");
  dkfix::SetModTime(f.install + "resources/QUORVEX.LNG2", dkfix::kBaseTime);
  qvtest::WriteFile(f.update + "DKUpdate.666", "new");
  // The last line has no line end.
  const auto lines = Run("80* the program\r\n87");
  EXPECT_TRUE(Has(lines, "File quorvex copied"));
  EXPECT_TRUE(Has(lines, "File QUORVEX.LNG2 copied"));
  EXPECT_EQ(qvtest::ReadFile(f.install + "resources/QUORVEX.LNG2"), "new");
  EXPECT_EQ(InstalledVersion, 41060);
  EXPECT_EQ(UpdaterWindow.Label5.text, "4.10/60");
}

TEST_F(UpdateCommands, MachineSelectionFiles) {
  // Command 4 renames QUORVEX.MA to QUORVEX.MAT and does nothing when QUORVEX.MA is absent.
  EXPECT_TRUE(Run("4\r\n").at(0) == "Update successful");  // no QUORVEX.MA: nothing
  qvtest::WriteFile(f.install + "QUORVEX.MA", "types");
  auto lines = Run("4\r\n");
  EXPECT_EQ(lines.at(0), "QUORVEX.MAT restored");
  EXPECT_EQ(qvtest::ReadFile(f.install + "QUORVEX.MAT"), "types");
  EXPECT_FALSE(dkfix::Exists(f.install + "QUORVEX.MA"));

  qvtest::WriteFile(f.install + "QUORVEX.MA", "chosen");
  // ResetMachineSelection deletes QUORVEX.MA only while QUORVEX.MAT exists; after QUORVEX.MAT is
  // removed, the second call keeps it.
  ResetMachineSelection();
  EXPECT_FALSE(dkfix::Exists(f.install + "QUORVEX.MA"));
  EXPECT_EQ(UpdaterWindow.ListBox1.back(), "Machine selection resetted");
  std::remove((f.install + "QUORVEX.MAT").c_str());
  qvtest::WriteFile(f.install + "QUORVEX.MA", "chosen");
  ResetMachineSelection();
  EXPECT_TRUE(dkfix::Exists(f.install + "QUORVEX.MA"));
}

TEST_F(UpdateCommands, RunningQuorvexStopsTheUpdateBeforeAnyLine) {
  InstanceLock running("Quorvex4");
  ASSERT_TRUE(running.TryAcquire());
  // With the lock held the run lists a single error and asks for a restart as admin. It applies no
  // line and ends in state 99.
  const auto lines = Run("2 X=1\r\n");
  EXPECT_EQ(lines, std::vector<std::string>{"Error : File/dir write protected"});
  EXPECT_EQ(UpdaterWindow.Label9.text, "Please restart as admin");
  EXPECT_EQ(qvtest::ReadFile(f.install + "QUORVEX.QVI"), "TX=1\r\n");
  EXPECT_EQ(UpdateState, 99);
}

TEST_F(UpdateCommands, MissingCommandFileRunsNothing) {
  UpdateState = 7;
  // Without DKUPDATE.CMD nothing runs; the missing file is listed and the state still ends at 5.
  RunUpdateCommands();
  EXPECT_EQ(UpdaterWindow.ListBox1.back(), "DKUPDATE.CMD not found");
  EXPECT_EQ(UpdateState, 5);
}

TEST(UpdateCommandsOlder, VariantWithoutCorePackageWarnsAndRunsTheCommand) {
  // A 3.90/12 program with a large 1.70 core library marked 'U' is found as variant 2. Command 86
  // still runs there, and "Update successful" is never logged.
  const auto f = dkfix::MakeFolders(true);
  dkfix::ProgramRecord program;
  program.version = "3.90";
  program.revision = "12";
  dkfix::WriteProgram(f.install + "quorvex", program);
  dkfix::ProgramRecord core;
  core.version = "1.70";
  core.revision = "10";
  core.letter = 'U';
  core.size = 200000;
  dkfix::WriteProgram(f.install + "libwvelkor.so", core);
  ASSERT_TRUE(FindInstallation());
  ASSERT_EQ(ProductVariant, 2);
  qvtest::WriteFile(f.update + "DKUPDATE.CMD", "86\r\n");
  RunUpdateCommands();
  const std::string log = dkfix::LogText(f);
  // The warning, then what installing all packages says: no program package here.
  EXPECT_NE(log.find("Automatic update not possible\r\n" + f.update + "DKUpdate.000 - Version conflict\r\n"
                     "Automatic update not possible\r\n"),
            std::string::npos);
  EXPECT_EQ(log.find("Update successful"), std::string::npos);
}
