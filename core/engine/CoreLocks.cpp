/*
 * Provides the two process-wide recursive locks as function-local statics built on first use, and
 * an atomic flag that carries the shutdown request across threads.
 */
#include "core/engine/CoreLocks.h"

#include <atomic>

namespace {
std::atomic<bool> shutdownRequested{false};
}  // namespace

std::recursive_mutex& CoreLock() {
  static std::recursive_mutex lock;
  return lock;
}

std::recursive_mutex& LinkLock() {
  static std::recursive_mutex lock;
  return lock;
}

void RequestCoreShutdown() { shutdownRequested.store(true); }
void ClearCoreShutdownRequest() { shutdownRequested.store(false); }
bool CoreShutdownRequested() { return shutdownRequested.load(); }
