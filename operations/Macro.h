#pragma once
#include <cstdint>

// The macro executor (program state 12).

// The macro that program state 12 runs when it is pushed.
extern int32_t PendingMacro;
// Macros may run (cleared when the controller has neither macros nor a tool changer).
extern uint8_t MacrosEnabled;

// One step of the running macro; pops its state when the macro ends.
void MacroStep();
// Cancels the running macro: brakes the machine ("@B\r") and, while the macro is still
// starting, leaves its state; logs "Macro canceled".
void CancelMacro();
