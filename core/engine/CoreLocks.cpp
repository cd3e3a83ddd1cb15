#include "core/engine/CoreLocks.h"

std::recursive_mutex& CoreLock() {
  static std::recursive_mutex lock;
  return lock;
}

std::recursive_mutex& LinkLock() {
  static std::recursive_mutex lock;
  return lock;
}
