#pragma once
#include <cstdint>

// The core's millisecond clock, taken from the program clock (timeGetTime). Every time-out
// of the core compares against it. Safe on any thread.

// Advances the core clock from the program clock and returns the program clock's reading.
uint32_t UpdateCoreClock();
// Milliseconds since the first update or the last reset.
int32_t CoreClockMs();
// The core clock starts again at 0 (the core restarts its parameters).
void ResetCoreClock();
// The timer adds its period between two readings of a coarse program clock.
void AddCoreClockAdvance(uint32_t ms);
// The timer periods added since the program clock last moved (the core log's time stamps).
uint32_t CoreClockAdvance();

// Waits until the core clock has advanced by ms, updating it while waiting. On the manual
// clock of the tests the wait is the clock's own advance, so it never hangs. A shutdown
// request ends it at once.
void CoreWaitMs(int32_t ms);

// Run on every round of CoreWaitMs, so that the controller link keeps being served while a
// core step waits (the reload's waits run inside a core cycle on the link's timer thread).
using CoreWaitService = void (*)();
void SetCoreWaitService(CoreWaitService service);
