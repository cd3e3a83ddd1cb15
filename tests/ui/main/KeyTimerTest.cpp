// The 50 ms dispatch of handwheel buttons and event codes by program state.
#include <QPushButton>

#include "app/SoftLimits.h"
#include "operations/PosMove.h"
#include "run/JobStartValues.h"
#include "settings/KeyFile.h"
#include "tests/ui/main/CommandFixture.h"
#include "ui/manual/ManualPageState.h"

namespace {
using qvtest::CommandTest;
using qvtest::Stack;
using States = std::vector<int32_t>;

class KeyTimer : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    // Each key name's code becomes its index plus one, so event code 3 is the code of
    // KeyCodeTable[2].
    for (int n = 0; n < kKeyNames; ++n) KeyCodeTable[n] = n + 1;  // the key files' defaults
    KeypadActive = 1;
    KeyAltDown = KeyShiftDown = 0;
    // The stack then starts from the loaded-job state, which reads 1 in the expectations.
    ZustandOp(REPLACE, ZsJobLoaded);
    W().pLeft->hide();
  }
  // One tick with the code queued.
  void Code(int32_t code) {
    // Queues the code and runs one 50 ms tick, which takes it from the queue.
    QueueEventCode(code);
    W().KeyTimerTimer();
  }
};

TEST_F(KeyTimer, EventCodesInTheIdleStates) {
  struct Case {
    const char* what;
    int32_t code;
    // Sets KeypadActive. Code 550 pushes its reference only in the keypad branch.
    bool keypadBranch;
    uint8_t homed;
    States stack;
  } cases[] = {
      {"start, not referenced: homing first", 3, true, 0, {1, 7, 3}},
      {"start, referenced", 3, true, 1, {1, 7}},
      {"reference", 27, true, 0, {1, 3}},
      {"park input", 549, true, 1, {1, 6}},
      {"reference input on the keypad", 550, true, 1, {1, 3}},
      {"reference input without SENSREF", 550, false, 1, {1}},
      {"controller start input", 552, false, 1, {1, 7}},
      {"single-step input", 558, true, 1, {1, 7}},
      {"collet", 63, true, 1, {1, 5}},
      {"manual set, not referenced", 5, true, 0, {1, 4, 3}},
      {"manual set, referenced", 5, true, 1, {1, 4}},
      {"an unknown code is dropped", 99, true, 1, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qvtest::BackToIdle();
    ZustandOp(REPLACE, ZsJobLoaded);
    ClearEventCodes();
    KeypadActive = c.keypadBranch;
    MachineHomed = c.homed;
    PosMoveKind = 0;
    // A marker value: 558 sets the flag to 1 and 552 sets it to 0, and other codes leave it.
    JobStartSingleStep = 7;
    Code(c.code);
    EXPECT_EQ(Stack(), c.stack);
    if (c.code == 549) EXPECT_EQ(PosMoveKind, 5);
    if (c.code == 558) EXPECT_EQ(JobStartSingleStep, 1);
    if (c.code == 552) EXPECT_EQ(JobStartSingleStep, 0);
    // The collet code sets CommandOp 30 and pushes 5.
    if (c.code == 63) EXPECT_EQ(CommandOp, 30);
  }
  // The referenced manual code is handed on to the manual mode it opens.
  EXPECT_FALSE(HasEventCode());
  qvtest::BackToIdle();
  Code(5);
  // The referenced manual code 5 is put back in the queue for the manual mode it opened.
  EXPECT_TRUE(HasEventCode());
  EXPECT_EQ(PopEventCode(), 5);
}

TEST_F(KeyTimer, ModifiersAndGuardRefusals) {
  MachineHomed = 1;
  Code(2);  // shift held
  EXPECT_EQ(KeyShiftDown, 1);
  // A start with shift held is another code: nothing starts.
  Code(3);
  EXPECT_EQ(Stack(), States{1});
  Code(2 + 128);
  EXPECT_EQ(KeyShiftDown, 0);
  GuardOpen = 1;
  Code(3);
  Code(27);
  Code(549);
  // With the hood open, start, reference and park are each refused with error 12.
  EXPECT_EQ(errors, (States{12, 12, 12}));
  EXPECT_EQ(Stack(), States{1});
}

TEST_F(KeyTimer, TheQuestionIsAnsweredByKeypadAndHandwheel) {
  struct Case {
    int32_t code;
    int keypad;
    int32_t answer;
  } cases[] = {{3, 3, QuestionOk}, {4, 3, QuestionNo}, {114, 4, QuestionOk}, {114, 3, QuestionCancel}};
  for (const Case& c : cases) {
    ParamTable[P::USBKEYPAD].value = c.keypad;
    // Runs inside the modal question: it queues the code and ticks the timer, and the form's
    // result is the answer.
    SetModalAnswerer([this, &c](QDialog* form) {
      QueueEventCode(c.code);
      W().KeyTimerTimer();
      return form->result();
    });
    // Code 3 answers OK and 4 answers No. Code 114 answers OK on kind 4 but Cancel on kind 3.
    EXPECT_EQ(AskOwnQuestion(&W(), 3), c.answer) << c.code;
  }
  // The handwheel: stop answers No for the manual entry and Cancel for a start.
  ParamTable[P::HANDRAD].value = 1;
  HandwheelInput.Present = 1;
  for (int mode : {1, 2}) {
    SetModalAnswerer([this, mode](QDialog* form) {
      W().HandwheelAnswerMode = mode;
      HandwheelInput.HRSTOPP = 1;
      W().KeyTimerTimer();
      return form->result();
    });
    // A handwheel stop answers No in mode 1 and Cancel in mode 2, and the stop flag is consumed
    // either way.
    EXPECT_EQ(AskOwnQuestion(&W(), 3), mode == 1 ? QuestionNo : QuestionCancel);
    EXPECT_EQ(HandwheelInput.HRSTOPP, 0);
  }
}

TEST_F(KeyTimer, HandwheelStartAsksWithForcedHomingAndStopCancels) {
  ParamTable[P::HANDRAD].value = 1;
  ParamTable[P::FORCEHOM].value = 1;
  HandwheelInput.Present = 1;
  bool noEnabled = true;
  SetModalAnswerer([this, &noEnabled](QDialog* form) {
    // Records whether No was enabled when the handwheel start's question came up, then answers it
    // with a handwheel stop.
    noEnabled = static_cast<TFrage*>(form)->B2Frage->isEnabled();
    HandwheelInput.HRSTOPP = 1;
    W().KeyTimerTimer();
    return form->result();
  });
  HandwheelInput.HRSTART = 1;
  W().KeyTimerTimer();
  EXPECT_FALSE(noEnabled);
  // Forced homing disables No, the stop cancels, and nothing is pushed; the start is still logged
  // as a handwheel start.
  EXPECT_EQ(Stack(), States{1});
  EXPECT_TRUE(protocol.Has("Jobstart Handrad"));
  EXPECT_EQ(W().HandwheelAnswerMode, 0);
}

TEST_F(KeyTimer, HandwheelEntryIntoManualModeAndTheReportGap) {
  ParamTable[P::HANDRAD].value = 1;
  HandwheelInput.Present = 1;
  HomingAvailable = 0;
  SoftLimitsActive = 1;
  // Turning the wheel without homing switches logs this, switches soft limits off and opens manual
  // mode.
  HandwheelInput.WheelCount = 3;
  W().KeyTimerTimer();
  EXPECT_TRUE(protocol.Has("No reference switches"));
  EXPECT_EQ(SoftLimitsActive, 0);
  EXPECT_EQ(Stack(), (States{1, 4}));
  // A report older than 100 ms stops the wheel.
  Tick = 1000;
  HandwheelInput.LastReportTick = 850;
  HandwheelInput.WheelSpeed = 40;
  W().KeyTimerTimer();
  EXPECT_EQ(HandwheelInput.WheelSpeed, 0);
  HandwheelInput.LastReportTick = 950;
  HandwheelInput.WheelSpeed = 40;
  W().KeyTimerTimer();
  EXPECT_EQ(HandwheelInput.WheelSpeed, 40);
}

TEST_F(KeyTimer, ClearingTheHandwheelTakesTheBaseline) {
  HandwheelInput.Present = 1;
  HandwheelInput.HRSTART = HandwheelInput.HRGOTO0 = 1;
  HandwheelInput.SpindleCount = 4;
  HandwheelInput.Mode = 1;
  HandwheelInput.Axis = 2;
  // False clears the button flags and the spindle count and sets AxisSeen to 0. True takes the
  // current Mode and Axis as the seen baseline.
  W().ClearHandwheelEvents(false);
  EXPECT_EQ(HandwheelInput.HRSTART + HandwheelInput.HRGOTO0 + HandwheelInput.SpindleCount, 0);
  EXPECT_EQ(HandwheelInput.AxisSeen, 0);
  W().ClearHandwheelEvents(true);
  EXPECT_EQ(HandwheelInput.ModeSeen, 1);
  EXPECT_EQ(HandwheelInput.AxisSeen, 2);
}

}  // namespace
