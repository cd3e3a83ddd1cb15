#pragma once
#include <cstdint>

// The homing run (program state 3): its sub-state and its step.
extern int32_t HomingState;

// One step of the homing run; pops its state when the run ends.
void HomingStep();
// Stop request: offline or already ending (72) goes to the end (73); a running homing to its
// stop step (80) and cancels a running macro; with no run active only the macro is cancelled.
void StopHoming();

// The next homing run checks the position of a referenced machine instead of homing afresh.
extern int32_t PositionCheckRun;
// The fourth (tangential) axis needs no reference run at a job start.
extern uint8_t FourthAxisHomed;
// During homing: takes the waiting event codes; a stop code ends the run.
void HomingCheckStopEvents();
