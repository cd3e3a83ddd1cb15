#pragma once
#include <cstdint>

// The position-move machine's step.
extern int32_t pzustand;

// Puts the position-move machine back to its first step, tracing the step it was in.
void ResetPosMove(int32_t trace);
