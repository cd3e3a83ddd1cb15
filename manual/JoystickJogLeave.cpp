// States 40..44: the dialog has closed; moving axes are stopped and the controller goes back
// to its positioning mode before program state 10 ends.
#include "app/ProgramGlobals.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "manual/JoystickJogSteps.h"

namespace joyjog {

namespace {
constexpr int32_t kSettleMs = 50;

void Ended() {
  ProtocolLine("Joystick move end");
  EndJog();
}
}  // namespace

void LeaveStep() {
  switch (ManjoyZustand) {
    case 40:
      // Nothing answers an offline controller: the mode ends without a word to it.
      if (ControllerOffline) return Ended();
      Restart();
      Command("@X\r", 41);
      break;
    case 41:
      if (!ReplyReceived) return Watchdog();
      if (AxesMoving) {
        ReplyReceived = 0;
        Send("@S\r");
      }
      StickJog.CycleTick = Tick;
      ManjoyZustand = 42;
      break;
    case 42:
      if (!ReplyReceived) return Watchdog();
      StickJog.CycleTick = Tick;
      ManjoyZustand = 43;
      break;
    case 43:
      if (int64_t{Tick} - StickJog.CycleTick <= kSettleMs) return;
      Restart();
      Command("@M1\r", 44);
      break;
    case 44:
      if (!ReplyReceived) return Watchdog();
      Ended();
      break;
    default: break;
  }
}

}  // namespace joyjog
