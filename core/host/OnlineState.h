#pragma once
#include <cstdint>

#include "core/host/ReceiveState.h"

// Online (the controller answers) or offline: ControllerOffline (ReceiveState.h), the status
// bar, the commands that need the controller, and the published registry status.

// Set by event byte 10 and cleared by 11; the error display and the parameters dialog too.
extern uint8_t MachineLocked;
// The machine is not ready: its not-ready input is on or the controller latched a stop.
inline bool MachineNotReady() { return MachineLocked || MachineStopLatched; }
// The axes move, as the "@X" status reported it and ShowMotionState set it.
extern uint8_t AxesMoving;
// "@Q203,1" went out for a locked machine and "@Q203,0" is still owed.
extern int32_t MachineLockShown;

void GoOnline();
void GoOffline();
// 0 idle, 1 moving; any other value only refreshes the panel.
void ShowMotionState(int32_t moving);
