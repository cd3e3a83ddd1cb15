/*
 * Builds scratch update and install folders, program files that carry version records, and small
 * file-status helpers for the updater tests. MakeFolders points the updater's global paths at a
 * fresh folder and opens its log, so it has to run before InstallQuorvex, LogText or any code that
 * writes messages. ProgramBytes assembles the record bytes, and WriteProgram stores them with mode
 * 0755 and an optional modification time. LogText and ListHas read back what the updater logged or
 * listed.
 */
#include "tests/updater/UpdaterFixture.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "platform/SettingsStore.h"
#include "tests/support/TestEnv.h"
#include "updater/InstallationSearch.h"
#include "updater/UpdaterFiles.h"
#include "updater/UpdaterMessages.h"
#include "updater/UpdaterWindow.h"

namespace dkfix {

// Appends the pieces in a fixed order: header, filler, record 1, filler, record 2 with the
// version, optional record 3 with letter and date, filler, the optional marker, then a tail. With
// the defaults the marker is "4.10/51", a NUL terminator and "USB".
std::string ProgramBytes(const ProgramRecord& r) {
  std::string b = r.header;
  // The explicit length keeps the embedded NUL bytes, which a plain char pointer constructor would
  // stop at.
  b += std::string("\x02\x01\x01\0\0\0\0\0VQ\x01V4.10/51 ", 20);  // filler, with broken matches
  b += std::string("VQ1/Quorvex/CNC-Steuerprogramm/") + '\0';
  b += std::string("\0\0\x90", 3);
  b += "VQ2/Version " + r.version + "/free text/" + '\0';
  if (r.record3) b += std::string("VQ3/") + r.letter + "/" + r.date + "/x/" + '\0';
  b += std::string("\0\x13\x37 data 1.2.3 ", 15);
  if (r.marker) b += r.version + "/" + r.revision + r.terminator + r.code;
  b += std::string("\0\0\0tail", 7);
  // Only pads: a size of 0, or one below the built length, leaves the bytes as they are.
  if (b.size() < r.size) b.resize(r.size, '\0');
  return b;
}

std::string WriteProgram(const std::string& path, const ProgramRecord& r, std::time_t mtime) {
  qvtest::WriteFile(path, ProgramBytes(r));
  ::chmod(path.c_str(), 0755);
  // An mtime of 0 keeps the time the write gave the file.
  if (mtime) SetModTime(path, mtime);
  return path;
}

void SetModTime(const std::string& path, std::time_t mtime) {
  const struct timespec times[2] = {{mtime, 0}, {mtime, 0}};
  if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) throw std::runtime_error("utimensat " + path);
}

std::time_t ModTime(const std::string& path) {
  struct stat st {};
  // A failed stat also gives 0, the same as a real time of 0.
  return ::stat(path.c_str(), &st) == 0 ? st.st_mtime : 0;
}

unsigned Mode(const std::string& path) {
  struct stat st {};
  // Masks to the permission bits, so a file written by WriteProgram compares equal to 0755.
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

bool Exists(const std::string& path) {
  struct stat st {};
  // lstat, so a dangling symbolic link still counts as existing.
  return ::lstat(path.c_str(), &st) == 0;
}

Folders MakeFolders(bool installedInUpdate) {
  Folders f;
  f.update = qvtest::MakeTempDir("upd");
  // With installedInUpdate both paths are the same string. InstallQuorvex compares the two to
  // decide whether to write EXEPath.
  f.install = installedInUpdate ? f.update : qvtest::MakeTempDir("inst");
  UpdaterPath = f.update + "DKUpdate";
  CommandFileName = MakeExeFileName(UpdaterPath, "CMD");
  UpdateLogFileName = MakeExeFileName(UpdaterPath, "LOG");
  // Opened only after UpdateLogFileName is set, because the open uses that name.
  OpenUpdateLog();
  return f;
}

void InstallQuorvex(const Folders& f, const ProgramRecord& r) {
  WriteProgram(f.install + "quorvex", r, kBaseTime);
  std::filesystem::create_directories(f.install + "resources");
  // A shared folder gets no store entry, so FindInstallation must succeed without one or the
  // fixture throws.
  if (f.install != f.update) store::WriteString("Software\\Talvio\\Quorvex", "EXEPath", f.install + "quorvex");
  if (!FindInstallation()) throw std::runtime_error("fixture installation not found");
}

std::string LogText(const Folders& f) {
  // Flushes the buffered stream so the file read sees every line written so far.
  if (UpdateLog) std::fflush(UpdateLog);
  // Reads by a fixed name, not UpdateLogFileName, so a test that renames the log still reads this
  // file.
  return qvtest::ReadFile(f.update + "DKUPDATE.LOG");
}

bool ListHas(const std::string& line) {
  const auto& l = UpdaterWindow.ListBox1;
  return std::find(l.begin(), l.end(), line) != l.end();
}
}  // namespace dkfix
