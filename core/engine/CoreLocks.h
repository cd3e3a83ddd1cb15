#pragma once
#include <mutex>

// The two locks of the core's thread rule: the link lock around the link's tick and the
// core lock around the core cycle (and around the core's start and shutdown, which run on
// the user-interface thread). Both are recursive and are taken with try_lock only: a thread
// that does not get one skips the work that needs it and never waits.
std::recursive_mutex& CoreLock();
std::recursive_mutex& LinkLock();

// Holds a lock taken with try_lock for the scope; Held() tells whether it was taken.
class TryLockGuard {
 public:
  explicit TryLockGuard(std::recursive_mutex& m) : m_(m), held_(m.try_lock()) {}
  ~TryLockGuard() {
    if (held_) m_.unlock();
  }
  TryLockGuard(const TryLockGuard&) = delete;
  TryLockGuard& operator=(const TryLockGuard&) = delete;
  bool Held() const { return held_; }

 private:
  std::recursive_mutex& m_;
  bool held_;
};
