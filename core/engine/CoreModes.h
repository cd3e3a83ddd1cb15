#pragma once
#include <cstdint>

// The interpreters of the core's command modes: 0 parameter commands, 1 positioning
// commands, 2 job stream, 4 direct commands. A mode without an interpreter runs none.
void RunModeInterpreter(int32_t mode);
void ResetModeInterpreters();
