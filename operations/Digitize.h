#pragma once
#include <cstdint>

// One step of digitizing (program state 15); pops its state when it ends.
void DigitizeStep();

// The digitizing machine's sub-state.
extern int32_t DigitizeState;
// Stop request: the run goes to its stop step (87) unless it is ending already (10).
void StopDigitizing();
