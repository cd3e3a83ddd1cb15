/*
 * Runs the updater's installation search against folders, program records and a settings key set
 * up by the dkfix and store helpers. FindInstallation fills globals for the path, version, date
 * number, core library and variant, then fills the updater window's labels and list and writes log
 * lines. Version and revision join into one number, so 4.10/51 gives 41051 and 1.80/64 gives
 * 18064. A dd.mm.yy date becomes yyyymmdd, so 10.03.25 gives 20250310. VariantFromCore maps a core
 * library's version, size, letter and code to a variant.
 */
#include "updater/InstallationSearch.h"

#include <gtest/gtest.h>

#include "platform/SettingsStore.h"
#include "tests/support/TestEnv.h"
#include "tests/updater/UpdaterFixture.h"
#include "updater/UpdaterFiles.h"
#include "updater/UpdaterWindow.h"

using dkfix::ProgramRecord;

namespace {
// The settings key whose EXEPath value directs the search to another folder.
const char* kKey = "Software\\Talvio\\Quorvex";

// Builds a record with only version and revision set. The other fields keep their defaults.
ProgramRecord Version(const char* v, const char* rev) {
  ProgramRecord r;
  r.version = v;
  r.revision = rev;
  return r;
}
}  // namespace

TEST(InstallationSearch, FindsAVersion4InstallationInItsOwnFolder) {
  const auto f = dkfix::MakeFolders(true);
  dkfix::WriteProgram(f.install + "quorvex", {});
  ASSERT_TRUE(FindInstallation());
  // The program is written under f.install, but the path reported is the update folder's.
  EXPECT_EQ(InstallationPath, f.update + "quorvex");
  EXPECT_EQ(InstalledVersion, 41051);
  EXPECT_EQ(InstalledDateNumber, 20250310);
  EXPECT_TRUE(NoCoreLibrary);
  EXPECT_EQ(CoreVersion, 0);
  EXPECT_EQ(ProductVariant, 8);
  EXPECT_EQ(UpdaterWindow.Label1.text, "Quorvex Standard");
  EXPECT_EQ(UpdaterWindow.Label5.text, "4.10/51");
  EXPECT_TRUE(UpdaterWindow.Label5.enabled);
  EXPECT_TRUE(UpdaterWindow.Label2.enabled);
  // List lines join the name, version/revision and date, separated by three spaces.
  EXPECT_TRUE(dkfix::ListHas("quorvex   4.10/51   10.03.25"));
  const std::string log = dkfix::LogText(f);
  EXPECT_NE(log.find("Installation in same folder\r\n"), std::string::npos);
  // Only the first search logs its progress.
  ASSERT_TRUE(FindInstallation());
  // The second search starts reading the log after the first search's text and finds no new line
  // there.
  EXPECT_EQ(dkfix::LogText(f).find("Installation in same folder", log.size()), std::string::npos);
}

TEST(InstallationSearch, FollowsExePathWhenTheOwnFolderHoldsNoInstallation) {
  const auto f = dkfix::MakeFolders();
  // An older program without its core library beside the updater does not count.
  dkfix::WriteProgram(f.update + "quorvex", Version("3.90", "12"));
  dkfix::WriteProgram(f.install + "quorvex", Version("4.20", "03"));
  store::WriteString(kKey, "EXEPath", f.install + "quorvex");
  // The update folder's program is older and has no core library beside it, so the search follows
  // EXEPath instead.
  ASSERT_TRUE(FindInstallation());
  EXPECT_EQ(InstallationPath, f.install + "quorvex");
  // Traced: 4.20 and revision 03 give 42003.
  EXPECT_EQ(InstalledVersion, 42003);
  const std::string log = dkfix::LogText(f);
  EXPECT_NE(log.find("Registry key found\r\nInstallation in REG folder found\r\n"), std::string::npos);
  EXPECT_EQ(log.find("Installation in same folder"), std::string::npos);
}

TEST(InstallationSearch, NotFoundWithoutAReadableProgramAndTheKeyIsNotCreated) {
  const auto f = dkfix::MakeFolders();
  EXPECT_FALSE(FindInstallation());
  // A failed search leaves the settings key uncreated.
  EXPECT_FALSE(store::KeyExists(kKey));
  // The value exists but names a folder without a program file, or is no absolute path.
  for (const std::string& value : {f.install + "quorvex", std::string("quorvex"), std::string()}) {
    store::WriteString(kKey, "EXEPath", value);
    EXPECT_FALSE(FindInstallation()) << value;
  }
  EXPECT_EQ(UpdaterWindow.Label5.text, "n/a");
}

TEST(InstallationSearch, OlderInstallationNeedsItsCoreLibraryAndTakesTheVariantFromIt) {
  const auto f = dkfix::MakeFolders(true);
  dkfix::WriteProgram(f.install + "quorvex", Version("3.90", "12"));
  ProgramRecord core = Version("1.80", "64");
  core.date = "01.02.20";
  core.code = "NET";
  dkfix::WriteProgram(f.install + "libwvelkor.so", core);
  ASSERT_TRUE(FindInstallation());
  EXPECT_FALSE(NoCoreLibrary);
  // The core record 1.80/64 gives 18064, and its date 01.02.20 gives 20200201.
  EXPECT_EQ(CoreVersion, 18064);
  EXPECT_EQ(CoreDateNumber, 20200201);
  EXPECT_EQ(ProductVariant, 9);
  EXPECT_EQ(UpdaterWindow.Label1.text, "Quorvex Net");
  EXPECT_TRUE(dkfix::ListHas("quorvex   3.90/12   10.03.25"));
  EXPECT_TRUE(dkfix::ListHas("libwvelkor.so   1.80/64   01.02.20"));
}

TEST(InstallationSearch, CoreLibraryWithoutARecordMeansNotFound) {
  const auto f = dkfix::MakeFolders(true);
  dkfix::WriteProgram(f.install + "quorvex", Version("3.90", "12"));
  qvtest::WriteFile(f.install + "libwvelkor.so", "no record");
  // A core library file that holds no record makes the whole search fail.
  EXPECT_FALSE(FindInstallation());
}

TEST(InstallationSearch, VariantFromTheCoreLibrary) {
  const struct {
    int version;
    int64_t size;
    char letter;
    int code;
    int variant;
  } cases[] = {
      {16999, 149999, 'U', 1, 8}, {16000, 150000, 'U', 1, 1}, {16000, 150000, 'R', 1, 4}, {17000, 200000, 'U', 1, 2},
      {17999, 200000, 'R', 1, 5}, {18000, 200000, 'U', 2, 9}, {18999, 200000, 'U', 1, 7}, {19000, 200000, 'U', 1, 3},
      {19999, 200000, 'x', 1, 6}, {20000, 200000, 'U', 1, 5},  // 20000 and above keep the variant
      {0, 0, 0, -1, 8},                                          // version 4 installations: no core library
  };
  // The last argument, 5, is the variant kept for versions of 20000 and above. Version 0 with code
  // −1 gives 8.
  for (const auto& c : cases)
    EXPECT_EQ(VariantFromCore(c.version, c.size, c.letter, c.code, 5), c.variant) << c.version << " " << c.size;
}

TEST(InstallationSearch, CoreVersionOutsideTheTableGivesAVersionConflictWithoutName) {
  const auto f = dkfix::MakeFolders(true);
  dkfix::WriteProgram(f.install + "quorvex", Version("3.90", "12"));
  // Core 2.10/00 lies outside the table, so the variant becomes 0, the log shows a version
  // conflict, and Label5 reads n/a and is disabled.
  dkfix::WriteProgram(f.install + "libwvelkor.so", Version("2.10", "00"));
  ASSERT_TRUE(FindInstallation());
  EXPECT_EQ(ProductVariant, 0);
  EXPECT_NE(dkfix::LogText(f).find("\r\n - Version conflict\r\n"), std::string::npos);
  EXPECT_EQ(UpdaterWindow.Label5.text, "n/a");
  EXPECT_FALSE(UpdaterWindow.Label5.enabled);
}
