/*
 * Keeps one process-wide instance per name with flock on a per-user lock file. TryAcquire keeps
 * the descriptor open, which holds the lock; Release or the destructor unlocks and closes it.
 * HeldElsewhere probes from a descriptor of its own and gives it back at once.
 */
#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

namespace {
int OpenLockFile(const std::string& path) {
  // O_NOFOLLOW refuses a symbolic link as the lock file, 0600 leaves it to its owner, and
  // O_CLOEXEC keeps the descriptor and its lock out of executed programs.
  return ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}
}  // namespace

InstanceLock::InstanceLock(std::string name) : name_(std::move(name)) {}

InstanceLock::~InstanceLock() { Release(); }

std::string InstanceLock::LockFilePath(const std::string& name) {
  const char* dir = std::getenv("XDG_RUNTIME_DIR");
  if (dir && *dir) return std::string(dir) + "/" + name + ".lock";
  // /tmp is shared by all users: keep one lock per user there.
  return "/tmp/" + name + "-" + std::to_string(::getuid()) + ".lock";
}

bool InstanceLock::TryAcquire() {
  // A second call while holding the lock is a no-op.
  if (fd_ >= 0) return true;
  const int fd = OpenLockFile(LockFilePath(name_));
  if (fd < 0) return false;
  // LOCK_NB makes a held lock fail at once instead of waiting.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

void InstanceLock::Release() {
  if (fd_ >= 0) {
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
  }
}

bool InstanceLock::HeldElsewhere(const std::string& name) {
  const int fd = OpenLockFile(LockFilePath(name));
  // A file that cannot be opened counts as not held.
  if (fd < 0) return false;
  // A shared probe fails only while someone holds the exclusive lock.
  const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0;
  if (!held) ::flock(fd, LOCK_UN);
  ::close(fd);
  return held;
}
