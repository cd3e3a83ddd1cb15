#pragma once
#include <cstdint>

// One step of the special-functions sequencer (program state 8); pops its state when done.
void RunSpecialFunctions();
// Shows the current positions in the four axis displays.
void RefreshAxisDisplays();
// Set when a test window has ended; the touch window's tick consumes it.
extern uint8_t TestWindowClosed;
// Set by HaltTestRun: the test run halts after its current move.
extern uint8_t TestRunHaltRequested;
// Halts a running test run after the current move; breakNow other than 0 also brakes at once.
void HaltTestRun(int32_t breakNow);

// The entry of the special-functions sequencer, set before program state 8 is pushed:
// 1 controller information, 2 signal test, 3 motor test, 22 spindle warm-up.
extern int32_t SpecialFunctionSelector;
