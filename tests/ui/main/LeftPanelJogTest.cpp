// The jog buttons: their meaning by key orientation and options, the mouse jog's life with
// its lost releases and the stops for a release that cannot come, the space key, the
// refusals, and the reference question the heartbeat asks for the panel.
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

#include "app/SoftLimits.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "tests/ui/main/LeftPanelFixture.h"

namespace {
using qvtest::LeftPanelTest;
using qvtest::Stack;
using Calls = std::vector<std::string>;
using States = std::vector<int32_t>;
using LeftPanelJog = LeftPanelTest;

void Mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button) {
  const QPointF at(w->width() / 2.0, w->height() / 2.0);
  QMouseEvent e(type, at, w->mapToGlobal(at), button, type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

// Each row sets the key orientation TO, ZAXDIS and KORVANIT, then presses one button and stops it.
// The first number of the expected call is the axis (0 X, 1 Y, 2 Z, 3 the fourth) and the second
// is the direction (1 plus, 0 minus), or the quadrant for a diagonal. For example, X+ slow under
// TO 1 becomes "JogSlow 1 0", which is Y-. ZAXDIS 1 flips Z ("JogSlow 2 0"). TO 7 maps like TO 0,
// and the fourth axis never turns.
TEST_F(LeftPanelJog, ButtonMeaningByOrientationAndOptions) {
  struct Case {
    QPushButton* TQuorvex::*button;
    int32_t to, zaxdis, korvanit;
    const char* call;
  } const cases[] = {
      {&TQuorvex::BtnXPlusFast, 0, 0, 0, "JogFast 0 1"},     {&TQuorvex::BtnXMinusSlow, 0, 0, 0, "JogSlow 0 0"},
      {&TQuorvex::BtnYPlusSlow, 0, 0, 0, "JogSlow 1 1"},     {&TQuorvex::BtnYMinusFast, 0, 0, 0, "JogFast 1 0"},
      {&TQuorvex::BtnXPYPFast, 0, 0, 0, "JogDiagonal 0 1"},  {&TQuorvex::BtnXMYMSlow, 0, 0, 0, "JogDiagonal 2 0"},
      {&TQuorvex::BtnZPlusSlow, 0, 0, 0, "JogSlow 2 1"},     {&TQuorvex::BtnZPlusSlow, 0, 1, 0, "JogSlow 2 0"},
      {&TQuorvex::BtnZMinusFast, 0, 1, 0, "JogFast 2 1"},    {&TQuorvex::Btn4PlusFast, 0, 0, 0, "JogFast 3 1"},
      {&TQuorvex::Btn4MinusSlow, 2, 1, 1, "JogSlow 3 0"},    {&TQuorvex::BtnZPlusFast, 3, 0, 1, "JogFast 2 1"},
      {&TQuorvex::BtnXPlusSlow, 1, 0, 0, "JogSlow 1 0"},     {&TQuorvex::BtnYPlusFast, 1, 0, 0, "JogFast 0 1"},
      {&TQuorvex::BtnXPYPSlow, 1, 0, 0, "JogDiagonal 3 0"},  {&TQuorvex::BtnXMYPFast, 1, 0, 0, "JogDiagonal 0 1"},
      {&TQuorvex::BtnXPlusFast, 2, 0, 0, "JogFast 0 0"},     {&TQuorvex::BtnYMinusSlow, 2, 0, 0, "JogSlow 1 1"},
      {&TQuorvex::BtnXPYMFast, 2, 0, 0, "JogDiagonal 1 1"},  {&TQuorvex::BtnXPlusSlow, 3, 0, 0, "JogSlow 1 1"},
      {&TQuorvex::BtnYPlusSlow, 3, 0, 0, "JogSlow 0 0"},     {&TQuorvex::BtnYPlusSlow, 3, 0, 1, "JogSlow 0 1"},
      {&TQuorvex::BtnYMinusFast, 3, 0, 1, "JogFast 0 0"},    {&TQuorvex::BtnXMYMSlow, 3, 0, 0, "JogDiagonal 3 0"},
      {&TQuorvex::BtnXPlusFast, 7, 0, 0, "JogFast 0 1"},     {&TQuorvex::BtnXPlusSlow, 1, 0, 1, "JogSlow 1 0"},
  };
  for (const Case& c : cases) {
    ParamTable[P::TO].value = c.to;
    ParamTable[P::ZAXDIS].value = c.zaxdis;
    ParamTable[P::KORVANIT].value = c.korvanit;
    QPushButton* b = W().*c.button;
    // Each press is paired with its ManStoppen, so the next row starts with nothing held; a press
    // made while another is marked held would only stop.
    W().BtnXPlusFastMouseActivate(b, Qt::LeftButton);
    W().ManStoppen(b);
    // Take hands over the calls recorded since the last Take, so each row sees exactly its own jog
    // and stop.
    EXPECT_EQ(side.Take(), (Calls{c.call, "StopMan"}))
        << b->objectName().toStdString() << " TO " << c.to << " ZAXDIS " << c.zaxdis << " KORVANIT " << c.korvanit;
  }
}

// The press goes through the button's real event path. It marks the button held and active and
// sends the jog at once; the release sends StopMan and clears both marks.
TEST_F(LeftPanelJog, MouseJogFromPressToReleaseThroughTheButtonsEvents) {
  QPushButton* b = W().BtnXPlusSlow;
  Mouse(b, QEvent::MouseButtonPress, Qt::LeftButton);
  EXPECT_EQ(W().JogButtonHeld, 1);
  EXPECT_EQ(W().ActiveJogButton, b);
  Mouse(b, QEvent::MouseButtonRelease, Qt::LeftButton);
  EXPECT_EQ(side.Take(), (Calls{"JogSlow 0 1", "StopMan"}));
  EXPECT_EQ(W().JogButtonHeld, 0);
  EXPECT_EQ(W().ActiveJogButton, nullptr);
  EXPECT_TRUE(protocol.Has("MouseOnActivate Fahren"));
  EXPECT_TRUE(protocol.Has("Fahren - BtnXPlusSlow"));
  EXPECT_TRUE(protocol.Has("ManStoppen - BtnXPlusSlow"));
  // A second release sends nothing.
  Mouse(b, QEvent::MouseButtonRelease, Qt::LeftButton);
  // The first release already cleared the held mark and the active button, so a repeated release
  // finds nothing to stop.
  EXPECT_TRUE(side.Take().empty());
}

TEST_F(LeftPanelJog, LostReleasesAndLeaving) {
  // A press while the last one is still marked held only stops.
  W().BtnXPlusFastMouseActivate(W().BtnXPlusFast, Qt::LeftButton);
  // The first press is still marked held, so the press on Y+ fast sends only StopMan and no jog of
  // its own. The expected calls are X's jog followed by that stop.
  W().BtnXPlusFastMouseActivate(W().BtnYPlusFast, Qt::LeftButton);
  EXPECT_EQ(side.Take(), (Calls{"JogFast 0 1", "StopMan"}));
  EXPECT_TRUE(protocol.Has("MouseOnActivate Stoppen"));
  EXPECT_EQ(W().JogButtonHeld, 0);
  // The right button jogs nothing but holds the button until the mouse leaves it.
  W().BtnXPlusFastMouseActivate(W().BtnYPlusFast, Qt::RightButton);
  EXPECT_TRUE(protocol.Has("Fahren - !mbLeft"));
  EXPECT_EQ(W().JogButtonHeld, 1);
  W().tasetMouseLeave(W().BtnYPlusFast);
  EXPECT_EQ(side.Take(), (Calls{"StopMan"}));
  EXPECT_TRUE(protocol.Has("MouseLeave - BtnYPlusFast LeaveFrom - BtnYPlusFast"));
  // Leaving another control clears the mark but leaves the jog to its own button.
  W().BtnXPlusFastMouseActivate(W().BtnZPlusSlow, Qt::LeftButton);
  // Leaving Z- while Z+ jogs clears only the held mark. No StopMan is sent and ActiveJogButton
  // still points at Z+.
  W().tasetMouseLeave(W().BtnZMinusSlow);
  EXPECT_EQ(side.Take(), (Calls{"JogSlow 2 1"}));
  EXPECT_EQ(W().JogButtonHeld, 0);
  EXPECT_EQ(W().ActiveJogButton, W().BtnZPlusSlow);
}

// Each event stands for a release that will never arrive: focus leaving the button, the window
// deactivating, or a modal box blocking it. Each one must send StopMan and clear both marks.
TEST_F(LeftPanelJog, AHeldJogStopsWhenItsReleaseCannotCome) {
  struct Case {
    const char* what;
    std::function<void(TQuorvex&)> happen;
  } const cases[] = {
      {"focus lost",
       [](TQuorvex& w) {
         QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
         QCoreApplication::sendEvent(w.BtnYMinusSlow, &e);
       }},
      {"window deactivated",
       [](TQuorvex& w) {
         QEvent e(QEvent::WindowDeactivate);
         QCoreApplication::sendEvent(&w, &e);
       }},
      {"modal box",
       [](TQuorvex& w) {
         QEvent e(QEvent::WindowBlocked);
         QCoreApplication::sendEvent(&w, &e);
       }},
  };
  for (const Case& c : cases) {
    W().BtnXPlusFastMouseActivate(W().BtnYMinusSlow, Qt::LeftButton);
    c.happen(W());
    EXPECT_EQ(side.Take(), (Calls{"JogSlow 1 0", "StopMan"})) << c.what;
    EXPECT_EQ(W().JogButtonHeld, 0) << c.what;
    EXPECT_EQ(W().ActiveJogButton, nullptr) << c.what;
    // The active button is already null, so a late ManStoppen after the forced stop sends nothing
    // a second time.
    W().ManStoppen(W().BtnYMinusSlow);
    EXPECT_TRUE(side.Take().empty()) << c.what;
  }
  // Nothing held: nothing to stop.
  QEvent e(QEvent::WindowDeactivate);
  // With nothing held, a deactivation must not send a stray StopMan.
  QCoreApplication::sendEvent(&W(), &e);
  EXPECT_TRUE(side.Take().empty());
}

// ZAXDIS 1 flips Z, so a space press on Z+ slow sends "JogSlow 2 0", and the key release sends the
// stop.
TEST_F(LeftPanelJog, SpaceKeyJogsStraightButtonsOnly) {
  ParamTable[P::ZAXDIS].value = 1;
  ParamTable[P::TO].value = 3;
  ParamTable[P::KORVANIT].value = 1;
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
  QCoreApplication::sendEvent(W().BtnZPlusSlow, &down);
  QCoreApplication::sendEvent(W().BtnZPlusSlow, &up);
  EXPECT_EQ(side.Take(), (Calls{"JogSlow 2 0", "StopMan"}));
  // The variant does not reach the key: Y+ in orientation 3 is X-.
  W().BtnYPlusSlowKeyDown(W().BtnYPlusSlow, 32);
  EXPECT_EQ(side.Take(), (Calls{"JogSlow 0 0"}));
  W().PanelMoveActive = 1;
  W().BtnYPlusSlowKeyUp();
  EXPECT_EQ(W().PanelMoveActive, 0);
  EXPECT_EQ(side.Take(), (Calls{"StopMan"}));
  // The diagonal and fourth-axis buttons set KeyJogActive but send no jog, yet each key release
  // still sends a StopMan.
  for (QPushButton* b : {W().BtnXPYPFast, W().Btn4PlusSlow}) {
    W().BtnYPlusSlowKeyDown(b, 32);
    EXPECT_EQ(W().KeyJogActive, 1);
    W().BtnYPlusSlowKeyUp();
  }
  EXPECT_EQ(side.Take(), (Calls{"StopMan", "StopMan"}));
  // Any key code other than 32 leaves KeyJogActive at 0, so the key release that follows sends
  // nothing.
  W().BtnYPlusSlowKeyDown(W().BtnXPlusSlow, 13);
  EXPECT_EQ(W().KeyJogActive, 0);
  W().BtnYPlusSlowKeyUp();
  EXPECT_TRUE(side.Take().empty());
}

TEST_F(LeftPanelJog, NoJogUnreferencedOnlineOrDuringTheEmergencyStop) {
  // Unreferenced and online, both the press and the stop clear ReferenceAsked and reach the side
  // panel with nothing.
  MachineHomed = 0;
  W().ReferenceAsked = 1;
  W().BtnXPlusFastMouseActivate(W().BtnXPlusSlow, Qt::LeftButton);
  EXPECT_EQ(W().ReferenceAsked, 0);
  W().ReferenceAsked = 1;
  W().ManStoppen(W().BtnXPlusSlow);
  EXPECT_EQ(W().ReferenceAsked, 0);
  EXPECT_TRUE(side.Take().empty());
  // The refused press still counts as held: the next press only stops. Offline the panel
  // jogs without homing.
  ControllerOffline = 1;
  // First pass: the press only stops, because the refused press above still counts as held, and
  // the ManStoppen after it sends nothing. Second pass: offline, the press jogs and its stop sends
  // StopMan.
  for (int press = 0; press < 2; ++press) {
    W().BtnXPlusFastMouseActivate(W().BtnXPlusSlow, Qt::LeftButton);
    W().ManStoppen(W().BtnXPlusSlow);
  }
  EXPECT_EQ(side.Take(), (Calls{"StopMan", "JogSlow 0 1", "StopMan"}));
  ControllerOffline = 0;
  MachineHomed = 1;
  MachineLocked = 1;
  W().BtnXPlusFastMouseActivate(W().BtnXPlusSlow, Qt::LeftButton);
  // With the machine locked, the press raises error 214 instead of jogging.
  EXPECT_EQ(errors, (States{214}));
  MachineLocked = MachineStopLatched = 0;
  MachineHomed = 1;  // the error display takes the reference away
  W().ManStoppen(W().BtnXPlusSlow);
  // The locked press was refused, but its stop still sends StopMan.
  EXPECT_EQ(side.Take(), (Calls{"StopMan"}));
}

TEST_F(LeftPanelJog, StopPictureStopsEveryPanelMove) {
  W().PanelMoveActive = 1;
  // The stop picture sends StopManBtn, not StopMan, and clears PanelMoveActive.
  W().ImageManuellStop->Click();
  EXPECT_EQ(W().PanelMoveActive, 0);
  EXPECT_EQ(side.Take(), (Calls{"StopManBtn"}));
}

// The columns are the pending error, homed, offline, HomingAvailable, guard open,
// RehomingPossible, the first answer, the expected result, the side-panel state stack and the
// kinds of question asked. For example, the "No" row returns false, pushes state 5 and asks one
// question of kind 3. If it was never homed, a second question of kind 35 is asked as well.
TEST_F(LeftPanelJog, ReferenceQuestionAnswersAndResults) {
  struct Case {
    const char* what;
    int32_t errorNo;
    uint8_t homed, offline;
    int32_t switches;
    uint8_t guard, rehoming;
    int answer;
    bool result;
    States stack;
    std::vector<int32_t> kinds;
  } const cases[] = {
      {"error pending", 5, 0, 0, 1, 0, 1, 0, true, {0}, {}},
      {"referenced", 0, 1, 0, 1, 0, 1, 0, false, {0}, {}},
      {"offline", 0, 0, 1, 1, 0, 1, 0, false, {0}, {}},
      {"no switches", 0, 0, 0, 0, 0, 1, 0, true, {0, 5}, {}},
      {"OK", 0, 0, 0, 1, 0, 1, QuestionOk, true, {0, 3}, {3}},
      {"OK, guard open", 0, 0, 0, 1, 1, 1, QuestionOk, true, {0}, {3}},
      {"No", 0, 0, 0, 1, 0, 1, QuestionNo, false, {0, 5}, {3}},
      {"No, never homed", 0, 0, 0, 1, 0, 0, QuestionNo, false, {0, 5}, {3, 35}},
      {"Cancel", 0, 0, 0, 1, 0, 1, QuestionCancel, true, {0}, {3}},
  };
  ParamTable[P::MBC].value = 1;
  for (const Case& c : cases) {
    // The state, the recorded questions and the errors are reset every row, so each row's
    // expectations see only its own run.
    qvtest::BackToIdle();
    asked.clear();
    errors.clear();
    ControllerErrorNo = c.errorNo;
    MachineHomed = c.homed;
    ControllerOffline = c.offline;
    HomingAvailable = c.switches;
    GuardOpen = c.guard;
    RehomingPossible = c.rehoming;
    // These are seeded to values the call may change: soft limits and CommandOp change only with a
    // pushed 5, and the wheel count only on Cancel.
    SoftLimitsActive = 1;
    CommandOp = 0;
    HandwheelInput.WheelCount = 3;
    // The second answer, QuestionOk, serves the follow-up question of kind 35 in the "never homed"
    // row.
    answers = {c.answer, QuestionOk};
    EXPECT_EQ(W().AskReferenceRun(), c.result) << c.what;
    EXPECT_EQ(Stack(), c.stack) << c.what;
    EXPECT_EQ(Kinds(), c.kinds) << c.what;
    if (!c.kinds.empty()) {
      EXPECT_EQ(asked[0].handwheelMode, 1) << c.what;
    }
    // The question is asked in handwheel mode 1, but the mode must be back at 0 once the call
    // returns.
    EXPECT_EQ(W().HandwheelAnswerMode, 0) << c.what;
    // Only the "no switches", "No" and "No, never homed" rows push state 5, and only those turn
    // soft limits off and set CommandOp to 1.
    const bool reset = c.stack == States{0, 5};
    EXPECT_EQ(SoftLimitsActive, reset ? 0 : 1) << c.what;
    if (reset) {
      EXPECT_EQ(CommandOp, 1) << c.what;
    }
    // Only the guard-open row reports error 12, even though its OK answer returns true.
    EXPECT_EQ(errors, c.guard ? States{12} : States{}) << c.what;
    EXPECT_EQ(HandwheelInput.WheelCount, c.answer == QuestionCancel ? 0 : 3) << c.what;
  }
  EXPECT_TRUE(protocol.Has("No reference switches"));
  EXPECT_TRUE(protocol.Has("Reject reference move"));
}

}  // namespace
