// Homing, manual and joystick commands, the zero, park and collet commands, the special
// functions, the laser tests and the pending controller error.
#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

#include "app/SoftLimits.h"
#include "components/Image.h"
#include "components/SpeedButton.h"
#include "manual/JoystickInput.h"
#include "manual/ManualMove.h"
#include "operations/PosMove.h"
#include "tests/ui/main/CommandFixture.h"
#include "ui/aux/ServiceFunctions.h"
#include "ui/manual/ManuellPanel.h"

namespace {
using qvtest::CommandTest;
using qvtest::Stack;
using States = std::vector<int32_t>;

using MachineCommands = CommandTest;

// With MOVEBCONFIRM set, only the RefBtn pictures ask question 25. Cancel pushes nothing; OK
// pushes the homing state 3 above idle 0.
TEST_F(MachineCommands, ReferenceRunConfirmsOnlyForItsPictures) {
  ParamTable[P::MOVEBCONFIRM].value = 1;
  answers = {QuestionCancel};
  W().Referenz1Click(W().RefBtn);
  EXPECT_EQ(Kinds(), States{25});
  EXPECT_EQ(Stack(), States{0});
  answers = {QuestionOk};
  W().Referenz1Click(W().RefBtnEnabled);
  EXPECT_EQ(Stack(), (States{0, 3}));
  // The menu item and the F8 key never ask; the F8 line is written once.
  qvtest::BackToIdle();
  LastShortCutKey = 119;
  W().Referenz1->trigger();
  EXPECT_EQ(Stack(), (States{0, 3}));
  qvtest::BackToIdle();
  W().Referenz1Click();
  // Only the two picture clicks asked, so neither the menu trigger nor the plain call shows a
  // question.
  EXPECT_EQ(asked.size(), 2u);
  const auto lines = protocol.WithoutTraces();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Referenzfahrt F8"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Referenzfahrt Menu/Speedbutton"), 2);
  EXPECT_EQ(Stack(), (States{0, 3}));
}

// A locked machine refuses homing with 214, and an open guard refuses both homing and rehoming
// with 12. No state is pushed.
TEST_F(MachineCommands, ReferenceAndPositionCheckRefusals) {
  MachineLocked = 1;
  W().Referenz1Click();
  MachineLocked = MachineStopLatched = 0;  // the 214 shown latched the stop
  GuardOpen = 1;
  W().Referenz1Click();
  W().rehomingClick();
  EXPECT_EQ(errors, (States{214, 12, 12}));
  EXPECT_EQ(Stack(), States{0});
  GuardOpen = 0;
  // With the guard closed, rehoming pushes the homing state in both cases, but RehomingRun is set
  // only when the machine is already homed.
  for (uint8_t homed : {0, 1}) {
    qvtest::BackToIdle();
    MachineHomed = homed;
    W().rehomingClick();
    EXPECT_EQ(RehomingRun, homed);
    EXPECT_EQ(Stack(), (States{0, 3}));
  }
}

// Each row gives the homing state, whether homing is available, the answer given, and the expected
// stack and soft-limit flag.
TEST_F(MachineCommands, ManualModeByReferenceAnswer) {
  struct Case {
    const char* what;
    uint8_t homed;
    int32_t switches;
    int answer;
    States stack;
    int32_t softLimits;
  } cases[] = {
      {"referenced", 1, 1, 0, {0, 4}, 1},
      {"no switches", 0, 0, 0, {0, 4, 5}, 0},
      {"OK", 0, 1, QuestionOk, {0, 4, 3}, 1},
      {"No", 0, 1, QuestionNo, {0, 4, 5}, 0},
      {"Cancel", 0, 1, QuestionCancel, {0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qvtest::BackToIdle();
    asked.clear();
    MachineHomed = c.homed;
    HomingAvailable = c.switches;
    SoftLimitsActive = 1;
    // The panel timer is started and the wheel count set beforehand, so the later checks show what
    // each answer leaves behind.
    if (ManuellPanel && ManuellPanel->Timer1) ManuellPanel->Timer1->start();
    HandwheelInput.WheelCount = 5;
    if (c.answer) answers = {c.answer};
    W().Manuell1Click();
    EXPECT_EQ(Stack(), c.stack);
    EXPECT_EQ(SoftLimitsActive, c.softLimits);
    // When asked, the question is shown in handwheel mode. The answer mode must be reset to 0
    // afterwards.
    if (c.answer) EXPECT_EQ(asked.at(0).handwheelMode, 1);
    EXPECT_EQ(W().HandwheelAnswerMode, 0);
    // Cancel leaves no half-opened manual mode behind.
    if (ManuellPanel && ManuellPanel->Timer1) EXPECT_EQ(ManuellPanel->Timer1->isActive(), c.answer != QuestionCancel);
    EXPECT_EQ(HandwheelInput.WheelCount, c.answer == QuestionCancel ? 0 : 5);
  }
}

TEST_F(MachineCommands, JoystickCommandsAndEvents) {
  ParamTable[P::FORCEHOM].value = 1;
  answers = {QuestionOk};
  // With FORCEHOM set, the question's No is disabled. OK pushes joystick state 10 and then homing
  // 3 on top.
  W().joystickbtnClick();
  EXPECT_EQ(Stack(), (States{0, 10, 3}));
  EXPECT_FALSE(asked.at(0).noEnabled);
  W().joycal1Click();
  EXPECT_EQ(CurrentZustand, ZsJoystickCalibration);
  // With JSTCK 4, button and move events are ignored. With JSTCK 1, both buttons register and the
  // move's y (200) lands in SpaceMouseMotion[1].
  for (int kind : {1, 4}) {
    ParamTable[P::JSTCK].value = kind;
    StickButton1Down = StickButton2Down = 0;
    SpaceMouseMotion[0] = SpaceMouseMotion[1] = 7;
    W().JoystickButton1(true);
    W().JoystickButton2(true);
    W().JoystickJoyMove(100, 200);
    EXPECT_EQ(StickButton1Down + StickButton2Down, kind == 4 ? 0 : 2) << kind;
    EXPECT_EQ(SpaceMouseMotion[1], kind == 4 ? 7 : 200) << kind;
  }
}

// The zero move pushes state 6 with PosMoveKind 1, or 8 when RAVENTO is set on a homed machine.
// After OK the machine homes first and the kind is 1 regardless of RAVENTO.
TEST_F(MachineCommands, ZeroAndParkMovesByReferenceStateSenderAndVariant) {
  struct Case {
    const char* what;
    uint8_t homed;
    int32_t switches;
    int ravento;
    int answer;
    States stack;
    int32_t kind;
    bool multipleZeroEnabled;
  } cases[] = {
      {"referenced", 1, 1, 0, 0, {0, 6}, 1, false},
      {"referenced, customer variant", 1, 1, 1, 0, {0, 6}, 8, false},
      {"no switches: no question", 0, 0, 0, 0, {0, 6}, 1, false},
      {"OK homes first, the variant does not count", 0, 1, 1, QuestionOk, {0, 6, 3}, 1, false},
      {"refused", 0, 1, 0, QuestionNo, {0}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qvtest::BackToIdle();
    MachineHomed = c.homed;
    HomingAvailable = c.switches;
    ParamTable[P::RAVENTO].value = c.ravento;
    PosMoveKind = 0;
    W().bMultipleZero->setEnabled(true);
    if (c.answer) answers = {c.answer};
    W().NullpunktXY1Click(W().NullpunktXY1);
    EXPECT_EQ(Stack(), c.stack);
    EXPECT_EQ(PosMoveKind, c.kind);
    // The multiple-zero button is disabled by every accepted move and stays enabled only when the
    // move is refused.
    EXPECT_EQ(W().bMultipleZero->isEnabled(), c.multipleZeroEnabled);
  }
  // Park: the reference question with FORCEHOM's disabled No; kind 5.
  qvtest::BackToIdle();
  asked.clear();
  ParamTable[P::FORCEHOM].value = 1;
  answers = {QuestionCancel};
  // Cancel on the park question pushes nothing and leaves the multiple-zero button enabled.
  W().Parken1Click();
  EXPECT_FALSE(asked.at(0).noEnabled);
  EXPECT_EQ(Stack(), States{0});
  EXPECT_TRUE(W().bMultipleZero->isEnabled());
  MachineHomed = 1;
  // Once homed, park runs without a question as PosMoveKind 5.
  W().Parken1Click();
  EXPECT_EQ(PosMoveKind, 5);
  EXPECT_EQ(Stack(), (States{0, 6}));
}

TEST_F(MachineCommands, ToolbarZeroAndParkAskOnlyForTheirOwnPictures) {
  MachineHomed = 1;
  ParamTable[P::MOVEBCONFIRM].value = 1;
  answers = {QuestionNo, QuestionNo};
  // The toolbar's own pictures ask question 25 under MOVEBCONFIRM, and No refuses both.
  W().sbNullFahrenClick(W().sbNullFahren);
  W().sbParkPositionClick(W().sbParkPositionEnabled);
  EXPECT_EQ(Kinds(), (States{25, 25}));
  EXPECT_EQ(Stack(), States{0});
  // Another sender asks nothing.
  W().sbNullFahrenClick();
  EXPECT_EQ(PosMoveKind, 1);
  qvtest::BackToIdle();
  W().sbParkPositionClick();
  EXPECT_EQ(PosMoveKind, 5);
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(Stack(), (States{0, 6}));
  // An open guard refuses the toolbar zero move and the park menu command alike with 12.
  GuardOpen = 1;
  W().sbNullFahrenClick();
  W().Parken1Click();
  EXPECT_EQ(errors, (States{12, 12}));
}

// A running spindle only shows notice 32. An open collet switches at once (state 5, CommandOp 30).
// A closed collet asks question 2 and switches only on OK.
TEST_F(MachineCommands, ColletRules) {
  // The spindle runs: only the information.
  SpindleOn = 1;
  W().SpannzangebtnClick();
  EXPECT_EQ(Kinds(), States{32});
  EXPECT_EQ(Stack(), States{0});
  SpindleOn = 0;
  // Open: switched at once. Closed: only after the confirmation.
  W().SpannzangebtnClick();
  EXPECT_EQ(Stack(), (States{0, 5}));
  EXPECT_EQ(CommandOp, 30);
  qvtest::BackToIdle();
  ColletState = 1;
  answers = {QuestionNo, QuestionOk};
  W().SpannzangebtnClick();
  EXPECT_EQ(Stack(), States{0});
  W().SpannzangebtnClick();
  EXPECT_EQ(Stack(), (States{0, 5}));
  EXPECT_EQ(Kinds(), (States{32, 2, 2}));
  // Not while a job runs, nor offline.
  qvtest::BackToIdle();
  // Neither a running job nor offline mode may ask (asked stays at 3) or push a state.
  ZustandOp(PUSH, ZsJobRun);
  W().SpannzangebtnClick();
  ControllerOffline = 1;
  qvtest::BackToIdle();
  W().SpannzangebtnClick();
  EXPECT_EQ(asked.size(), 3u);
  EXPECT_EQ(Stack(), States{0});
}

// Each special function pushes state 8 and sets its selector. Motortest is refused by both stop
// and guard, SpindelWarmlauf only by stop, and each refusal shows one error.
TEST_F(MachineCommands, SpecialFunctionsSelectorsAndRefusals) {
  struct Case {
    void (TQuorvex::*command)();
    int32_t selector;
    bool refusedByStop, refusedByGuard;
  } cases[] = {{&TQuorvex::Steuerung1Click, 1, false, false},
               {&TQuorvex::SIGNALTEST1Click, 2, false, false},
               {&TQuorvex::Motortest1Click, 3, true, true},
               {&TQuorvex::SpindelWarmlaufClick, 22, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selector);
    for (int refusal = 0; refusal < 3; ++refusal) {
      qvtest::BackToIdle();
      errors.clear();
      SpecialFunctionSelector = 0;
      // The stop latch is cleared every round, because a shown stop error would otherwise stay
      // latched.
      MachineLocked = refusal == 1;
      MachineStopLatched = 0;
      GuardOpen = refusal == 2;
      (W().*c.command)();
      const bool refused = (refusal == 1 && c.refusedByStop) || (refusal == 2 && c.refusedByGuard);
      EXPECT_EQ(Stack(), refused ? States{0} : (States{0, 8})) << refusal;
      EXPECT_EQ(SpecialFunctionSelector, refused ? 0 : c.selector) << refusal;
      EXPECT_EQ(errors.size(), refused ? 1u : 0u) << refusal;
    }
  }
  W().SpindelSignal->setChecked(true);
  W().KuehlerSignal->setChecked(true);
  // The signal test clears both signal boxes.
  W().SIGNALTEST1Click();
  EXPECT_FALSE(W().SpindelSignal->isChecked());
  EXPECT_FALSE(W().KuehlerSignal->isChecked());
}

TEST_F(MachineCommands, DigitizeTeachInAndLaserTests) {
  // flaeche takes OK and homes first (15 then 3). teachin unhomed takes No and pushes nothing.
  // Once homed, it pushes 16 without a question.
  answers = {QuestionOk, QuestionNo};
  W().flaecheClick();
  EXPECT_EQ(Stack(), (States{0, 15, 3}));
  qvtest::BackToIdle();
  W().teachinClick();
  EXPECT_EQ(Stack(), States{0});
  MachineHomed = 1;
  W().teachinClick();
  EXPECT_EQ(Stack(), (States{0, 16}));
  // Referenced: the test window opens with its mark set (it takes the mark).
  qvtest::BackToIdle();
  W().Lasertest1Click();
  W().Laserschneidtest1Click();
  // Both laser windows open on a homed machine, each pushing state 8. LaserTestOpened is 0
  // afterwards.
  EXPECT_EQ(forms, (std::vector<std::string>{"FormLaserTest", "FormLaserSchneidTest"}));
  EXPECT_EQ(W().LaserTestOpened, 0);
  EXPECT_EQ(Stack(), (States{0, 8, 8})) << "each window runs its test in the special functions";
  qvtest::BackToIdle();
  // Unreferenced: OK only homes; No works on without soft limits.
  MachineHomed = 0;
  SoftLimitsActive = 1;
  asked.clear();
  answers = {QuestionOk, QuestionNo};
  // Unreferenced, OK makes the first window only home (state 3). No makes the second drop soft
  // limits and log the rejected homing. The form list still holds two names.
  W().Lasertest1Click();
  W().Laserschneidtest1Click();
  EXPECT_EQ(Stack(), (States{0, 3}));
  EXPECT_EQ(SoftLimitsActive, 0);
  EXPECT_EQ(forms.size(), 2u);
  EXPECT_TRUE(protocol.Has("Reject reference move"));
}

TEST_F(MachineCommands, PendingControllerErrorThresholdWaitAndLostLink) {
  // Error 399 is not shown and stays pending. 405 waits while a box form exists, and is shown and
  // cleared once none does.
  ControllerErrorNo = 399;
  W().ShowPendingControllerError();
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(ControllerErrorNo, 399);
  ControllerErrorNo = 405;
  BoxFormExists = 1;
  W().ShowPendingControllerError();
  EXPECT_EQ(ControllerErrorNo, 405);
  BoxFormExists = 0;
  W().ShowPendingControllerError();
  EXPECT_EQ(errors, States{405});
  EXPECT_EQ(ControllerErrorNo, 0);
  // The lost link takes an online program offline (with the offline notice, 100) instead of
  // showing 402; offline, 402 is shown.
  ControllerErrorNo = 402;
  W().ShowPendingControllerError();
  EXPECT_EQ(ControllerOffline, 1);
  EXPECT_EQ(errors, (States{405, 100}));
  ControllerErrorNo = 402;
  W().ShowPendingControllerError();
  EXPECT_EQ(errors, (States{405, 100, 402}));
}

}  // namespace
