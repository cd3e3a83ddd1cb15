#pragma once
#include <cstdint>
#include <ctime>
#include <string>

// Fixture folders for the updater: an installation, an update folder beside it (DKUpdate, its
// packages and command file) and the program files with version records they hold.
namespace dkfix {

struct ProgramRecord {
  std::string version = "4.10";  // the four version characters of record 2
  std::string revision = "51";
  std::string date = "10.03.25";
  char letter = 'R';
  std::string code = "USB";
  char terminator = '\0';  // behind the revision digits
  bool record3 = true;
  bool marker = true;
  std::string header = std::string("\x7f" "ELF", 4);
  size_t size = 0;  // padded up to this size
};

// The bytes of a program file carrying the record, with binary filler around it.
std::string ProgramBytes(const ProgramRecord& r);

// Writes a program file (mode 0755) and gives it the modification time when one is given.
std::string WriteProgram(const std::string& path, const ProgramRecord& r, std::time_t mtime = 0);

void SetModTime(const std::string& path, std::time_t mtime);
std::time_t ModTime(const std::string& path);
unsigned Mode(const std::string& path);
bool Exists(const std::string& path);

// A fixed point in time for file times: 10.03.2025 12:00:00 UTC.
inline constexpr std::time_t kBaseTime = 1741608000;

struct Folders {
  std::string install;  // with a trailing '/'
  std::string update;
};

// Makes inst/ and upd/ in the scratch folder, points UpdaterPath at upd/DKUpdate, names the
// command file and the log, and opens the log. With installedInUpdate the installation is
// upd/ itself (DKUpdate started from the install folder).
Folders MakeFolders(bool installedInUpdate = false);

// Writes an installed program (by default 4.10/51 of 10.03.25) and an empty resources/ into the
// install folder, names it in EXEPath and finds it.
void InstallQuorvex(const Folders& f, const ProgramRecord& r = {});

// The update log as text (Windows-1252 bytes).
std::string LogText(const Folders& f);
// True when the message list holds the line.
bool ListHas(const std::string& line);
}  // namespace dkfix
