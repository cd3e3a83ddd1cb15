#pragma once
#include <string>

// Stands in for a named mutex: an exclusive flock on a lock file in $XDG_RUNTIME_DIR
// (fallback /tmp). The kernel releases it when the process ends, however it ends.
class InstanceLock {
 public:
  explicit InstanceLock(std::string name);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // True when this process now holds the lock; false when another process holds it.
  bool TryAcquire();
  void Release();
  bool Held() const { return fd_ >= 0; }

  // True while some other process holds the named lock.
  static bool HeldElsewhere(const std::string& name);
  static std::string LockFilePath(const std::string& name);

 private:
  std::string name_;
  int fd_ = -1;
};
