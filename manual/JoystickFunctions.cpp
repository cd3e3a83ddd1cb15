// The zero-point functions of joystick jogging: the function menu on the joystick's buttons
// and the 3D mouse's zero set of one axis.
#include <string>

#include "app/PositionRefresh.h"
#include "app/WorkOffsets.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "manual/JoystickInput.h"
#include "manual/JoystickJogSteps.h"
#include "manual/ManualSupport.h"
#include "run/JobRun.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/UserLevels.h"
#include "ui/main/Quorvex.h"
#include "manual/ManJoyPanel.h"

namespace {

// Zero points and the park position are the operator's only with user levels off.
bool Refused() {
  // Refuses only when user levels are on and the current level is 0, and then shows the
  // not-permitted notice.
  if (!UserLevelsOn || CurrentUserLevel != 0) return false;
  if (Quorvex) Quorvex->ShowNotPermitted();
  return true;
}

// Online a value is logged; offline it is only assigned.
void Assign(bool online, int n, int32_t value) {
  // Online the value goes through manual::WriteParam; offline only the table entry changes.
  if (online)
    manual::WriteParam(n, value);
  else
    ParamTable[n].value = value;
}

// Function 0 sets all three zero points from the machine position, 1 X and Y, 2 X, 3 Y, 4 Z, 5 the
// park position; any other value assigns nothing.
void CarryOut(int32_t function, bool online) {
  const int32_t x = MachinePosition[0], y = MachinePosition[1], z = MachinePosition[2];
  switch (function) {
    case 0: Assign(online, P::UX, x), Assign(online, P::UY, y), Assign(online, P::UZ, z); break;
    case 1: Assign(online, P::UX, x), Assign(online, P::UY, y); break;
    case 2: Assign(online, P::UX, x); break;
    case 3: Assign(online, P::UY, y); break;
    case 4: Assign(online, P::UZ, z); break;
    case 5: Assign(online, P::PX, x), Assign(online, P::PY, y), Assign(online, P::PZ, z); break;
    default: break;
  }
  if (!online) return;
  // The park position (5) needs no position refresh.
  if (function >= 0 && function <= 4) PositionRefreshRequest = 1;
  // With multiple zero points on, this runs for every function, including 5 and 6: the active
  // offset is stored and the active zero copies UX..UZ.
  if (ParamTable[P::USEMULTIPLE0].value) {
    StoreWorkOffset(ActiveWorkOffset);
    ActiveZeroX = ParamTable[P::UX].value;
    ActiveZeroY = ParamTable[P::UY].value;
    ActiveZeroZ = ParamTable[P::UZ].value;
  }
}

}  // namespace

namespace joyjog {

int32_t FunctionMenuStep(bool online, int32_t back, int32_t done) {
  int32_t& function = StickJog.StickFunction;
  if (!StickButton2Down) {
    // Each click of button 2 with the stick centred selects the next function.
    function = function <= 0 ? 6 : function - 1;
    // Text 38 + function: function 2 shows 40, function 6 shows 44, the same text EndFunction
    // shows.
    ShowText(6, 38 + function);
    return back;
  }
  // Button 2 held alone keeps the current state until button 1 joins it.
  if (!StickButton1Down) return ManjoyZustand;
  // Function 6 skips the permission check; CarryOut assigns nothing for it, yet positions and text
  // 45 still show.
  if (function >= 0 && function <= 5 && Refused()) return done;
  CarryOut(function, online);
  for (int32_t a = 0; a < 3; ++a) ShowPosition(a);
  ShowText(6, 45);
  return done;
}

// Waits until both buttons are up, then resets the selection to none and returns to back.
void EndFunction(int32_t back) {
  if (StickButton1Down || StickButton2Down) return;
  StickJog.StickFunction = 6;
  ShowText(6, 44);
  ManjoyZustand = back;
}

}  // namespace joyjog

void SetJoystickZeropoint(int32_t axis) {
  if (axis < 0 || axis > 3) return;
  if (Refused()) return;
  static const char* const kLines[4] = {"SetZeropointX", "SetZeropointY", "SetZeropointZ", "SetZeropoint4"};
  static const int kZero[4] = {P::UX, P::UY, P::UZ, P::X4U};
  ProtocolLine(kLines[axis]);
  const int32_t position = MachinePosition[axis];
  manual::WriteParam(kZero[axis], position);
  if (axis < 3) PositionRefreshRequest = 1;
  // Only for Z with WLNULL and WLDONE set. SURBL2 gets the position minus the active tool's WLEN
  // value, in 64 bits: position 50000 with length 12000 gives 38000. Tool 0, no such parameter or
  // length 0 writes nothing.
  if (axis == 2 && ParamTable[P::WLNULL].value && ParamTable[P::WLDONE].value) {
    const int32_t tool = GetActiveTool();
    const int lengthParam = tool > 0 ? FindParam("WLEN" + std::to_string(tool)) : -1;
    const int32_t length = lengthParam >= 0 ? ParamTable[lengthParam].value : 0;
    if (length != 0) manual::WriteParam(P::SURBL2, int64_t{position} - length);
  }
  if (ManJoyPanel)
    for (int32_t a = 0; a < 4; ++a) ManJoyPanel->ShowJoyPosition(a);
  ParamsModified = 1;
}
