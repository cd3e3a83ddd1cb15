#pragma once
#include <cstdint>

// The program's one clock: milliseconds from a monotonic clock, wrapping like the
// Windows multimedia clock. Tests switch it to a manual clock that only moves when told.
uint32_t timeGetTime();

namespace qvclock {
void UseManualClock(uint32_t startMs);
void UseRealClock();
void AdvanceManualClock(uint32_t ms);
bool IsManual();
}  // namespace qvclock
