// Zero and park moves, the collet, the tool selection, digitizing, teach-in, the test and
// service functions, the laser tests and the display of a pending controller error.
#include <QCheckBox>
#include <QFrame>
#include <QPushButton>

#include "app/ErrorDisplay.h"
#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/QuestionBox.h"
#include "app/SoftLimits.h"
#include "app/WorkOffsets.h"
#include "components/Image.h"
#include "components/SpeedButton.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "manual/ManualMove.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"
#include "operations/PosMove.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/aux/FormLaserSchneidTest.h"
#include "ui/aux/FormLaserTest.h"
#include "ui/aux/ServiceFunctions.h"
#include "ui/aux/Werkwaehlenform.h"
#include "ui/main/MoveConfirmation.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"

namespace {
// This reads the parameter's current value field, not its edit value.
int32_t Prm(int p) { return ParamTable[p].value; }

// The reference question of the machine commands; the box's No is disabled under FORCEHOM
// where the command asks for it.
int32_t AskReferenceQuestion(QWidget* owner, bool forceDisablesNo) {
  // The box is published in the global Frage, and ZsQuestion is pushed for as long as the modal
  // Ask runs. Both are undone before the box is deleted, so no caller finds a stale pointer or a
  // leftover question state.
  auto* box = new TFrage(owner);
  Frage = box;
  ZustandOp(PUSH, ZsQuestion);
  // The No button is disabled only when the caller asks for it and FORCEHOM is nonzero. The laser
  // tests pass false, so the operator can always refuse there.
  if (forceDisablesNo && Prm(P::FORCEHOM)) box->B2Frage->setEnabled(false);
  const int32_t answer = box->Ask(3);
  ZustandOp(POP, 0);
  delete box;
  Frage = nullptr;
  return answer;
}

// The zero-move kind of a touch-window sender; 0 for a sender that is none of them.
int32_t TouchZeroKind(const QObject* sender) {
  // The kind is chosen by object name. For example, "bFahrenY" gives 3, which NullpunktXY1Click
  // then stores as PosMoveKind. A null sender or an unknown name gives 0.
  if (!sender) return 0;
  const QString name = sender->objectName();
  if (name == "sbNullFahren" || name == "sbNullFahrenEnabled") return 1;
  if (name == "bFahrenX") return 2;
  if (name == "bFahrenY") return 3;
  if (name == "bFahrenZ") return 4;
  if (name == "bFahren4") return 9;
  return 0;
}

const char* TouchZeroLine(int32_t kind) {
  switch (kind) {
    case 2: return "Nullpunkt-X Button";
    case 3: return "Nullpunkt-Y Button";
    case 4: return "Nullpunkt-Z Button";
    case 9: return "Nullpunkt-4 Button";
    // Kind 1, and any kind not listed, is logged as the XY button.
    default: return "Nullpunkt-XY Button";
  }
}

void PushSpecialFunction(int32_t selector) {
  // The selector is set before the push so that the special-function state can read it once it
  // runs.
  SpecialFunctionSelector = selector;
  ZustandOp(PUSH, ZsSpecialFunctions);
}
}  // namespace

void TQuorvex::NullpunktXY1Click(QObject* sender) {
  if (AxesMoving) return;
  if (GuardOpen) {
    ShowError(12);
    return;
  }
  // Outside the touch UI the kind is always 1. Inside it, an unknown sender gives 0, which logs
  // nothing and leaves PosMoveKind unchanged.
  const int32_t touchKind = TouchUiActive ? TouchZeroKind(sender) : 1;
  if (!TouchUiActive) {
    ProtocolLine("Nullpunkt-XY Button");
  } else {
    if (touchKind) ProtocolLine(TouchZeroLine(touchKind));
    // The orbit mode ends with its own button once the preview's modes have it.
    if (OrbitMode) {
      OrbitMode = 0;
      OrbitWasOn = 1;
    }
  }
  // The multiple-zero button stays disabled during the move. In the unhomed branch it is enabled
  // again only when the reference question is declined.
  if (bMultipleZero) bMultipleZero->setEnabled(false);
  if (!MachineHomed && HomingAvailable == 1) {
    if (AskReferenceQuestion(this, true) == QuestionOk) {
      if (touchKind) PosMoveKind = touchKind;
      // Homing is pushed after the position move, so it sits above it on the state stack.
      ZustandOp(PUSH, ZsPosMove);
      ZustandOp(PUSH, ZsHoming);
    } else if (bMultipleZero) {
      bMultipleZero->setEnabled(true);
    }
    return;
  }
  // With multiple zero points, the active work offset is applied again and the UX/UY/UZ values are
  // copied into the active zero before the move.
  if (Prm(P::USEMULTIPLE0)) {
    ActivateWorkOffset(ActiveWorkOffset);
    ActiveZeroX = Prm(P::UX);
    ActiveZeroY = Prm(P::UY);
    ActiveZeroZ = Prm(P::UZ);
  }
  // RAVENTO overrides any sender kind with kind 8.
  if (Prm(P::RAVENTO))
    PosMoveKind = 8;
  else if (touchKind)
    PosMoveKind = touchKind;
  ZustandOp(PUSH, ZsPosMove);
}

void TQuorvex::sbNullFahrenClick(QObject* sender) {
  if (pZuletztGeoeffnet) pZuletztGeoeffnet->hide();
  // Only the two toolbar pictures must pass the confirmation. A menu item or any other sender goes
  // straight to the zero move.
  if ((sender == sbNullFahren || sender == sbNullFahrenEnabled) && !ConfirmToolbarMove(this, 3, 31)) return;
  NullpunktXY1Click(sender);
}

void TQuorvex::Parken1Click() {
  if (AxesMoving) return;
  ProtocolLine("Parken Button");
  if (GuardOpen) {
    ShowError(12);
    return;
  }
  if (bMultipleZero) bMultipleZero->setEnabled(false);
  // When homing is not available (HomingAvailable other than 1), the park move runs even on a
  // machine that has not been referenced.
  if (MachineHomed || HomingAvailable != 1) {
    PosMoveKind = 5;
    ZustandOp(PUSH, ZsPosMove);
    return;
  }
  if (AskReferenceQuestion(this, true) == QuestionOk) {
    PosMoveKind = 5;
    ZustandOp(PUSH, ZsPosMove);
    ZustandOp(PUSH, ZsHoming);
  } else if (bMultipleZero) {
    bMultipleZero->setEnabled(true);
  }
}

void TQuorvex::sbParkPositionClick(QObject* sender) {
  if (pZuletztGeoeffnet) pZuletztGeoeffnet->hide();
  if ((sender == sbParkPosition || sender == sbParkPositionEnabled) && !ConfirmToolbarMove(this, 6, 15)) return;
  Parken1Click();
}

void TQuorvex::SpannzangebtnClick() {
  if (pZuletztGeoeffnet) pZuletztGeoeffnet->hide();
  // While the spindle runs, the collet command only shows question 32 and does nothing else.
  if (SpindleOn) {
    AskOwnQuestion(this, 32);
    return;
  }
  const int32_t state = ZustandOp(REQUEST, 0);
  // The collet is switched only while online and in the idle or job-loaded state; otherwise the
  // click is dropped without a message.
  if (ControllerOffline || (state != ZsIdle && state != ZsJobLoaded)) return;
  ProtocolLine("Set molette output");
  // Opening the collet drops the tool: only that asks first.
  if (ColletState == 1 && AskOwnQuestion(this, 2) != QuestionOk) return;
  // CommandOp is set before ZsCommand is pushed so that the command state knows which command to
  // send.
  CommandOp = 30;
  ZustandOp(PUSH, ZsCommand);
}

void TQuorvex::werkwaehlenbtnClick() {
  if (pZuletztGeoeffnet) pZuletztGeoeffnet->hide();
  if (EmergencyStopActive()) {
    ShowError(214);
    return;
  }
  auto* dialog = new Twerkwaehlenform(this);
  // The dialog is shown modally and deleted once it closes, so each click opens a fresh one.
  ShowModalForm(dialog);
  delete dialog;
}

void TQuorvex::flaecheClick() {
  if (MachineHomed || HomingAvailable != 1) {
    ZustandOp(PUSH, ZsDigitize);
    return;
  }
  if (AskReferenceQuestion(this, true) == QuestionOk) {
    ZustandOp(PUSH, ZsDigitize);
    ZustandOp(PUSH, ZsHoming);
  } else if (TouchUiActive && FNewQuorvex) {
    FNewQuorvex->DigitizeRefused = 1;
  }
}

void TQuorvex::teachinClick() {
  if (MachineHomed || HomingAvailable != 1) {
    ZustandOp(PUSH, ZsTeachIn);
    return;
  }
  if (AskReferenceQuestion(this, true) == QuestionOk) {
    ZustandOp(PUSH, ZsTeachIn);
    ZustandOp(PUSH, ZsHoming);
  }
}

void TQuorvex::Steuerung1Click() { PushSpecialFunction(1); }

void TQuorvex::SIGNALTEST1Click() {
  // Both output boxes are cleared before the signal test starts. This fires their toggled handlers
  // if they were checked.
  if (SpindelSignal) SpindelSignal->setChecked(false);
  if (KuehlerSignal) KuehlerSignal->setChecked(false);
  PushSpecialFunction(2);
}

void TQuorvex::Motortest1Click() {
  if (EmergencyStopActive()) {
    ShowError(214);
    return;
  }
  if (GuardOpen) {
    ShowError(12);
    return;
  }
  PushSpecialFunction(3);
}

void TQuorvex::SpindelWarmlaufClick() {
  if (EmergencyStopActive()) {
    ShowError(214);
    return;
  }
  PushSpecialFunction(22);
}

namespace {
// The laser tests home first on an unreferenced machine; the operator starts the test again
// afterwards.
template <class TestWindow>
void OpenLaserTest(TQuorvex& w) {
  // When the machine is homed or the controller is offline, LaserTestOpened is set and the test
  // window opens at once.
  if (MachineHomed || ControllerOffline) {
    w.LaserTestOpened = 1;
    auto* window = new TestWindow(&w);
    ShowModalForm(window);
    delete window;
    return;
  }
  const int32_t answer = AskReferenceQuestion(&w, false);
  // On Ok only homing is pushed; the test window does not open, so the operator starts the test
  // again afterwards.
  if (answer == QuestionOk) {
    if (GuardOpen)
      ShowError(12);
    else
      ZustandOp(PUSH, ZsHoming);
  } else if (answer == QuestionNo) {
    // Refusing turns off the soft limits. An answer that is neither Ok nor No changes nothing.
    ProtocolLine("Reject reference move");
    SoftLimitsActive = 0;
  }
}
}  // namespace

void TQuorvex::Lasertest1Click() { OpenLaserTest<TFormLaserTest>(*this); }

void TQuorvex::Laserschneidtest1Click() { OpenLaserTest<TFormLaserSchneidTest>(*this); }

// The controller's errors of 400 and above wait until no box is open: a lost controller
// (402) while online goes offline, any other is shown.
void TQuorvex::ShowPendingControllerError() {
  // While a box is open the error number is kept for a later call. Numbers below 400 are never
  // handled here.
  if (BoxFormExists || ControllerErrorNo < 400) return;
  // Error 402 while the controller is already offline is shown like any other error.
  if (ControllerErrorNo == 402 && !ControllerOffline)
    GoOffline();
  else
    ShowError(ControllerErrorNo);
  // The number is cleared after handling, so each error is shown or acted on only once.
  ControllerErrorNo = 0;
}
