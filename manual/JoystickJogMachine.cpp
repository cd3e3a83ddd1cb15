// The frame of joystick jogging: the step dispatch with the error handling after every step,
// the watchdog, the start, the stop request and the end.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <limits>

#include "app/ErrorDisplay.h"
#include "app/LanguageTexts.h"
#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "manual/JoystickInput.h"
#include "manual/JoystickJogSteps.h"
#include "manual/ManualMove.h"
#include "operations/CommandSequencer.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "manual/ManJoyPanel.h"
#include "ui/touch/FNewQuorvex.h"

int32_t ManjoyZustand = 0;
StickJogState StickJog;

namespace {

bool LimitSwitchError(int32_t n) { return (n >= 32 && n <= 39) || n == 62; }

// Limit switches end the mode at once and cost the reference; other errors are only shown.
void HandleControllerError() {
  const int32_t n = ControllerErrorNo;
  // A step that ended the mode leaves a later error to whoever runs next.
  if (n == 0 || CurrentZustand != ZsJoystickDrive) return;
  if (LimitSwitchError(n)) {
    joyjog::Send("@S\r");
    ShowError(n + 200);
    joyjog::EndJog();
    MachineHomed = 0;
    ReferenceMonitorOn = 0;
    if (Quorvex && Quorvex->rehoming) Quorvex->rehoming->setEnabled(false);
    if (FNewQuorvex && FNewQuorvex->bPositionPruefen) FNewQuorvex->bPositionPruefen->setEnabled(false);
  } else {
    ShowError(n + 200);
  }
  ControllerErrorNo = 0;
}

bool dialogShowing = false;

}  // namespace

namespace joyjog {

void Send(const char* line) { TQuorvex::ControllerChannel.SendString(line); }
void Command(const char* line, int32_t next) {
  ReplyReceived = 0;
  Send(line);
  ManjoyZustand = next;
}
void Watchdog() { JoystickStepTimeout(Par(P::TOP)); }
void Restart() { JoystickStepTimeout(0); }
int32_t Par(int n) { return ParamTable[n].value; }

bool StickCentred() {
  const int32_t m = Par(P::JSMIN);
  return SpaceMouseMotion[0] >= -m && SpaceMouseMotion[0] <= m && SpaceMouseMotion[1] >= -m &&
         SpaceMouseMotion[1] <= m;
}

void ShowMoving(bool moving) {
  if (!ManJoyPanel) return;
  ManJoyPanel->stopbtn->setEnabled(moving);
  ManJoyPanel->endebtn->setEnabled(!moving);
}

void ShowText(int32_t section, int32_t id) {
  if (ManJoyPanel) ManJoyPanel->Label1->setText(QString::fromStdString(GetText(section, id)));
}

void ShowPosition(int32_t axis) {
  if (ManJoyPanel) ManJoyPanel->ShowJoyPosition(axis);
}

void FreeDialog() {
  if (!ManJoyPanel) return;
  if (dialogShowing) {
    // Its display is still on the stack: it is freed when that returns.
    ManJoyPanel->done(QDialog::Accepted);
    return;
  }
  delete ManJoyPanel;
}

void EndJog() {
  ManjoyZustand = 0;
  ZustandOp(POP, 0);
  FreeDialog();
}

void EntryStep() {
  const bool spaceMouse = Par(P::JSTCK) == 4;
  ProtocolLine(spaceMouse ? "Joystick move 3D" : "Joystick move");
  Restart();
  delete ManJoyPanel;
  ManJoyPanel = new TManJoyPanel(Quorvex);
  ManJoyPanel->ShowDeviceLayout();
  ReplyReceived = 0;
  HomingDoneReceived = 0;
  StickJog.DialogPending = 1;
  ShowMoving(false);
  StickJog.HoldUntilCentred = 0;
  if (spaceMouse) {
    for (int32_t a = 0; a < 4; ++a)
      if (StickJog.AxisBlocked[a]) {
        // Twice: the block stays, the new button's font follows it.
        ManJoyPanel->ToggleJoyAxis(a);
        ManJoyPanel->ToggleJoyAxis(a);
      }
    StickJog.LastDeflection.fill(0);
    ManjoyZustand = 101;
  } else {
    StickJog.LastDeflection.fill(-1);
    ManjoyZustand = ControllerOffline ? 30 : 1;
  }
}

}  // namespace joyjog

void JoystickJogStep() {
  const int32_t state = ManjoyZustand;
  if (state == 0)
    joyjog::EntryStep();
  else if (state >= 1 && state <= 27)
    joyjog::JoystickStateStep();
  else if (state >= 30 && state <= 35)
    joyjog::OfflineStep();
  else if (state >= 40 && state <= 44)
    joyjog::LeaveStep();
  else if (state >= 101 && state <= 118)
    joyjog::SpaceMouseStep();
  HandleControllerError();
}

void JoystickStepTimeout(int32_t t) {
  if (t <= 0 || StickJog.WatchedState != ManjoyZustand) {
    StickJog.WatchedState = ManjoyZustand;
    StickJog.WatchStart = Tick;
    return;
  }
  if (int64_t{Tick} - StickJog.WatchStart <= t) return;
  // The error display takes the program offline: what counts is how the time-out found it.
  const bool wasOffline = ControllerOffline != 0;
  ShowError(100);
  const int32_t state = ManjoyZustand;
  StickJog.WatchedState = -1;
  if (state >= 40 && state <= 44) {
    // Without answers the mode must still end; the dialog has closed already.
    ProtocolLine("Joystick move end");
    joyjog::EndJog();
  } else if (wasOffline) {
    ManjoyZustand = 30;
  } else {
    // The controller may still be driving an axis in direct mode: brake it.
    ManjoyZustand = 23;
  }
}

void ResetJoystickJog() {
  ManjoyZustand = 0;
  StickJog.WatchedState = -1;
  StickJog.DialogPending = 0;
  StickJog.HoldUntilCentred = 0;
  joyjog::FreeDialog();
}

void RequestJoystickStop() {
  if (ManjoyZustand < 23 || ManjoyZustand > 27) ManjoyZustand = 23;
  if (ControllerOffline) ManjoyZustand = 30;
}

void ShowJoystickDialog() {
  if (!ManJoyPanel || !StickJog.DialogPending || ControllerErrorNo != 0) return;
  StickJog.DialogPending = 0;
  TManJoyPanel* const dialog = ManJoyPanel;
  dialogShowing = true;
  ShowModalForm(dialog);
  dialogShowing = false;
  JoystickDialogEnded();
}

void JoystickDialogEnded() {
  if (ManjoyZustand != 0) {
    ManjoyZustand = 40;
    return;
  }
  // The machine ended while the dialog was on screen (a limit switch): nothing will free it
  // in the leave sequence.
  if (ManJoyPanel) ManJoyPanel->deleteLater();
  ManJoyPanel = nullptr;
}

int32_t JoystickSpeed(int32_t d, int32_t m, int32_t n, int32_t v) {
  const int64_t range = int64_t{n} - m;
  if (range <= 0) return 0;
  int64_t w = 0;
  if (d > m)
    w = (int64_t{d} - m) * v / range;
  else if (d < -m)
    w = (int64_t{d} + m) * v / range;
  return static_cast<int32_t>(std::clamp<int64_t>(w, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}
