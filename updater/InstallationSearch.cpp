/*
 * Finds the installation to update and fills the shared globals with its version, size and date
 * data. Search tries the updater's own folder first, then the folder of the EXEPath value in the
 * settings store. TakeFolder accepts a folder whose program file is readable and either records a
 * version without a core library or has a core library beside it. Search then reads the version
 * records, turns the date texts into numbers, derives the product variant from the core data and
 * shows the results. FindInstallation wraps Search and clears FirstSearch, so only the first
 * search writes log lines.
 */
#include "updater/InstallationSearch.h"

#include "platform/ProgramPaths.h"
#include "platform/SettingsStore.h"
#include "updater/UpdaterFiles.h"
#include "updater/UpdaterMessages.h"
#include "updater/UpdaterWindow.h"
#include "updater/VersionRecordReader.h"

std::string InstallationPath;
int InstalledVersion = 0;
int64_t InstalledFileSize = 0;
std::string InstalledDateText = "--.--.--";
int InstalledDateNumber = 0;
int CoreVersion = 0;
int64_t CoreFileSize = 0;
std::string CoreDateText = "--.--.--";
int CoreDateNumber = 0;
bool NoCoreLibrary = false;
int ProductVariant = 0;
std::string InstalledVersionText = "0.00/00";
std::string CoreVersionText = "0.00/00";
bool FirstSearch = true;

namespace {
const char* kQuorvexKey = "Software\\Talvio\\Quorvex";

// Step 2 of the search for one folder: true when the folder holds the installation.
bool TakeFolder(const std::string& folder, const char* logLine) {
  bool taken = false;
  const std::string program = folder + instfile::Program;
  if (FileReadable(program)) {
    int version = 0;
    int64_t size = 0;
    std::string date;
    // The test version > kVersionWithoutCoreLibrary - 1 means 40000 or more. NoCoreLibrary is only
    // ever set here, never cleared, so it stays set for later searches.
    if (ReadVersionRecord(program, version, size, date) && version > kVersionWithoutCoreLibrary - 1) {
      NoCoreLibrary = true;
      taken = true;
    }
    // An older installation counts only when its core library file lies in the same folder.
    if (!taken && FileExists(folder + instfile::CoreLibrary)) taken = true;
    if (taken && FirstSearch) LogLine(logLine);
  }
  return taken;
}

bool Search() {
  const std::string own = UpdaterFolder();
  // InstallationPath points at the updater's own folder even when no installation is found.
  InstallationPath = own + instfile::Program;
  ReadLanguageSetting();

  std::string folder;
  if (TakeFolder(own, "Installation in same folder")) {
    folder = own;
  } else if (store::KeyExists(kQuorvexKey)) {
    // Read only: the key is never created here.
    if (FirstSearch) LogLine("Registry key found");
    const auto exePath = store::ReadString(kQuorvexKey, "EXEPath");
    // Only an absolute path names a folder; anything else is not a second candidate.
    if (exePath && !exePath->empty() && exePath->front() == '/') {
      const std::string regFolder = FolderOf(*exePath);
      if (TakeFolder(regFolder, "Installation in REG folder found")) folder = regFolder;
    }
  }
  if (folder.empty()) return false;

  InstallationPath = folder + instfile::Program;
  if (!ReadVersionRecord(InstallationPath, InstalledVersion, InstalledFileSize, InstalledDateText)) return false;
  DateTextToNumber(InstalledDateText, InstalledDateNumber);
  // Without a core library the Core values keep whatever they held before, which is 0 on the first
  // search.
  if (!NoCoreLibrary) {
    if (!ReadVersionRecord(folder + instfile::CoreLibrary, CoreVersion, CoreFileSize, CoreDateText, true))
      return false;
    DateTextToNumber(CoreDateText, CoreDateNumber);
  }
  FormatInstalledVersions();

  ProductVariant = VariantFromCore(CoreVersion, CoreFileSize, CoreVariantLetter, VariantCode, ProductVariant);
  // Variants 1 to 8 show messages 51 to 58, variant 9 shows message 50, and any other value (0 or
  // above 9) shows message 108.
  if (ProductVariant >= 1 && ProductVariant <= 8)
    ShowUpdateMessage(50 + ProductVariant);
  else if (ProductVariant == 9)
    ShowUpdateMessage(50);
  else
    ShowUpdateMessage(108);

  if (ProductVariant >= 1 && ProductVariant <= 9) {
    UpdaterWindow.Label5.text = InstalledVersionText;
    UpdaterWindow.Label5.enabled = true;
    UpdaterWindow.Label2.enabled = true;
    ShowLine(FileNameOf(instfile::Program) + "   " + InstalledVersionText + "   " + InstalledDateText);
    // The core library line is shown only for versions below 40000, which have one.
    if (InstalledVersion < kVersionWithoutCoreLibrary)
      ShowLine(FileNameOf(instfile::CoreLibrary) + "   " + CoreVersionText + "   " + CoreDateText);
  }
  return true;
}
}  // namespace

// For example, core 16500 with size 120000 gives 8, and the same version with size 200000 gives 1
// for letter 'U' or 4 otherwise. Core 17500 gives 2 or 5, 18500 gives 9 for variant code 2 and 7
// otherwise, 19500 gives 3 or 6, and 20000 or above returns `current` unchanged.
int VariantFromCore(int coreVersion, int64_t coreSize, char letter, int variantCode, int current) {
  const bool u = letter == 'U';
  if (coreVersion < 17000) {
    if (coreSize < 150000) return 8;
    return u ? 1 : 4;
  }
  if (coreVersion < 18000) return u ? 2 : 5;
  if (coreVersion < 19000) return variantCode == 2 ? 9 : 7;
  if (coreVersion < 20000) return u ? 3 : 6;
  return current;
}

bool FindInstallation() {
  const bool found = Search();
  // Cleared whatever the search found, so later searches are silent even after a failed first one.
  FirstSearch = false;
  return found;
}

void FormatInstalledVersions() {
  InstalledVersionText = VersionText(InstalledVersion);
  CoreVersionText = VersionText(CoreVersion);
}

std::string InstallationFolder() { return FolderOf(InstallationPath); }
