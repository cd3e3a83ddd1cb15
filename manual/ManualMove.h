#pragma once
#include <cstdint>

// The manual-move machine's step.
extern int32_t mzustand;

// Puts the manual-move machine back to its first step, tracing the step it was in.
void ResetManuellZustand(int32_t trace);
