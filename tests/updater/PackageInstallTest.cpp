/*
 * Checks how the updater installs packages from the update folder into a Quorvex installation.
 * Program packages are judged by version and date, language packages by file time, and the checks
 * also cover the install-all run, the offer shown in the window and CopyMatchesPackage's size and
 * time rule. Each fixture test starts from an installation of 4.10/51 whose old folder BackupToOld
 * has prepared. It writes a package named DKUpdate.nnn and calls InstallPackage or
 * InstallAllPackages. It then reads back the installed files, the backups under old/, the
 * UpdaterWindow list lines and the log. Backups carry the installed version as a five-digit
 * suffix, so 4.10/51 gives .41051.
 */
#include "updater/PackageInstall.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/TestEnv.h"
#include "tests/updater/UpdaterFixture.h"
#include "updater/InstallationSearch.h"
#include "updater/SavedVersions.h"
#include "updater/UpdaterWindow.h"

using dkfix::ProgramRecord;

namespace {
// An installation of 4.10/51 of 10.03.25 with its parameter files, and a program package of
// 4.10/60 of 11.03.25 that carries the run-blocking header.
class PackageInstall : public ::testing::Test {
 protected:
  // Writes the two parameter files that a program install must also save and keeps the installed
  // program's bytes for comparison. It then runs BackupToOld, so the old folder exists before any
  // install tries to save into it.
  void SetUp() override {
    f = dkfix::MakeFolders();
    dkfix::InstallQuorvex(f);
    qvtest::WriteFile(f.install + "QUORVEX.QVI", "TX=1\n");
    qvtest::WriteFile(f.install + "QUORVEX.QVW", "W1=5\n");
    installed = qvtest::ReadFile(f.install + "quorvex");
    BackupToOld();
  }

  std::string WritePackage(const ProgramRecord& r) {
    // The package is package 0 and gets a file time 100 seconds after the base time, which the
    // installed copy must take over.
    const std::string path = dkfix::WriteProgram(f.update + "DKUpdate.000", r, dkfix::kBaseTime + 100);
    ::chmod(path.c_str(), 0644);
    // Mode 0644 is set on the package, so the 0755 checked on the installed program has to come
    // from the install itself.
    return qvtest::ReadFile(path);
  }

  // Revision 60 with the record's default version gives 4.10/60, newer than the installed 4.10/51
  // and of a later date. The install does not take this header as it stands: the first test shows
  // the installed copy's second byte becoming 'E'.
  static ProgramRecord NewProgram() {
    ProgramRecord r;
    r.revision = "60";
    r.date = "11.03.25";
    r.header = std::string("\x7f" "2LF", 4);
    r.size = 3000;
    return r;
  }

  // The lines the list got since it held `from` lines.
  static std::vector<std::string> LinesSince(size_t from) {
    const auto& l = UpdaterWindow.ListBox1;
    // The min keeps the start at end() when the list holds fewer than `from` lines, so the result
    // is empty rather than an invalid iterator.
    return {l.begin() + static_cast<ptrdiff_t>(std::min(from, l.size())), l.end()};
  }
  static bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  dkfix::Folders f;
  std::string installed;
};
}  // namespace

// Traces one accepted program package. The old program moves to old/quorvex.41051 with its time
// kept, and both parameter files are saved with the same suffix. The new program gets the
// package's time and mode 0755, and the temporary DKUpdate.$$$ is removed.
TEST_F(PackageInstall, ProgramPackageReplacesTheProgramAfterSavingIt) {
  std::string package = WritePackage(NewProgram());
  EXPECT_TRUE(InstallPackage(0));

  // The installed copy equals the package byte for byte except the second byte, which the install
  // sets to 'E'.
  std::string expected = package;
  expected[1] = 'E';
  EXPECT_EQ(qvtest::ReadFile(f.install + "quorvex"), expected);
  EXPECT_EQ(dkfix::ModTime(f.install + "quorvex"), dkfix::kBaseTime + 100);
  EXPECT_EQ(dkfix::Mode(f.install + "quorvex"), 0755u);
  EXPECT_EQ(qvtest::ReadFile(f.install + "old/quorvex.41051"), installed);
  EXPECT_EQ(dkfix::ModTime(f.install + "old/quorvex.41051"), dkfix::kBaseTime);
  EXPECT_EQ(qvtest::ReadFile(f.install + "old/QUORVEX.QVI.41051"), "TX=1\n");
  EXPECT_EQ(qvtest::ReadFile(f.install + "old/QUORVEX.QVW.41051"), "W1=5\n");
  EXPECT_FALSE(dkfix::Exists(f.install + "DKUpdate.$$$"));
  // The package stays as it is.
  EXPECT_EQ(qvtest::ReadFile(f.update + "DKUpdate.000"), package);

  const auto& list = UpdaterWindow.ListBox1;
  // The last six list lines fix the order: the move to OLD, the copy, then four saves.
  const std::vector<std::string> tail(list.end() - 6, list.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"File quorvex moved to OLD", "File quorvex copied", "File QUORVEX.QVI saved",
                                            "File QUORVEX.QVW saved", "File QUORVEX.MAC saved",
                                            "File WVELKOR.SYS saved"}));
  EXPECT_EQ(UpdaterWindow.Label8.text, "");
}

// Worked cases against the installed 4.10/51 of 10.03.25. The same or an earlier date is refused
// even with the higher 4.20, and major version 5.00 makes the call fail. 4.05 with a later date
// installs although 4.05 is below 4.10, so inside major version 4 only the date decides.
TEST_F(PackageInstall, DateDecidesWhetherTheProgramIsNewerWithinItsMajorVersion) {
  const struct {
    const char* date;
    const char* version;
    const char* message;
    bool installs;
    bool failure;
  } cases[] = {
      {"10.03.25", "4.20", "quorvex - same or newer version already installed", false, false},
      {"09.03.25", "4.20", "quorvex - same or newer version already installed", false, false},
      {"11.03.25", "5.00", "No update allowed, version conflict", false, true},
      {"11.03.25", "4.05", "File quorvex copied", true, false},
  };
  for (const auto& c : cases) {
    ProgramRecord r = NewProgram();
    r.date = c.date;
    r.version = c.version;
    WritePackage(r);
    // The list keeps the lines of earlier cases, so only lines added from here on are searched.
    const size_t from = UpdaterWindow.ListBox1.size();
    EXPECT_EQ(InstallPackage(0), !c.failure) << c.date << c.version;
    EXPECT_TRUE(Has(LinesSince(from), c.message)) << c.date << c.version;
    // Compares with the program read in SetUp, so only the 4.05 case, the last one, shows a
    // changed file.
    EXPECT_EQ(qvtest::ReadFile(f.install + "quorvex") != installed, c.installs) << c.date << c.version;
  }
}

TEST_F(PackageInstall, PackageWithoutRecordCountsAsVersion0) {
  // The file has the header but no program record, so its version reads as 0. That is another
  // major version than 4, so the call fails with the conflict message and the program stays.
  qvtest::WriteFile(f.update + "DKUpdate.000", "\x7f" "2LF no record");
  EXPECT_FALSE(InstallPackage(0));
  EXPECT_EQ(UpdaterWindow.Label8.text, "No update allowed, version conflict");
  EXPECT_EQ(qvtest::ReadFile(f.install + "quorvex"), installed);
}

// Three headers go through a full install: the first is copied unchanged and the other two are
// refused. A refusal lists "Automatic update not possible", logs DKUpdate.$$$ as not patchable and
// leaves the installed file as it was. In every case the temporary DKUpdate.$$$ is gone
// afterwards.
TEST_F(PackageInstall, HeaderDecidesWhetherACopyIsInstalled) {
  const struct {
    std::string header;
    bool installs;
    char second;  // the installed file's second byte
  } cases[] = {
      {std::string("\x7f" "ELF", 4), true, 'E'},
      {"MZ\x90\0", false, 'E'},
      {std::string("\x7f" "2XX", 4), false, 'E'},
  };
  for (const auto& c : cases) {
    ProgramRecord r = NewProgram();
    r.header = c.header;
    const std::string package = WritePackage(r);
    // Read per case, because an earlier case may already have replaced the program.
    const std::string before = qvtest::ReadFile(f.install + "quorvex");
    const size_t from = UpdaterWindow.ListBox1.size();
    EXPECT_EQ(InstallPackage(0), c.installs) << c.header;
    const std::string after = qvtest::ReadFile(f.install + "quorvex");
    EXPECT_EQ(after, c.installs ? package : before) << c.header;
    // The second byte is 'E' in all three cases: from the copied package in the first, and in the
    // later cases from the program the first case installed.
    EXPECT_EQ(after[1], c.second) << c.header;
    EXPECT_FALSE(dkfix::Exists(f.install + "DKUpdate.$$$"));
    EXPECT_EQ(Has(LinesSince(from), "Automatic update not possible"), !c.installs) << c.header;
    EXPECT_EQ(Has(LinesSince(from), "File quorvex copied"), c.installs) << c.header;
    if (!c.installs) {
      EXPECT_NE(dkfix::LogText(f).find(f.install + "DKUpdate.$$$ - Patch not possible\r\n"), std::string::npos);
    }
  }
}

// The folder at the backup path makes saving the program fail before anything is moved or copied.
// The list shows the copy failure and neither the move nor the copy line.
TEST_F(PackageInstall, FailedBackupLeavesTheInstalledFileInPlace) {
  WritePackage(NewProgram());
  // The backup cannot be written: a folder sits where it would go.
  std::filesystem::create_directories(f.install + "old/quorvex.41051");
  EXPECT_FALSE(InstallPackage(0));
  EXPECT_EQ(qvtest::ReadFile(f.install + "quorvex"), installed);
  EXPECT_FALSE(dkfix::Exists(f.install + "DKUpdate.$$$"));
  EXPECT_TRUE(dkfix::ListHas("File copy failed"));
  EXPECT_FALSE(dkfix::ListHas("File quorvex copied"));
  EXPECT_FALSE(dkfix::ListHas("File quorvex moved to OLD"));
}

TEST_F(PackageInstall, WithoutTheBackupFolderNothingIsReplaced) {
  WritePackage(NewProgram());
  // With OldFolderReady cleared and old/ removed, the save has no target, so the install stops
  // with "File copy failed" and the program stays.
  OldFolderReady = 0;
  std::filesystem::remove_all(f.install + "old");
  EXPECT_FALSE(InstallPackage(0));
  EXPECT_EQ(qvtest::ReadFile(f.install + "quorvex"), installed);
  EXPECT_TRUE(dkfix::ListHas("File copy failed"));
}

// A program backup for 4.10/51 that already exists is not overwritten, so no "moved to OLD" line
// appears. The parameter-file backups are written again with the current contents.
TEST_F(PackageInstall, ExistingBackupOfTheVersionStaysAndSideFileBackupsAreRenewed) {
  qvtest::WriteFile(f.install + "old/quorvex.41051", "first backup");
  qvtest::WriteFile(f.install + "old/QUORVEX.QVI.41051", "earlier");
  WritePackage(NewProgram());
  EXPECT_TRUE(InstallPackage(0));
  EXPECT_EQ(qvtest::ReadFile(f.install + "old/quorvex.41051"), "first backup");
  EXPECT_EQ(qvtest::ReadFile(f.install + "old/QUORVEX.QVI.41051"), "TX=1\n");
  EXPECT_FALSE(dkfix::ListHas("File quorvex moved to OLD"));
  EXPECT_TRUE(dkfix::ListHas("File quorvex copied"));
}

// Package 5 is read from DKUpdate.555 and goes to resources/QUORVEX.LNG; with no version record,
// the file times decide. One second older is refused while the call still returns true. One second
// newer replaces the file with the package's time and saves the old texts as QUORVEX.LNG.41051,
// using the installed program's version as the suffix.
TEST_F(PackageInstall, LanguagePackageGoesByFileTime) {
  const std::string target = f.install + "resources/QUORVEX.LNG";
  qvtest::WriteFile(target, "old texts");
  dkfix::SetModTime(target, dkfix::kBaseTime);
  qvtest::WriteFile(f.update + "DKUpdate.555", "older texts");
  dkfix::SetModTime(f.update + "DKUpdate.555", dkfix::kBaseTime - 1);
  EXPECT_TRUE(InstallPackage(5));
  EXPECT_EQ(UpdaterWindow.ListBox1.back(), "QUORVEX.LNG - same or newer version already installed");
  EXPECT_EQ(qvtest::ReadFile(target), "old texts");

  qvtest::WriteFile(f.update + "DKUpdate.555", "new texts");  // no version record
  dkfix::SetModTime(f.update + "DKUpdate.555", dkfix::kBaseTime + 1);
  EXPECT_TRUE(InstallPackage(5));
  EXPECT_EQ(qvtest::ReadFile(target), "new texts");
  EXPECT_EQ(dkfix::ModTime(target), dkfix::kBaseTime + 1);
  EXPECT_EQ(qvtest::ReadFile(f.install + "old/QUORVEX.LNG.41051"), "old texts");
  EXPECT_TRUE(dkfix::ListHas("File QUORVEX.LNG copied"));
  EXPECT_FALSE(dkfix::Exists(f.install + "resources/DKUpdate.$$$"));
}

TEST_F(PackageInstall, CorePackageOnAVersion4InstallationOnlyLogsTheMissingTarget) {
  // Package 1 is read from DKUpdate.111 and targets libwvelkor.so, which this installation lacks.
  // The call still returns true, adds no list line, only logs the missing target and creates
  // nothing.
  dkfix::WriteProgram(f.update + "DKUpdate.111", NewProgram());
  const size_t lines = UpdaterWindow.ListBox1.size();
  EXPECT_TRUE(InstallPackage(1));
  EXPECT_EQ(UpdaterWindow.ListBox1.size(), lines);
  EXPECT_NE(dkfix::LogText(f).find(f.install + "libwvelkor.so - not found\r\n"), std::string::npos);
  EXPECT_FALSE(dkfix::Exists(f.install + "libwvelkor.so"));
}

// Worked with package size 100 and time 1000. A copy time of 1002 passes and 1003 fails, so a copy
// may be at most 2 seconds newer. 900 passes, so an earlier time is accepted. Size 99 fails at the
// package's own time.
TEST(PackageCopyCheck, SizeMustMatchAndTimeMayBeAtMost2sLater) {
  const struct {
    int64_t copySize;
    int64_t copyTime;
    bool ok;
  } cases[] = {{100, 1000, true}, {100, 1002, true}, {100, 1003, false}, {100, 900, true}, {99, 1000, false}};
  for (const auto& c : cases) EXPECT_EQ(CopyMatchesPackage(100, 1000, c.copySize, c.copyTime), c.ok) << c.copyTime;
}

// With DKUpdate.000, .444, .555 and .666 present, the program and both language files are
// installed, and libwvelkor.so is still not created.
TEST_F(PackageInstall, AllPackagesOfAVersion4Installation) {
  WritePackage(NewProgram());
  qvtest::WriteFile(f.install + "resources/QUORVEX.LNG", "a");
  qvtest::WriteFile(f.install + "resources/QUORVEX.LNG2", "b");
  for (const char* p : {"resources/QUORVEX.LNG", "resources/QUORVEX.LNG2"}) dkfix::SetModTime(f.install + p, dkfix::kBaseTime);
  qvtest::WriteFile(f.update + "DKUpdate.555", "A");
  qvtest::WriteFile(f.update + "DKUpdate.666", "B");
  dkfix::WriteProgram(f.update + "DKUpdate.444", NewProgram());
  EXPECT_TRUE(InstallAllPackages());
  EXPECT_TRUE(dkfix::ListHas("File quorvex copied"));
  EXPECT_EQ(qvtest::ReadFile(f.install + "resources/QUORVEX.LNG"), "A");
  EXPECT_EQ(qvtest::ReadFile(f.install + "resources/QUORVEX.LNG2"), "B");
  EXPECT_FALSE(dkfix::Exists(f.install + "libwvelkor.so"));
}

// Without DKUpdate.000 the run fails with a version conflict logged against that path, and no
// parameter file is saved to old/.
TEST_F(PackageInstall, AllPackagesNeedTheProgramAndLanguagePackages) {
  qvtest::WriteFile(f.update + "DKUpdate.555", "A");
  EXPECT_FALSE(InstallAllPackages());
  EXPECT_NE(dkfix::LogText(f).find(f.update + "DKUpdate.000 - Version conflict\r\nAutomatic update not possible\r\n"),
            std::string::npos);
  EXPECT_FALSE(dkfix::Exists(f.install + "old/QUORVEX.QVI.41051"));
}

// A 3.90/12 program with a large 1.70 core library lacking 'U' is found as variant 5. A program
// package of that version with a later date still makes InstallAllPackages fail; it logs two
// refusals around the conflict and leaves the program unchanged.
TEST(PackageInstallOlder, VariantWithoutCorePackageInstallsNothing) {
  const auto f = dkfix::MakeFolders(true);
  ProgramRecord program;
  program.version = "3.90";
  program.revision = "12";
  dkfix::WriteProgram(f.install + "quorvex", program);
  ProgramRecord core;
  core.version = "1.70";
  core.revision = "10";
  core.size = 200000;  // a large core library of 1.70 without 'U': variant 5
  dkfix::WriteProgram(f.install + "libwvelkor.so", core);
  ASSERT_TRUE(FindInstallation());
  ASSERT_EQ(ProductVariant, 5);
  ProgramRecord update = program;
  update.date = "11.03.25";
  dkfix::WriteProgram(f.update + "DKUpdate.000", update);
  qvtest::WriteFile(f.update + "DKUpdate.555", "A");
  const std::string before = qvtest::ReadFile(f.install + "quorvex");
  EXPECT_FALSE(InstallAllPackages());
  const std::string log = dkfix::LogText(f);
  EXPECT_NE(log.find("Automatic update not possible\r\n - Version conflict\r\nAutomatic update not possible\r\n"),
            std::string::npos);
  EXPECT_EQ(qvtest::ReadFile(f.install + "quorvex"), before);
}

// Runs ShowNewVersion over four states of the update folder. No package shows n/a and the
// installed revision 51 is not offered. Major version 5.00 is refused with the conflict message.
// Only 4.10/60 is offered, enabling its labels and radio button and preselecting choice 1.
TEST_F(PackageInstall, NewVersionIsOfferedOnlyWhenItFits) {
  ShowNewVersion();  // no package: nothing offered, nothing shown
  EXPECT_FALSE(UpdateOffered);
  EXPECT_EQ(UpdaterWindow.Label6.text, "n/a");

  ProgramRecord sameVersion = NewProgram();
  sameVersion.revision = "51";
  WritePackage(sameVersion);
  ShowNewVersion();
  EXPECT_FALSE(UpdateOffered);
  EXPECT_EQ(UpdaterWindow.Label6.text, "4.10/51");
  EXPECT_EQ(UpdaterWindow.Label8.text, "Same or newer file already installed");

  ProgramRecord otherMajor = NewProgram();
  otherMajor.version = "5.00";
  WritePackage(otherMajor);
  ShowNewVersion();
  EXPECT_FALSE(UpdateOffered);
  EXPECT_EQ(UpdaterWindow.Label8.text, "No update allowed, version conflict");

  WritePackage(NewProgram());
  ShowNewVersion();
  EXPECT_TRUE(UpdateOffered);
  EXPECT_EQ(UpdaterWindow.Label6.text, "4.10/60");
  EXPECT_TRUE(UpdaterWindow.Label6.enabled);
  EXPECT_TRUE(UpdaterWindow.Label3.enabled);
  EXPECT_TRUE(UpdaterWindow.RadioButton1.enabled);
  EXPECT_EQ(SelectedChoice(), 1);
}
