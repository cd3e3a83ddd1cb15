#pragma once
#include <cstdint>

// Set by teach-in before it pushes manual mode: 1 a point is to be taught, 2 to 4 the further
// points of an arc, 0 teach-in does not run. Manual mode then leaves a controller error set.
extern int32_t ManualTeachMode;

// One step of teach-in (program state 16); pops its state when it ends.
void TeachInStep();
