#include "updater/PackageInstall.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/ProgramPaths.h"
#include "updater/FileCopy.h"
#include "updater/InstallationSearch.h"
#include "updater/SavedVersions.h"
#include "updater/UpdaterFiles.h"
#include "updater/UpdaterMessages.h"
#include "updater/UpdaterWindow.h"
#include "updater/VersionRecordReader.h"

int NewVersion = 0;
bool UpdateOffered = false;
int NewProgramDateNumber = 0;
int NewCoreDateNumber = 0;

namespace {
struct Package {
  int number;
  const char* extension;
  const char* target;  // relative to the installation folder
};

constexpr Package kPackages[] = {
    {0, "000", instfile::Program},     {1, "111", instfile::CoreLibrary}, {2, "222", instfile::CoreLibrary},
    {3, "333", instfile::CoreLibrary}, {4, "444", instfile::CoreLibrary}, {5, "555", instfile::Language},
    {7, "666", instfile::Language2},
};

const Package* FindPackage(int n) {
  for (const Package& p : kPackages)
    if (p.number == n) return &p;
  return nullptr;
}

// The side files that the program package saves along with the program.
constexpr const char* kSideFiles[] = {instfile::Params, instfile::ToolParams, instfile::Macros,
                                      instfile::CoreSystem};

int Major(int version) { return version / 10000; }

// The core package that fits the installed variant: 1 to 4, or 0 for none (variants 2 and 5 say so).
int CorePackageForVariant() {
  switch (ProductVariant) {
    case 1:
    case 4:
      return 1;
    case 3:
    case 6:
      return 2;
    case 7:
      return 3;
    case 8:
      return 4;
    case 2:
    case 5:
      ShowUpdateMessage(9);
      return 0;
    default:
      return 0;
  }
}

// Saves the file to be replaced into old/ unless a backup of this version is there already.
// True when a backup is in place; the new copy must not replace the file otherwise.
bool BackUpTarget(const std::string& target, const std::string& backup) {
  if (FileExists(backup)) return true;
  if (OldFolderReady && CopyOver(target, backup, backup + ".$$$") && SameFileContent(target, backup)) {
    ShowUpdateMessage(62, target);
    return true;
  }
  ShowUpdateMessage(8);
  return false;
}

// Saves the side files with the program; an earlier backup of the same name is replaced.
bool SaveSideFiles(const std::string& folder, const std::string& suffix) {
  bool ok = true;
  for (const char* side : kSideFiles) {
    const std::string source = folder + side;
    const std::string backup = folder + instfile::OldFolder + FileNameOf(side) + "." + suffix;
    // A side file that does not exist has nothing to save.
    if (FileExists(source) && !(CopyOver(source, backup, backup + ".$$$") && SameFileContent(source, backup))) {
      ShowUpdateMessage(8);
      ok = false;
      continue;
    }
    ShowUpdateMessage(65, side);
  }
  return ok;
}
}  // namespace

std::string PackagePath(int n) {
  const Package* p = FindPackage(n);
  return p ? UpdaterFolder() + "DKUpdate." + p->extension : std::string();
}

void ShowNewVersion() {
  const std::string package = PackagePath(0);
  if (!FileReadable(package)) return;
  int version = 0;
  int64_t size = 0;
  std::string date;
  if (!ReadVersionRecord(package, version, size, date)) return;
  UpdaterWindow.Label6.text = VersionText(version);
  if (Major(version) != Major(InstalledVersion)) {
    ShowUpdateMessage(14);
    return;
  }
  if (InstalledVersion >= version) {
    ShowUpdateMessage(75);
    return;
  }
  UpdaterWindow.Label3.enabled = true;
  UpdaterWindow.Label6.enabled = true;
  UpdateOffered = true;
  UpdaterWindow.RadioButton1.enabled = true;
  SelectChoice(1);
}

bool CopyMatchesPackage(int64_t packageSize, int64_t packageTime, int64_t copySize, int64_t copyTime) {
  return copySize == packageSize && copyTime <= packageTime + 2;
}

bool InstallPackage(int n) {
  const Package* p = FindPackage(n);
  if (!p) return false;
  const std::string folder = InstallationFolder();
  const std::string target = folder + p->target;
  const std::string package = PackagePath(n);
  // The new copy is written beside its target, so that it can be renamed over it.
  const std::string temp = FolderOf(target) + "DKUpdate.$$$";
  const std::string suffix = VersionSuffix(InstalledVersion);
  const std::string backup = folder + instfile::OldFolder + FileNameOf(p->target) + "." + suffix;
  const bool programFile = n <= 4;

  if (!FileReadable(target)) {
    ShowUpdateMessage(100, target);
    // An installation of 4.00.00 or later has no core library to replace.
    return programFile && n >= 1 && InstalledVersion >= kVersionWithoutCoreLibrary;
  }
  int64_t targetSize = 0, targetTime = 0;
  GetFileSizeTime(target, targetSize, targetTime);
  if (!FileReadable(package)) {
    if (InstalledVersion < kVersionWithoutCoreLibrary) ShowUpdateMessage(100, package);
    return true;
  }
  int64_t packageSize = 0, packageTime = 0;
  GetFileSizeTime(package, packageSize, packageTime);

  if (n == 0) {
    int64_t size = 0;
    std::string date;
    if (!ReadVersionRecord(package, NewVersion, size, date)) {
      NewVersion = 0;
      date.clear();
    }
    DateTextToNumber(date, NewProgramDateNumber);
  } else if (programFile) {
    int version = 0;
    int64_t size = 0;
    std::string date;
    if (!ReadVersionRecord(package, version, size, date)) date.clear();
    DateTextToNumber(date, NewCoreDateNumber);
    NewVersion = InstalledVersion;
  } else {
    NewVersion = InstalledVersion;
  }

  if (NewVersion != InstalledVersion && Major(NewVersion) != Major(InstalledVersion)) {
    ShowUpdateMessage(14);
    return false;
  }
  const bool newer = n == 0      ? NewProgramDateNumber > InstalledDateNumber
                     : programFile ? NewCoreDateNumber > CoreDateNumber
                                   : packageTime > targetTime;
  if (!newer) {
    ShowUpdateMessage(90 + n);
    return true;
  }

  if (!CopyFileKeepTime(package, temp)) {
    ::unlink(temp.c_str());
    ShowUpdateMessage(8);
    return false;
  }
  if (!FileReadable(temp)) {
    ShowUpdateMessage(10);
    return false;
  }
  int64_t copySize = 0, copyTime = 0;
  GetFileSizeTime(temp, copySize, copyTime);
  if (!CopyMatchesPackage(packageSize, packageTime, copySize, copyTime)) {
    ShowUpdateMessage(11);
    return false;
  }
  bool ok = true;
  if (programFile) ok = FixProgramHeader(temp);

  if (FileExists(temp)) {
    if (!BackUpTarget(target, backup)) {
      // Without a backup the installed file stays as it is.
      ::unlink(temp.c_str());
      ok = false;
    } else {
      // The new file takes the permissions of the one it replaces (the program stays executable).
      struct stat st {};
      if (::stat(target.c_str(), &st) == 0) ::chmod(temp.c_str(), st.st_mode & 0777);
      if (::rename(temp.c_str(), target.c_str()) == 0) {
        ShowUpdateMessage(80 + n);
      } else {
        ShowUpdateMessage(13);
        ok = false;
      }
    }
  }
  if (n == 0 && !SaveSideFiles(folder, suffix)) ok = false;
  return ok;
}

bool FixProgramHeader(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  bool fixed = false;
  if (fd >= 0) {
    char head[4] = {0, 0, 0, 0};
    const ssize_t n = ::pread(fd, head, sizeof head, 0);
    const bool full = n == static_cast<ssize_t>(sizeof head);
    if (full && head[0] == '\x7f' && head[1] == 'E' && head[2] == 'L' && head[3] == 'F') {
      fixed = true;
    } else if (full && head[0] == '\x7f' && head[1] == '2' && head[2] == 'L' && head[3] == 'F') {
      // The copy keeps the package's file time through the fix.
      struct stat st {};
      fixed = ::fstat(fd, &st) == 0 && ::pwrite(fd, "E", 1, 1) == 1 && ::fsync(fd) == 0;
      const struct timespec times[2] = {st.st_atim, st.st_mtim};
      fixed = fixed && ::futimens(fd, times) == 0;
    }
    fixed = (::close(fd) == 0) && fixed;
  }
  if (!fixed) {
    // A copy that cannot be made a valid program must not be installed.
    ShowUpdateMessage(110, path);
    ::unlink(path.c_str());
    ShowUpdateMessage(9);
  }
  return fixed;
}

bool InstallAllPackages() {
  const std::string program = PackagePath(0);
  const std::string language = PackagePath(5);
  if (!FileReadable(program)) {
    ShowUpdateMessage(108, program);
    ShowUpdateMessage(9);
    return false;
  }
  if (!FileReadable(language)) {
    ShowUpdateMessage(108, language);
    ShowUpdateMessage(9);
    return false;
  }
  const int core = CorePackageForVariant();
  bool ok = core != 0 || (ProductVariant != 2 && ProductVariant != 5);
  if (InstalledVersion < kVersionWithoutCoreLibrary) {
    const std::string corePath = core ? PackagePath(core) : std::string();
    if (!core || !FileReadable(corePath)) {
      ShowUpdateMessage(108, corePath);
      ShowUpdateMessage(9);
      return false;
    }
    ok = InstallPackage(0) && ok;
    ok = InstallPackage(core) && ok;
  } else {
    ok = InstallPackage(0) && ok;
  }
  ok = InstallPackage(5) && ok;
  if (FileReadable(PackagePath(7))) ok = InstallPackage(7) && ok;
  return ok;
}
