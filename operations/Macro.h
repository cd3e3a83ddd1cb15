#pragma once
#include <cstdint>

// The macro executor (program state 12).

// The number of the macro that state 12 runs; set before the state is pushed.
extern int32_t PendingMacro;

// One step of the running macro; pops its state when the macro ends.
void MacroStep();
// Cancels the running macro: brakes the machine ("@B\r") and, while the macro is still
// starting, leaves its state; logs "Macro canceled".
void CancelMacro();
