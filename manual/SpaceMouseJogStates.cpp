// The 3D mouse's states 101..118: direct mode, then one cycle of at least 50 ms over the four
// axes, each speed scaled by its sensitivity and ramped by AxisRampSlope.
#include <QLabel>
#include <cstdio>

#include "app/ProgramGlobals.h"
#include "core/host/ReceiveState.h"
#include "manual/AxisRampSlope.h"
#include "manual/JoystickInput.h"
#include "manual/JoystickJogSteps.h"
#include "operations/ConnectionFacts.h"
#include "settings/ParamKeys.h"
#include "manual/ManJoyPanel.h"

namespace joyjog {

namespace {

constexpr int32_t kCycleMs = 50;
constexpr int32_t kButton2ShowMs = 300;

struct SpaceAxis {
  int speed, sensitivity;
  const char* command;
  const char* query;
};
constexpr SpaceAxis kAxes[4] = {{P::GM1X, P::JOY3DEMPX, "!X%ld\r", "@PX\r"},
                                {P::GM1Y, P::JOY3DEMPY, "!Y%ld\r", "@PY\r"},
                                {P::GM1Z, P::JOY3DEMPZ, "!Z%ld\r", "@PZ\r"},
                                {P::X4GM1, P::JOY3DEMP4, "!U%ld\r", "@PU\r"}};

void ShowButton2() {
  int32_t& since = StickJog.Button2Since;
  if (StickButton2Down) {
    if (since == 0) since = Tick;
    if (int64_t{Tick} - since > kButton2ShowMs) {
      ShowText(6, 131);
      since = Tick;
    }
  } else if (since != 0) {
    since = 0;
    ShowText(6, 130);
  }
}

// Sends the axis's speed when its deflection changed; a blocked axis counts as centred, so
// that a motion in progress ramps down.
void AxisStep(int32_t a) {
  if (StickJog.AxisBlocked[a] || (a == 3 && !FourthAxisOn)) SpaceMouseMotion[a] = 0;
  const int32_t d = SpaceMouseMotion[a];
  int32_t& last = StickJog.LastDeflection[a];
  if (d == last) return;
  last = d;
  const int32_t m = Par(P::JSMIN), n = Par(P::JSNR), v = Par(kAxes[a].speed);
  int64_t w = int64_t{JoystickSpeed(d, m, n, v)} * Par(kAxes[a].sensitivity) / 100;
  const int64_t current = StickJog.CommandSpeed[a], r = AxisRampSlope[a];
  if (w > current + r || w < current - r) {
    w = w > current + r ? current + r : current - r;
    // The next cycle sees a changed deflection and goes on with the ramp.
    if (v != 0) last = static_cast<int32_t>((int64_t{n} - m) * w / v + m);
  }
  StickJog.CommandSpeed[a] = static_cast<int32_t>(w);
  if (w != 0) ShowMoving(true);
  char line[32];
  std::snprintf(line, sizeof line, kAxes[a].command, static_cast<long>(w));
  ReplyReceived = 0;
  Send(line);
}

// 105 + 3a: the axis's speed; 106 + 3a: its position query; 107 + 3a: its display.
void AxisStates(int32_t a, int32_t phase) {
  switch (phase) {
    case 0:
      if (a == 0) ShowButton2();
      if (!ReplyReceived) return Watchdog();
      AxisStep(a);
      Restart();
      break;
    case 1:
      if (!ReplyReceived) return Watchdog();
      ReplyReceived = 0;
      PositionReplyReceived = 0;
      Send(kAxes[a].query);
      Restart();
      break;
    default:
      if (!PositionReplyReceived) return Watchdog();
      ShowPosition(a);
      break;
  }
  ++ManjoyZustand;
}

bool AllCentred() {
  const int32_t m = Par(P::JSMIN);
  for (int32_t d : StickJog.LastDeflection)
    if (d < -m || d > m) return false;
  return true;
}

}  // namespace

void SpaceMouseStep() {
  const int32_t state = ManjoyZustand;
  switch (state) {
    case 101:
      Restart();
      Command("@M4\r", 102);
      return;
    case 102:
      if (!ReplyReceived) return Watchdog();
      Restart();
      Command("!G99\r", 104);
      return;
    case 104:
      // No clock before the dialog is on screen (its first display comes late).
      if (StickJog.DialogPending) return Restart();
      if (!ReplyReceived) return Watchdog();
      for (int32_t a = 0; a < 4; ++a) StickJog.LastDeflection[a] = SpaceMouseMotion[a];
      StickJog.CommandSpeed.fill(0);
      if (!ManJoyPanel || !ManJoyPanel->SpaceMouseLoaded || !ManJoyPanel->SpaceMouseOpen) {
        // Without a device the dialog closes; its end starts the leave sequence.
        Restart();
        if (ManJoyPanel && ManJoyPanel->isVisible()) ManJoyPanel->done(QDialog::Rejected);
        if (!ManJoyPanel) ManjoyZustand = 40;
        return;
      }
      ManjoyZustand = 103;
      return;
    case 103:
      ReplyReceived = 1;
      StickJog.CycleTick = Tick;
      ManjoyZustand = 105;
      return;
    case 117:
      if (!PositionReplyReceived) return Watchdog();
      if (AllCentred()) ShowMoving(false);
      ManjoyZustand = 118;
      return;
    case 118:
      if (int64_t{Tick} - StickJog.CycleTick > kCycleMs) ManjoyZustand = 103;
      return;
    default:
      if (state >= 105 && state <= 116) AxisStates((state - 105) / 3, (state - 105) % 3);
      return;
  }
}

}  // namespace joyjog
