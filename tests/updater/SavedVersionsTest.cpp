/*
 * Checks how the updater keeps earlier versions in the old/ folder. BackupToOld moves *.old
 * backups into old/ under a version suffix, FindSavedVersions picks the saved version to offer,
 * and DeleteSavedVersion and RestoreSavedVersion act on that pick. Each test starts from 4.10/51
 * installed and lays out files. It calls BackupToOld and then FindSavedVersions before deleting or
 * restoring, because those two work on SavedVersion. Suffixes are the version digits without the
 * dot, so 4.10/45 becomes .41045.
 */
#include "updater/SavedVersions.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/InstanceLock.h"
#include "tests/support/TestEnv.h"
#include "tests/updater/UpdaterFixture.h"
#include "updater/InstallationSearch.h"
#include "updater/UpdateStepMachine.h"
#include "updater/UpdaterWindow.h"

using dkfix::ProgramRecord;

namespace {
// Only version and revision are set; every other field keeps ProgramRecord's defaults.
ProgramRecord Version(const char* v, const char* rev) {
  ProgramRecord r;
  r.version = v;
  r.revision = rev;
  return r;
}

class SavedVersions : public ::testing::Test {
 protected:
  void SetUp() override {
    f = dkfix::MakeFolders();
    dkfix::InstallQuorvex(f);  // 4.10/51
    old = f.install + "old/";
  }
  dkfix::Folders f;
  std::string old;
};
}  // namespace

TEST_F(SavedVersions, BackupToOldCreatesTheFolderAndMovesOlderBackupsIntoIt) {
  // The 4.05/07 in quorvex.old gives .40507 for the program backup and also for the language
  // backup beside it. Both end up in the newly created old folder, with no copy left in the
  // installation under either name. The list shows the order: create, rename, then one move line
  // per file.
  dkfix::WriteProgram(f.install + "quorvex.old", Version("4.05", "07"));
  qvtest::WriteFile(f.install + "resources/QUORVEX.LNG.old", "texts");
  BackupToOld();
  EXPECT_TRUE(OldFolderReady);
  EXPECT_EQ(qvtest::ReadFile(old + "quorvex.40507"), dkfix::ProgramBytes(Version("4.05", "07")));
  EXPECT_EQ(qvtest::ReadFile(old + "QUORVEX.LNG.40507"), "texts");
  for (const char* gone : {"quorvex.old", "quorvex.40507", "resources/QUORVEX.LNG.old", "resources/QUORVEX.LNG.40507"})
    EXPECT_FALSE(dkfix::Exists(f.install + gone)) << gone;
  const auto& l = UpdaterWindow.ListBox1;
  const std::vector<std::string> tail(l.end() - 4, l.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"OLD created", "OLD backup renamed", "File quorvex.40507 moved to OLD",
                                            "File QUORVEX.LNG.40507 moved to OLD"}));
}

TEST_F(SavedVersions, OlderBackupStaysWhenItsCopyIntoOldFails) {
  dkfix::WriteProgram(f.install + "quorvex.old", Version("4.05", "07"));
  // The copy into old/ fails, so the renamed backup stays in the installation and no move line is
  // listed.
  std::filesystem::create_directories(old + "quorvex.40507");  // a folder where the copy would go
  BackupToOld();
  EXPECT_EQ(qvtest::ReadFile(f.install + "quorvex.40507"), dkfix::ProgramBytes(Version("4.05", "07")));
  EXPECT_TRUE(dkfix::ListHas("File copy failed"));
  EXPECT_FALSE(dkfix::ListHas("File quorvex.40507 moved to OLD"));
}

TEST_F(SavedVersions, OlderBackupWithoutAProgramRecordIsKeptAsVersionZero) {
  // Without quorvex.old no version can be read, so the language backup gets .00000. The folder
  // already exists, so "OLD created" is not listed, and a suffix of zero leaves SavedVersion at 0.
  qvtest::WriteFile(f.install + "resources/QUORVEX.LNG2.old", "texts");
  ASSERT_TRUE(std::filesystem::create_directories(old));
  BackupToOld();
  EXPECT_FALSE(dkfix::ListHas("OLD created"));
  EXPECT_EQ(qvtest::ReadFile(old + "QUORVEX.LNG2.00000"), "texts");
  FindSavedVersions();
  EXPECT_EQ(SavedVersion, 0);
}

TEST_F(SavedVersions, NewestOlderVersionIsOfferedAndDeleteMovesToTheNextOne) {
  // The installed version is 41051, so 41060 is passed over as newer, and 41045, the highest below
  // it, is offered before 41040.
  for (const char* name : {"quorvex.41040", "quorvex.41045", "QUORVEX.QVI.41045", "QUORVEX.LNG.41045", "quorvex.41060",
                           "quorvex.bak", "quorvex.4105", "other.41040"})
    qvtest::WriteFile(old + name, name);
  qvtest::WriteFile(f.install + "keep.41045", "not in old");
  BackupToOld();
  FindSavedVersions();
  EXPECT_EQ(SavedVersion, 41045);
  EXPECT_EQ(UpdaterWindow.Label7.text, "4.10/45");
  EXPECT_TRUE(UpdaterWindow.Label7.enabled && UpdaterWindow.Label4.enabled);
  EXPECT_TRUE(UpdaterWindow.RadioButton2.enabled);
  EXPECT_TRUE(UpdaterWindow.RadioButton3.enabled);

  UpdateState = 7;
  // Deleting 41045 removes every file in old/ with that suffix: program, parameter and language
  // file. It leaves keep.41045 outside old/, moves state 7 to 5, clears the offer and selects
  // choice 4. The next search then falls to 41040.
  DeleteSavedVersion();
  EXPECT_EQ(UpdateState, 5);
  for (const char* gone : {"quorvex.41045", "QUORVEX.QVI.41045", "QUORVEX.LNG.41045"})
    EXPECT_FALSE(dkfix::Exists(old + gone)) << gone;
  for (const char* kept : {"quorvex.41040", "quorvex.41060", "quorvex.bak", "quorvex.4105", "other.41040"})
    EXPECT_TRUE(dkfix::Exists(old + kept)) << kept;
  EXPECT_TRUE(dkfix::Exists(f.install + "keep.41045"));
  EXPECT_TRUE(dkfix::ListHas("QUORVEX.QVI.41045 - File deleted"));
  EXPECT_EQ(UpdaterWindow.Label8.text, "Saved version deleted");
  EXPECT_EQ(UpdaterWindow.Label7.text, "n/a");
  EXPECT_FALSE(UpdaterWindow.RadioButton3.enabled);
  EXPECT_EQ(SelectedChoice(), 4);

  FindSavedVersions();
  EXPECT_EQ(SavedVersion, 41040);
  EXPECT_EQ(UpdaterWindow.Label7.text, "4.10/40");
}

TEST_F(SavedVersions, OtherMajorVersionCanBeDeletedButNotRestored) {
  // A saved 3.90/12 belongs to another major version, so it is shown and can be deleted, but the
  // restore button stays disabled.
  qvtest::WriteFile(old + "quorvex.39012", "v3");
  BackupToOld();
  FindSavedVersions();
  EXPECT_EQ(UpdaterWindow.Label7.text, "3.90/12");
  EXPECT_FALSE(UpdaterWindow.RadioButton2.enabled);
  EXPECT_TRUE(UpdaterWindow.RadioButton3.enabled);
}

TEST_F(SavedVersions, RestoreCopiesTheSavedFilesBackAndSearchesAgain) {
  // The saved program carries a time 50 seconds before the base time, which the restored program
  // must keep.
  const std::string saved = dkfix::WriteProgram(old + "quorvex.41045", Version("4.10", "45"), dkfix::kBaseTime - 50);
  qvtest::WriteFile(old + "QUORVEX.QVI.41045", "TX=0\n");
  qvtest::WriteFile(old + "QUORVEX.LNG.41045", "old texts");
  qvtest::WriteFile(f.install + "QUORVEX.QVI", "TX=1\n");
  BackupToOld();
  FindSavedVersions();
  ASSERT_EQ(SavedVersion, 41045);
  UpdateState = 7;
  // The restore copies the program back with mode 0755, then the language and parameter files,
  // keeps the saved files and searches again. The installed version becomes 41045, and nothing
  // saved lies below it, so SavedVersion drops to 0. The state ends at 4.
  RestoreSavedVersion();

  EXPECT_EQ(qvtest::ReadFile(f.install + "quorvex"), qvtest::ReadFile(saved));
  EXPECT_EQ(dkfix::ModTime(f.install + "quorvex"), dkfix::kBaseTime - 50);
  EXPECT_EQ(dkfix::Mode(f.install + "quorvex"), 0755u);
  EXPECT_EQ(qvtest::ReadFile(f.install + "QUORVEX.QVI"), "TX=0\n");
  EXPECT_EQ(qvtest::ReadFile(f.install + "resources/QUORVEX.LNG"), "old texts");
  EXPECT_TRUE(dkfix::Exists(old + "quorvex.41045"));  // the saved files stay
  const auto& l = UpdaterWindow.ListBox1;
  EXPECT_NE(std::find(l.begin(), l.end(), "quorvex restored"), l.end());
  EXPECT_NE(std::find(l.begin(), l.end(), "QUORVEX.LNG restored"), l.end());
  EXPECT_NE(std::find(l.begin(), l.end(), "QUORVEX.QVI restored"), l.end());
  EXPECT_NE(std::find(l.begin(), l.end(), "Restore successful"), l.end());
  EXPECT_EQ(InstalledVersion, 41045);
  EXPECT_EQ(UpdaterWindow.Label5.text, "4.10/45");
  EXPECT_EQ(UpdaterWindow.Label7.text, "n/a");
  EXPECT_EQ(SavedVersion, 0);
  EXPECT_EQ(SelectedChoice(), 4);
  EXPECT_EQ(UpdateState, 4);
}

TEST_F(SavedVersions, RestoreWithoutASavedVersionFails) {
  BackupToOld();
  FindSavedVersions();
  UpdateState = 7;
  // With SavedVersion 0 the restore fails but still searches the installation again, whose summary
  // is the last list line, and the state ends at 4.
  RestoreSavedVersion();
  EXPECT_EQ(UpdaterWindow.ListBox1.back(), "quorvex   4.10/51   10.03.25");  // searched again
  EXPECT_TRUE(dkfix::ListHas("Restore failed"));
  EXPECT_EQ(UpdateState, 4);
}

TEST_F(SavedVersions, FailedRestoreCopyIsReportedAndNoSuccessFollows) {
  dkfix::WriteProgram(old + "quorvex.41045", Version("4.10", "45"));
  qvtest::WriteFile(old + "QUORVEX.LNG.41045", "old texts");
  std::filesystem::remove_all(f.install + "resources");
  // A file named resources blocks the language copy after the program is already restored. "File
  // copy failed" and "Restore failed" follow, with no success line.
  qvtest::WriteFile(f.install + "resources", "a file where the folder should be");
  BackupToOld();
  FindSavedVersions();
  RestoreSavedVersion();
  EXPECT_TRUE(dkfix::ListHas("quorvex restored"));
  EXPECT_TRUE(dkfix::ListHas("File copy failed"));
  EXPECT_TRUE(dkfix::ListHas("Restore failed"));
  EXPECT_FALSE(dkfix::ListHas("Restore successful"));
  EXPECT_FALSE(dkfix::ListHas("QUORVEX.LNG restored"));
}

TEST_F(SavedVersions, RunningQuorvexBlocksTheRestore) {
  dkfix::WriteProgram(old + "quorvex.41045", Version("4.10", "45"));
  BackupToOld();
  FindSavedVersions();
  const std::string before = qvtest::ReadFile(f.install + "quorvex");
  // Holding the "Quorvex4" instance lock counts as a running program. The restore sets state 99,
  // asks for a restart as admin, and changes neither the program nor SavedVersion.
  InstanceLock running("Quorvex4");
  ASSERT_TRUE(running.TryAcquire());
  UpdateState = 7;
  RestoreSavedVersion();
  EXPECT_EQ(UpdateState, 99);
  EXPECT_EQ(UpdaterWindow.Label8.text, "Error : File/dir write protected");
  EXPECT_EQ(UpdaterWindow.Label9.text, "Please restart as admin");
  EXPECT_EQ(qvtest::ReadFile(f.install + "quorvex"), before);
  EXPECT_EQ(SavedVersion, 41045);
}
