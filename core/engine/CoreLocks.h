#pragma once
#include <mutex>

// The two locks of the core's thread rule: the link lock around the link's tick and the
// core lock around the core cycle (and around the core's start and shutdown, which run on
// the user-interface thread). Both are recursive and are taken with try_lock only: a thread
// that does not get one skips the work that needs it and never waits. The core's start and
// shutdown alone wait for them (HeldCoreLocks).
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

// Holds both locks for the scope, link lock first, waiting for each. For the core's start
// and shutdown only: they must not touch the core's state beside a running cycle, and a
// cycle always ends, since every wait inside one is bounded and ends on the shutdown request.
class HeldCoreLocks {
 public:
  HeldCoreLocks() : link_(LinkLock()), core_(CoreLock()) {}
  HeldCoreLocks(const HeldCoreLocks&) = delete;
  HeldCoreLocks& operator=(const HeldCoreLocks&) = delete;

 private:
  std::lock_guard<std::recursive_mutex> link_;
  std::lock_guard<std::recursive_mutex> core_;
};

// The shutdown's request to the work on the link's timer thread: while it is set, every
// wait inside a core cycle or a link step ends at once. The core's start clears it.
void RequestCoreShutdown();
void ClearCoreShutdownRequest();
bool CoreShutdownRequested();
