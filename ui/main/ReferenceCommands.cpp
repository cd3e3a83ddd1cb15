// Homing, the position check, manual mode and joystick jogging from the main window.
#include <QFrame>
#include <QPushButton>
#include <QTimer>

#include "app/ErrorDisplay.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/QuestionBox.h"
#include "app/SoftLimits.h"
#include "components/Image.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "manual/HandwheelInput.h"
#include "manual/JoystickInput.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"
#include "operations/Homing.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/aux/CameraForm2.h"
#include "ui/main/MainKeyState.h"
#include "ui/main/MoveConfirmation.h"
#include "ui/main/Quorvex.h"
#include "ui/main/ReferenceQuestion.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/SplitView.h"

namespace {
// Returns the current value of parameter p from ParamTable.
int32_t Prm(int p) { return ParamTable[p].value; }
}  // namespace

void TQuorvex::Referenz1Click(QObject* sender) {
  if (AxesMoving) return;
  if (pZuletztGeoeffnet) pZuletztGeoeffnet->hide();
  // Only the toolbar pictures ask for move confirmation; the menu and shortcut paths skip it.
  if ((sender == RefBtn || sender == RefBtnEnabled) && !ConfirmToolbarMove(this, 1, 98)) return;
  if (EmergencyStopActive()) {
    ShowError(214);
    return;
  }
  // Key 119 marks the F8 route in the protocol. It is consumed here, so a later menu call logs as
  // the menu route.
  if (LastShortCutKey == 119) {
    LastShortCutKey = 0;
    ProtocolLine("Referenzfahrt F8");
  } else {
    ProtocolLine("Referenzfahrt Menu/Speedbutton");
  }
  // The guard check follows the protocol line, so a refused attempt is still logged.
  if (GuardOpen) {
    ShowError(12);
    return;
  }
  ZustandOp(PUSH, ZsHoming);
}

void TQuorvex::rehomingClick() {
  if (GuardOpen) {
    ShowError(12);
    return;
  }
  // RehomingRun is set only when the machine is already homed.
  RehomingRun = MachineHomed ? 1 : 0;
  ZustandOp(PUSH, ZsHoming);
}

void TQuorvex::Manuell1Click() {
  if (AxesMoving) return;
  if (pZuletztGeoeffnet) pZuletztGeoeffnet->hide();
  const int32_t keypad = Prm(P::USBKEYPAD);
  // The handwheel answer mode is reset only for keypad types 3 and 5, and only while no camera
  // form is visible.
  if (!(FCameraForm2 && FCameraForm2->isVisible()) && (keypad == 3 || keypad == 5)) HandwheelAnswerMode = 0;
  if (LeftPanelShown) bLeftManuellClick();
  if (MachineHomed || ControllerOffline) {
    ZustandOp(PUSH, ZsManual);
    return;
  }
  // Without reference switches, soft limits are switched off. The command state is pushed above
  // manual mode with CommandOp 1.
  if (!HomingAvailable) {
    ProtocolLine("No reference switches");
    SoftLimitsActive = 0;
    ZustandOp(PUSH, ZsManual);
    CommandOp = 1;
    ZustandOp(PUSH, ZsCommand);
    return;
  }
  // The question state stays pushed only for the dialog's duration and is popped before the answer
  // is acted on.
  ZustandOp(PUSH, ZsQuestion);
  const int32_t answer = AskReferenceQuestion(*this);
  ZustandOp(POP, 0);
  if (answer == QuestionOk) {
    if (GuardOpen) {
      ShowError(12);
    } else {
      // Manual mode is pushed beneath homing, so homing is on top of the stack.
      ZustandOp(PUSH, ZsManual);
      ZustandOp(PUSH, ZsHoming);
    }
  } else if (answer == QuestionNo) {
    ProtocolLine("Reject reference move");
    SoftLimitsActive = 0;
    if (!RehomingPossible && Prm(P::MBC)) WarnUnreferenced();
    ZustandOp(PUSH, ZsManual);
    CommandOp = 1;
    ZustandOp(PUSH, ZsCommand);
    if (TouchUiActive && FNewQuorvex && FNewQuorvex->svManuell && FNewQuorvex->svManuell->Opened())
      FNewQuorvex->svManuell->raise();
  } else {
    // No half-opened manual mode may remain.
    ProtocolLine("ManuellTimer false");
    // For cancel, the manual timer stops and the touch view closes. The handwheel counters are
    // zeroed so no queued movement is left over.
    if (ManuellPanel && ManuellPanel->Timer1) ManuellPanel->Timer1->stop();
    if (TouchUiActive && FNewQuorvex && FNewQuorvex->svManuell) FNewQuorvex->svManuell->SetOpened(false);
    HandwheelInput.WheelCount = HandwheelInput.FeedCount = HandwheelInput.SpindleCount = 0;
  }
  // These flags are cleared after every answer, including cancel.
  ClearHandwheelAnswerFlags();
}

void TQuorvex::joystickbtnClick() {
  if (EmergencyStopActive()) {
    ShowError(214);
    return;
  }
  if (MachineHomed || ControllerOffline) {
    ZustandOp(PUSH, ZsJoystickDrive);
    return;
  }
  if (!HomingAvailable) {
    ProtocolLine("No reference switches");
    ZustandOp(PUSH, ZsJoystickDrive);
    CommandOp = 1;
    ZustandOp(PUSH, ZsCommand);
    return;
  }
  auto* box = new TFrage(this);
  Frage = box;
  ZustandOp(PUSH, ZsQuestion);
  // With FORCEHOM set, B2Frage is disabled before the question is asked.
  if (Prm(P::FORCEHOM)) box->B2Frage->setEnabled(false);
  const int32_t answer = box->Ask(3);
  ZustandOp(POP, 0);
  if (answer == QuestionOk) {
    ZustandOp(PUSH, ZsJoystickDrive);
    ZustandOp(PUSH, ZsHoming);
  } else if (answer == QuestionNo) {
    ProtocolLine("Reject reference move");
    if (!RehomingPossible && Prm(P::MBC)) WarnUnreferenced();
    ZustandOp(PUSH, ZsJoystickDrive);
    CommandOp = 1;
    ZustandOp(PUSH, ZsCommand);
  }
  delete box;
  Frage = nullptr;
}

void TQuorvex::joycal1Click() { ZustandOp(PUSH, ZsJoystickCalibration); }

// With the 3D mouse (JSTCK 4) the mouse owns these values.
void TQuorvex::JoystickButton1(bool pushed) {
  if (Prm(P::JSTCK) != 4) StickButton1Down = pushed ? 1 : 0;
}

void TQuorvex::JoystickButton2(bool pushed) {
  if (Prm(P::JSTCK) != 4) StickButton2Down = pushed ? 1 : 0;
}

void TQuorvex::JoystickJoyMove(int32_t x, int32_t y) {
  if (Prm(P::JSTCK) == 4) return;
  SpaceMouseMotion[0] = x;
  SpaceMouseMotion[1] = y;
}
