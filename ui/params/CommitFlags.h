#pragma once
#include <cstdint>

// A commit through the parameters dialog changed a value since the last acceptance (which
// consumes it to mark the machine profile); the current machine profile is marked as
// changed, until a profile is loaded.
extern uint8_t ParamsCommitted;
extern uint8_t ProfileChanged;
// Set when the profile name is marked as changed; the main window's file status bar draws
// the mark once and clears it.
extern uint8_t ProfileMarkPending;
