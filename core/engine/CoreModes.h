#pragma once
#include <cstdint>

// The interpreters of the core's command modes: 0 parameter commands, 1 positioning
// commands, 2 job stream, 4 direct commands. A mode without an interpreter runs none.
void RunModeInterpreter(int32_t mode);
// The mode switch's steps: the old mode's leave step, the new mode's enter step.
void LeaveModeInterpreter(int32_t mode);
void EnterModeInterpreter(int32_t mode);
// The core start and the reload: every interpreter left as at a fresh start.
void ResetModeInterpreters();
