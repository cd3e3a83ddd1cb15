#include "core/engine/CoreClock.h"

#include <atomic>
#include <ctime>
#include <mutex>

#include "core/engine/CoreLocks.h"
#include "platform/Clock.h"

namespace {
std::mutex mutex;
bool started = false;
uint32_t base = 0;
uint32_t last = 0;
uint32_t advance = 0;
std::atomic<int32_t> clockMs{0};
std::atomic<CoreWaitService> waitService{nullptr};
}  // namespace

uint32_t UpdateCoreClock() {
  const uint32_t t = timeGetTime();
  std::lock_guard<std::mutex> lock(mutex);
  if (!started) {
    started = true;
    base = t;
    last = t;
  }
  // The clock is the program clock plus the timer periods added since that clock last
  // moved, so that it still moves by the period per tick between two readings of a coarse
  // clock; it never runs backwards when the program clock catches up with the advance.
  const int32_t now = clockMs.load();
  int32_t next = now;
  if (static_cast<int32_t>(t - last) > 0) {
    last = t;
    advance = 0;
    next = static_cast<int32_t>(t - base);
  } else if (t == last) {
    next = static_cast<int32_t>(t + advance - base);
  }
  if (next - now > 0) clockMs.store(next);
  return t;
}

int32_t CoreClockMs() { return clockMs.load(); }

void ResetCoreClock() {
  std::lock_guard<std::mutex> lock(mutex);
  if (!started) {
    started = true;
    last = timeGetTime();
  }
  // The present reading with its advance counts as 0 from now on.
  base = last + advance;
  advance = 0;
  clockMs.store(0);
}

void AddCoreClockAdvance(uint32_t ms) {
  std::lock_guard<std::mutex> lock(mutex);
  advance += ms;
}

uint32_t CoreClockAdvance() {
  std::lock_guard<std::mutex> lock(mutex);
  return advance;
}

void CoreWaitMs(int32_t ms) {
  UpdateCoreClock();
  const int32_t start = CoreClockMs();
  for (;;) {
    UpdateCoreClock();
    const int32_t waited = CoreClockMs() - start;
    if (waited >= ms || waited < 0 || CoreShutdownRequested()) return;
    const CoreWaitService service = waitService.load();
    if (service) service();
    if (qvclock::IsManual()) {
      // With a service the manual clock moves in steps of 1 ms, as the link's ticks would.
      qvclock::AdvanceManualClock(service ? 1u : static_cast<uint32_t>(ms - waited));
    } else {
      timespec pause{0, 1000000};
      nanosleep(&pause, nullptr);
    }
  }
}

void SetCoreWaitService(CoreWaitService service) { waitService.store(service); }
