/*
 * Serves timeGetTime from the monotonic clock or, after UseManualClock, from a counter that tests
 * advance.
 */
#include "platform/Clock.h"

#include <atomic>
#include <ctime>

namespace {
std::atomic<bool> manual{false};
std::atomic<uint32_t> manualNow{0};

uint32_t MonotonicMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // The 64-bit millisecond count is cut to 32 bits, so it wraps every 2^32 ms, about 49.7 days.
  return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u +
                               static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
}
}  // namespace

uint32_t timeGetTime() { return manual.load() ? manualNow.load() : MonotonicMs(); }

namespace qvclock {
void UseManualClock(uint32_t startMs) {
  // The value is stored before the flag, so a reader that sees the flag also sees the start.
  manualNow.store(startMs);
  manual.store(true);
}
void UseRealClock() { manual.store(false); }
void AdvanceManualClock(uint32_t ms) { manualNow.fetch_add(ms); }
bool IsManual() { return manual.load(); }
}  // namespace qvclock
