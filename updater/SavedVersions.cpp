#include "updater/SavedVersions.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ProgramPaths.h"
#include "updater/FileCopy.h"
#include "updater/InstallationSearch.h"
#include "updater/UpdateStepMachine.h"
#include "updater/UpdaterFiles.h"
#include "updater/UpdaterMessages.h"
#include "updater/UpdaterWindow.h"
#include "updater/VersionRecordReader.h"

// Stays 0 when old/ could neither be found nor created. MoveOldBackup then leaves the renamed
// files in the installation folder.
int OldFolderReady = 0;
int SavedVersion = 0;
bool SavedVersionFound = false;

namespace {
std::string OldFolder() { return InstallationFolder() + instfile::OldFolder; }

// The regular files in old/ whose names pass the test.
template <typename Test>
std::vector<std::string> OldFiles(Test test) {
  std::vector<std::string> names;
  std::error_code ec;
  // Passing ec keeps the iteration from throwing. A missing or unreadable old/ ends the loop
  // silently and gives an empty list.
  for (std::filesystem::directory_iterator it(OldFolder(), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fec;
    // An entry whose type cannot be read counts as not regular and is skipped.
    if (!it->is_regular_file(fec)) continue;
    const std::string name = it->path().filename().string();
    if (test(name)) names.push_back(name);
  }
  return names;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Renames <file>.old to <file>.<v> beside it and moves that into old/ when the folder is ready.
void MoveOldBackup(const std::string& file, int version, bool showRenamed) {
  const std::string folder = InstallationFolder();
  const std::string renamed = folder + file + "." + VersionSuffix(version);
  // A failed rename shows message 13, and the .old file stays where it is.
  if (std::rename((folder + file + ".old").c_str(), renamed.c_str()) != 0) {
    ShowUpdateMessage(13);
    return;
  }
  if (showRenamed) ShowUpdateMessage(67);
  if (!OldFolderReady) return;
  const std::string saved = OldFolder() + FileNameOf(renamed);
  // The file leaves the installation folder only once its copy in old/ is complete.
  if (CopyOver(renamed, saved, saved + ".$$$") && SameFileContent(renamed, saved)) {
    ::unlink(renamed.c_str());
    ShowUpdateMessage(62, renamed);
  } else {
    ShowUpdateMessage(8);
  }
}

void ClearSavedVersionChoices() {
  UpdaterWindow.Label7.text = "n/a";
  UpdaterWindow.Label7.enabled = false;
  UpdaterWindow.Label4.enabled = false;
  UpdaterWindow.RadioButton2.enabled = false;
  UpdaterWindow.RadioButton3.enabled = false;
  SelectChoice(4);
  SavedVersion = 0;
}
}  // namespace

void BackupToOld() {
  const std::string old = OldFolder();
  if (FolderExists(old)) {
    OldFolderReady = 1;
  } else if (CreateFolder(old)) {
    ShowUpdateMessage(64);
    OldFolderReady = 1;
  } else {
    ShowUpdateMessage(63);
  }

  const std::string folder = InstallationFolder();
  // Files of the older scheme whose version is unknown are kept as version 00000, which is
  // never offered for restore or delete.
  int version = 0;
  // The version read from the program's .old file names all four files. For example, a program
  // .old of version 31205 turns the core library's .old into CoreLibrary.31205.
  const std::string programOld = folder + instfile::Program + ".old";
  bool programVersionRead = false;
  if (FileReadable(programOld)) {
    int64_t size = 0;
    std::string date;
    programVersionRead = ReadVersionRecord(programOld, version, size, date);
    if (programVersionRead) MoveOldBackup(instfile::Program, version, true);
  }
  // Whatever ReadVersionRecord left in version after a failed read is replaced by 0, so the files
  // are filed as 00000.
  if (!programVersionRead) version = 0;
  for (const char* file : {instfile::CoreLibrary, instfile::Language, instfile::Language2})
    if (FileExists(folder + file + ".old")) MoveOldBackup(file, version, false);
}

void FindSavedVersions() {
  const std::string prefix = FileNameOf(instfile::Program) + ".";
  for (const std::string& name : OldFiles([&](const std::string& n) { return n.compare(0, prefix.size(), prefix) == 0; })) {
    // The last five characters must all be digits. For example, "<program>.31205" gives 31205,
    // while a name ending in "x1205" is skipped.
    if (name.size() < 5) continue;
    const std::string tail = name.substr(name.size() - 5);
    bool digits = true;
    for (char c : tail) digits = digits && c >= '0' && c <= '9';
    if (!digits) continue;
    const int v = std::stoi(tail);
    // Keeps the largest version below the installed one, starting from the current SavedVersion.
    // With installed 32000 and backups 31205 and 31800, SavedVersion becomes 31800.
    if (v < InstalledVersion && v > SavedVersion) {
      SavedVersion = v;
      SavedVersionFound = true;
    }
  }
  // Version 0, used for files of unknown version, is never offered.
  if (SavedVersionFound && SavedVersion > 0) {
    UpdaterWindow.Label7.text = VersionText(SavedVersion);
    UpdaterWindow.Label7.enabled = true;
    UpdaterWindow.Label4.enabled = true;
    UpdaterWindow.RadioButton2.enabled = true;
    UpdaterWindow.RadioButton3.enabled = true;
    // Restore stays off across major versions, while delete stays on. For example, saved 29800
    // (major 2) and installed 31000 (major 3) disable RadioButton2.
    if (SavedVersion / 10000 != InstalledVersion / 10000) UpdaterWindow.RadioButton2.enabled = false;
  }
}

void RestoreSavedVersion() {
  // When this returns true, nothing is restored and UpdateState is left as it is.
  if (RefuseProtectedInstallation()) return;
  const std::string suffix = "." + VersionSuffix(SavedVersion);
  if (SavedVersionFound && SavedVersion > 0 && FileExists(OldFolder() + FileNameOf(instfile::Program) + suffix)) {
    struct Item {
      const char* file;
      int message;
    };
    // Files without a copy in old/ are skipped. Each restored file shows its own message number.
    static constexpr Item kRestoreSet[] = {
        {instfile::Program, 111},    {instfile::Language, 113}, {instfile::Language2, 114},
        {instfile::Params, 116},     {instfile::ToolParams, 117}, {instfile::Macros, 118},
        {instfile::CoreSystem, 119}, {instfile::CoreLibrary, 112},
    };
    bool ok = true;
    for (const Item& item : kRestoreSet) {
      const std::string saved = OldFolder() + FileNameOf(item.file) + suffix;
      if (!FileExists(saved)) continue;
      const std::string target = InstallationFolder() + item.file;
      // No content comparison follows here; a failed copy leaves the target as it was and marks
      // the restore as failed (message 79).
      if (CopyOver(saved, target, target + ".$$$")) {
        ShowUpdateMessage(item.message);
      } else {
        ShowUpdateMessage(8);
        ok = false;
      }
    }
    ShowUpdateMessage(ok ? 69 : 79);
  } else {
    ShowUpdateMessage(79);
  }
  // Searching again makes the globals describe the restored files; the search result is not
  // checked.
  FindInstallation();
  ClearSavedVersionChoices();
  UpdateState = 4;
}

void DeleteSavedVersion() {
  if (SavedVersionFound && SavedVersion > 0) {
    const std::string suffix = "." + VersionSuffix(SavedVersion);
    bool ok = true;
    // Matches every regular file in old/ with this suffix, not only the program. For example,
    // ".31205" removes all files saved for version 31205.
    for (const std::string& name : OldFiles([&](const std::string& n) { return EndsWith(n, suffix); })) {
      if (::unlink((OldFolder() + name).c_str()) == 0)
        ShowUpdateMessage(115, name);
      else
        ok = false;
    }
    // A failed unlink shows no message of its own; it only turns the summary into 17.
    ShowUpdateMessage(ok ? 66 : 17);
    ClearSavedVersionChoices();
  }
  // UpdateState becomes 5 even when there was nothing to delete.
  UpdateState = 5;
}
