/*
 * Keeps the updater's own path and the side-file names derived from it, and builds paths from it:
 * its folder, upper-case sibling names, regular-file checks and five-digit version suffixes.
 */
#include "updater/UpdaterFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/ProgramPaths.h"
#include "platform/TextCodec.h"

std::string UpdaterPath;
std::string CommandFileName;
std::string UpdateLogFileName;

std::string UpdaterFolder() { return FolderOf(UpdaterPath); }

std::string MakeExeFileName(const std::string& path, const std::string& extension) {
  std::string base = BaseNameOf(path);
  // dot > 0 keeps a name like ".hidden" whole; "a.b.exe" loses only ".exe".
  if (const size_t dot = base.rfind('.'); dot != std::string::npos && dot > 0) base.resize(dot);
  std::string ext = extension;
  if (!ext.empty() && ext.front() != '.') ext.insert(ext.begin(), '.');
  return FolderOf(path) + ToUpperAscii(base) + ext;
}

bool FileReadable(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  // A folder also opens read-only, so fstat must show a regular file.
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  ::close(fd);
  return regular;
}

std::string FileNameOf(const std::string& path) { return BaseNameOf(path); }

std::string VersionSuffix(int version) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%05d", version);
  return buf;
}
