/*
 * Finds the running program's file and the user's data folder from /proc and environment
 * variables, splits paths on their last '/', and tells folders from regular files with stat.
 */
#include "platform/ProgramPaths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

std::string RunningProgramPath() {
  char buf[PATH_MAX];
  // readlink adds no terminating NUL and returns the byte count, so the string is built from n;
  // one byte of the buffer is held back.
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  return std::string(buf, static_cast<size_t>(n));
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string{} : path.substr(0, slash + 1);
}

std::string BaseNameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string XdgDataHome() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return x;
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "/tmp") + "/.local/share";
}

bool FolderExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateFolder(const std::string& path) {
  // EEXIST counts only when the existing entry is a folder; a file of that name gives false.
  if (::mkdir(path.c_str(), 0755) == 0 || errno == EEXIST) return FolderExists(path);
  return false;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
