#pragma once
#include <cstdint>

#include "manual/JoystickJog.h"

// What the units of joystick jogging share: the state groups and the small steps every group
// uses.
namespace joyjog {

void EntryStep();          // 0
void JoystickStateStep();  // 1..27
void OfflineStep();        // 30..35
void LeaveStep();          // 40..44
void SpaceMouseStep();     // 101..118

// The function menu on the buttons (states 20 and 34). online: values are logged, the
// positions refreshed and the work offset stored; offline they are only assigned. Returns
// the next state: back, done or the current one to wait.
int32_t FunctionMenuStep(bool online, int32_t back, int32_t done);
// Both buttons released after a function: back to no function.
void EndFunction(int32_t back);

void Send(const char* line);
// Sends a line whose acknowledgement the next state waits for.
void Command(const char* line, int32_t next);
void Watchdog();  // JoystickStepTimeout with TOP
void Restart();   // JoystickStepTimeout with 0
int32_t Par(int n);
// The joystick is within the dead zone on X and Y.
bool StickCentred();
// A motion runs: Stop is offered and Ende is not; and the other way round.
void ShowMoving(bool moving);
void ShowText(int32_t section, int32_t id);
void ShowPosition(int32_t axis);
// Frees the dialog, unless it is on screen: then it is closed and freed when its display ends.
void FreeDialog();
// The machine ends: state 0, program state 10 popped, the dialog freed.
void EndJog();

}  // namespace joyjog
