#pragma once
#include <cstdint>

// Milliseconds from start to now on the 32-bit tick, right across its wrap.
inline uint32_t TicksSince(int32_t start, int32_t now) {
  return static_cast<uint32_t>(now) - static_cast<uint32_t>(start);
}
// More than limit milliseconds have passed since start (at Tick).
bool WaitedLongerThan(int32_t start, int32_t limit);

// The run's watchdog: a state that has not changed for limit ms shows error 100. A stalled
// stream (states 20..23 and 100..311) goes to the flow control; anywhere else the run ends
// through the error path.
void JobStepTimeout(int32_t limit);
