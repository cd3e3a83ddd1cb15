// States 30..35: without a controller the stick moves the displayed machine position.
#include "core/host/ReceiveState.h"
#include "manual/JoystickInput.h"
#include "manual/JoystickJogSteps.h"
#include "settings/ParamKeys.h"

namespace joyjog {

namespace {

// Each pass moves the displayed position by nine units per count of deflection, so a deflection of
// 40 adds 360 to the axis.
constexpr int32_t kUnitsPerDeflection = 9;

bool Outside(int32_t deflection) {
  const int32_t m = Par(P::JSMIN);
  // The dead zone is symmetric: with JSMIN at 20, deflections from -20 to 20 leave the position
  // alone and 21 or -21 moves it.
  return deflection < -m || deflection > m;
}

void Move(int32_t axis, int32_t deflection) {
  MachinePosition[axis] += kUnitsPerDeflection * deflection;
}

}  // namespace

void OfflineStep() {
  const int32_t x = SpaceMouseMotion[0], y = SpaceMouseMotion[1];
  switch (ManjoyZustand) {
    case 30: {
      // Button 1 chooses Z mode (33); otherwise the X pass (31) and then the Y pass (32) follow.
      // Only a centred stick clears the moving display and lets button 2 open the function menu.
      int32_t next = StickButton1Down ? 33 : 31;
      if (StickCentred()) {
        ShowMoving(false);
        if (StickButton2Down) next = 34;
      }
      ManjoyZustand = next;
      break;
    }
    case 31:
      if (Outside(x)) Move(0, x);
      ShowPosition(0);
      ManjoyZustand = 32;
      break;
    case 32:
      if (Outside(y)) Move(1, y);
      ShowPosition(1);
      ManjoyZustand = 30;
      break;
    case 33:
      // Z mode lasts while Y is deflected, and it returns to 30 only once Y is inside the dead
      // zone and button 1 is released.
      if (Outside(y))
        Move(2, y);
      else if (!StickButton1Down)
        ManjoyZustand = 30;
      ShowPosition(2);
      break;
    case 34: ManjoyZustand = FunctionMenuStep(false, 30, 35); break;
    case 35: EndFunction(30); break;
    default: break;
  }
}

}  // namespace joyjog
