// The joystick's states 1..27: direct mode, one velocity line per changed axis, the position
// queries between them, Z mode, the function menu and the stop.
#include <cstdio>

#include "app/ProgramGlobals.h"
#include "core/host/ReceiveState.h"
#include "manual/JoystickInput.h"
#include "manual/JoystickJogSteps.h"
#include "settings/ParamKeys.h"

namespace joyjog {

namespace {

// Sends the velocity of an axis when its deflection changed since the last pass.
void AxisPass(int32_t axis, int32_t deflection, int speedParam, const char* format, int32_t next) {
  if (!ReplyReceived) {
    Watchdog();
    return;
  }
  if (deflection != StickJog.LastDeflection[axis]) {
    const int32_t w = JoystickSpeed(deflection, Par(P::JSMIN), Par(P::JSNR), Par(speedParam));
    if (w != 0) ShowMoving(true);
    char line[32];
    std::snprintf(line, sizeof line, format, static_cast<long>(w));
    ReplyReceived = 0;
    Send(line);
  }
  Restart();
  StickJog.LastDeflection[axis] = deflection;
  ManjoyZustand = next;
}

// Shows the axis whose reply came and asks for the next one (-1: none).
void PositionPass(int32_t shown, const char* nextQuery, int32_t next) {
  if (!PositionReplyReceived) {
    Watchdog();
    return;
  }
  ShowPosition(shown);
  if (nextQuery) {
    PositionReplyReceived = 0;
    ReplyReceived = 0;
    Send(nextQuery);
    Restart();
  }
  ManjoyZustand = next;
}

int32_t ChooseNextPass() {
  const auto& last = StickJog.LastDeflection;
  // Z only from standing X and Y; it lasts while button 1 is held or Z has not come back to 0.
  int32_t next = (StickButton1Down || last[2] != 0) && last[0] == 0 && last[1] == 0 ? 15 : 10;
  if (StickCentred()) {
    ShowMoving(false);
    StickJog.HoldUntilCentred = 0;
    if (StickButton2Down) next = 20;
  }
  return StickJog.HoldUntilCentred ? 5 : next;
}

}  // namespace

void JoystickStateStep() {
  const int32_t x = SpaceMouseMotion[0], y = SpaceMouseMotion[1];
  switch (ManjoyZustand) {
    case 1:
      Command("@M4\r", 2);
      break;
    case 2:
      if (!ReplyReceived) return Watchdog();
      Command("!G99\r", 6);
      break;
    case 6:
      // The clock only runs once the dialog is on screen: its first display comes later than
      // a short time-out.
      if (StickJog.DialogPending) return Restart();
      if (!ReplyReceived) return Watchdog();
      StickJog.LastDeflection[0] = x;
      StickJog.LastDeflection[1] = y;
      StickJog.LastDeflection[2] = y;
      ManjoyZustand = 5;
      break;
    case 5: ManjoyZustand = ChooseNextPass(); break;
    case 10: AxisPass(0, x, P::GM1X, "!X%ld\r", 11); break;
    case 11: AxisPass(1, y, P::GM1Y, "!Y%ld\r", 12); break;
    case 12:
      if (!ReplyReceived) return Watchdog();
      ReplyReceived = 0;
      PositionReplyReceived = 0;
      Send("@PX\r");
      Restart();
      ManjoyZustand = 13;
      break;
    case 13: PositionPass(0, "@PY\r", 14); break;
    case 14: PositionPass(1, nullptr, 5); break;
    case 15: AxisPass(2, y, P::GM1Z, "!Z%ld\r", 16); break;
    case 16:
      // The position is asked for at once, without the Z line's acknowledgement.
      ReplyReceived = 0;
      PositionReplyReceived = 0;
      Send("@PZ\r");
      Restart();
      ManjoyZustand = 17;
      break;
    case 17: PositionPass(2, nullptr, 5); break;
    case 20: ManjoyZustand = FunctionMenuStep(true, 5, 21); break;
    case 21: EndFunction(5); break;
    case 23:
      MoveDoneReceived = 0;
      Send("@B\r");
      ManjoyZustand = 24;
      break;
    case 24:
      // The brake's end has no time limit.
      if (!MoveDoneReceived) return;
      Restart();
      PositionReplyReceived = 0;
      Command("@PX\r", 25);
      break;
    case 25: PositionPass(0, "@PY\r", 26); break;
    case 26: PositionPass(1, "@PZ\r", 27); break;
    case 27:
      if (!PositionReplyReceived) return Watchdog();
      Restart();
      ShowPosition(2);
      PositionReplyReceived = 0;
      ReplyReceived = 1;
      StickJog.HoldUntilCentred = 1;
      ShowMoving(false);
      ManjoyZustand = 5;
      break;
    default: break;
  }
}

}  // namespace joyjog
