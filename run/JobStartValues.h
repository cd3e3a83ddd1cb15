#pragma once
#include <cstdint>

#include "run/JobRun.h"
#include "run/StepFeeder.h"

// The start values of a job run, written by every start of the main window (commands, keys,
// keypad, handwheel) and read by the job run when program state 7 begins.
extern uint8_t JobStartSingleStep;
// Cleared by every start.
extern uint8_t JobStartResetFlag;
// The program repetitions still to run (PRGW at the start).
extern int32_t RepeatRunsLeft;
// Start-from: 0 from the beginning, 1 percent, 2 marked line, 3 abort point minus percent,
// 4 abort point minus lines; the value by the mode.
extern int32_t StartFromValue;

