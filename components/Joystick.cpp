/*
 * Polls a joystick through joy::CurrentSource() on a timer and turns each position into signed
 * steps around a calibrated centre. Activate starts the timer at the poll rate only after the
 * device's caps and a first position read succeed; port, notify range and poll rate stay fixed
 * while active. CalibrateCenter belongs before the other two calibrations, which measure their
 * step sizes from the stored centre.
 */
#include "components/Joystick.h"

#include <algorithm>

namespace {
// A step size of 0 counts as 1: a stick calibrated closer to its centre than the number of
// steps, or a device without a range, must not divide by zero.
int64_t NonZero(int64_t v) { return v == 0 ? 1 : v; }
}  // namespace

TJoystick::TJoystick(QObject* AOwner) : QObject(AOwner) {
  SetPollRate(50);
  SetNotifyRange(50);
  SetGamePort(TGamePort::One);
  FTimer = new TClockTimer(this);
  // Activate replaces this interval with FPollRate.
  FTimer->SetInterval(50);
  FTimer->OnTimer = [this](QObject*) { Poll(); };
}

TJoystick::~TJoystick() { DeActivate(); }

void TJoystick::SetGamePort(TGamePort port) {
  if (FActive) return;
  FGamePort = port;
  // Game port None reads joystick 0, like port One.
  JoyId = port == TGamePort::Two ? 1 : 0;
}

void TJoystick::SetNotifyRange(int32_t steps) {
  if (!FActive) FNotifyRange = steps;
}

void TJoystick::SetPollRate(int32_t ms) {
  if (!FActive) FPollRate = ms;
}

void TJoystick::Activate() {
  // Stopping first means a failed device check below leaves the component inactive.
  DeActivate();
  joy::Source& src = joy::CurrentSource();
  if (!src.GetDevCaps(JoyId, JoyCaps)) return;
  if (!src.GetPos(JoyId, JoyInfo)) return;
  FTimer->SetInterval(FPollRate);
  FTimer->SetEnabled(true);
  FActive = true;
}

void TJoystick::DeActivate() {
  if (FActive) FTimer->SetEnabled(false);
  FActive = false;
}

void TJoystick::Devices(uint16_t& Value) { Value = uint16_t(std::min(joy::CurrentSource().NumDevs(), 2u)); }

void TJoystick::Buttons(int Port, uint16_t& Value) {
  joy::Caps caps;
  Value = joy::CurrentSource().GetDevCaps(Port == 2 ? 1 : 0, caps) ? uint16_t(caps.numButtons) : 0;
}

void TJoystick::CalibrateCenter() {
  if (joy::CurrentSource().GetPos(JoyId, JoyInfo)) {
    CenterX = int32_t(JoyInfo.x);
    CenterY = int32_t(JoyInfo.y);
  } else {
    // Without a reading the centre falls back to half the reported range, e.g. xMin 0 and xMax
    // 65535 give 32767.
    CenterX = int32_t((JoyCaps.xMax - JoyCaps.xMin) >> 1);
    CenterY = int32_t((JoyCaps.yMax - JoyCaps.yMin) >> 1);
  }
}

void TJoystick::CalibrateUpLeft() {
  const int64_t range = NonZero(FNotifyRange);
  if (joy::CurrentSource().GetPos(JoyId, JoyInfo)) {
    // The step size is the distance from the centre divided by the notify range: centre 32768,
    // stick held at 0 and range 50 give 655.
    DeltaNegX = int32_t((int64_t(CenterX) - int64_t(JoyInfo.x)) / range);
    DeltaNegY = int32_t((int64_t(CenterY) - int64_t(JoyInfo.y)) / range);
  } else {
    DeltaNegX = int32_t(int64_t(CenterX) / range);
    DeltaNegY = int32_t(int64_t(CenterY) / range);
  }
}

void TJoystick::CalibrateDownRight() {
  const int64_t range = NonZero(FNotifyRange);
  if (joy::CurrentSource().GetPos(JoyId, JoyInfo)) {
    DeltaPosX = int32_t((int64_t(JoyInfo.x) - int64_t(CenterX)) / range);
    DeltaPosY = int32_t((int64_t(JoyInfo.y) - int64_t(CenterY)) / range);
  } else {
    DeltaPosX = int32_t(int64_t(CenterX) / range);
    DeltaPosY = int32_t(int64_t(CenterY) / range);
  }
}

int32_t TJoystick::GetValue(int no) const {
  switch (no) {
    case 0: return CenterX;
    case 1: return CenterY;
    case 2: return DeltaPosX;
    case 3: return DeltaPosY;
    case 4: return DeltaNegX;
    case 5: return DeltaNegY;
    default: return 0;
  }
}

void TJoystick::SetValue(int no, int32_t value) {
  switch (no) {
    case 0: CenterX = value; break;
    case 1: CenterY = value; break;
    case 2: DeltaPosX = value; break;
    case 3: DeltaPosY = value; break;
    case 4: DeltaNegX = value; break;
    case 5: DeltaNegY = value; break;
    default: break;
  }
}

void TJoystick::Poll() {
  if (!Enabled || !FActive) return;
  if (!joy::CurrentSource().GetPos(JoyId, JoyInfo)) return;

  const bool repeat[4] = {RepeatButton1, RepeatButton2, RepeatButton3, RepeatButton4};
  const TButtonNotifyEvent* handler[4] = {&OnButton1, &OnButton2, &OnButton3, &OnButton4};
  for (int n = 0; n < 4; ++n) {
    const bool pushed = (JoyInfo.buttons >> n) & 1u;
    // A handler runs on every poll while its button repeats, otherwise only when the button
    // changes state.
    if ((repeat[n] || pushed != LastButton[n]) && *handler[n]) (*handler[n])(this, pushed);
    LastButton[n] = pushed;
  }

  const int64_t rawX = JoyInfo.x, rawY = JoyInfo.y;
  // Y is turned round so that up, a raw y below the centre, gives positive steps.
  const int64_t dx = rawX - CenterX, dy = int64_t(CenterY) - rawY;
  // The step size is chosen by side: with DeltaPosX 655 and centre 32768, a raw x of 65535 gives
  // 32767 / 655 = 50.
  int32_t X = int32_t(dx / NonZero(rawX >= CenterX ? DeltaPosX : DeltaNegX));
  int32_t Y = int32_t(dy / NonZero(rawY >= CenterY ? DeltaPosY : DeltaNegY));
  // The handler may rewrite X and Y, and the rewritten values are what the next poll compares
  // against.
  if ((RepeatPosition || X != LastJoyX || Y != LastJoyY) && OnJoyMove) OnJoyMove(this, X, Y);
  LastJoyX = X;
  LastJoyY = Y;
}
