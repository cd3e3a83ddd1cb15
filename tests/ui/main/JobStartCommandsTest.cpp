// The start commands: the range questions, the reference decision and the start values.
#include <QCheckBox>
#include <QPushButton>

#include "app/LanguageTexts.h"
#include "preview/JobLimits.h"
#include "run/JobStartValues.h"
#include "settings/PrintMode.h"
#include "tests/ui/main/CommandFixture.h"
#include "operations/ConnectionFacts.h"

namespace {
using qvtest::CommandTest;
using qvtest::Stack;

using JobStart = CommandTest;

// The two start commands; every case table below runs once under each of them.
enum Start { Plain, SingleStep };

// Maps Plain to Start1Click and SingleStep to StartEinzelschritt1Click, so one case table covers
// both commands.
void RunStart(TQuorvex& w, Start s) {
  if (s == Plain)
    w.Start1Click();
  else
    w.StartEinzelschritt1Click();
}

// Each case sets the machine state that the reference decision reads, queues at most one answer,
// and then checks the state stack, CommandOp, the question asked and the log. With two commands
// this makes twenty runs.
TEST_F(JobStart, ReferenceDecisionByMachineStateAndAnswer) {
  struct Case {
    const char* what;
    uint8_t homed, offline;
    int refjob;
    bool tangential;
    int32_t switches;
    int forcehom;
    int answer;  // 0: no question expected
    // The state stack expected after the start. In the table, {0, 7} means the job state alone was
    // pushed. An OK adds 3 above it, and a No or missing switches adds 5 with CommandOp 1. A
    // Cancel leaves {0}.
    std::vector<int32_t> stack;
    int32_t commandOp;
  } cases[] = {
      {"referenced", 1, 0, 0, false, 1, 0, 0, {0, 7}, 0},
      {"offline counts as referenced", 0, 1, 0, false, 1, 0, 0, {0, 7}, 0},
      {"the run homes by itself", 0, 0, 1, false, 1, 0, 0, {0, 7}, 0},
      {"no reference switches", 0, 0, 0, false, 0, 0, 0, {0, 7, 5}, 1},
      {"OK homes first", 0, 0, 0, false, 1, 0, QuestionOk, {0, 7, 3}, 0},
      {"No resets the reference", 0, 0, 0, false, 1, 0, QuestionNo, {0, 7, 5}, 1},
      {"Cancel starts nothing", 0, 0, 0, false, 1, 0, QuestionCancel, {0}, 0},
      {"forced homing", 0, 0, 0, false, 1, 1, QuestionOk, {0, 7, 3}, 0},
      {"tangential axis not homed asks on a referenced machine", 1, 0, 0, true, 1, 0, QuestionOk, {0, 7, 3}, 0},
      {"tangential axis outweighs REFJOB", 0, 0, 1, true, 1, 0, QuestionNo, {0, 7, 5}, 1},
  };
  for (Start s : {Plain, SingleStep})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (s == Plain ? " (start)" : " (single step)"));
      // Each run starts from the idle stack with an empty record of questions, so the counts below
      // see only this run.
      qvtest::BackToIdle();
      asked.clear();
      // Log position before the start; LoggedSince looks only at the lines written after it.
      const size_t mark = Mark();
      MachineHomed = c.homed;
      ControllerOffline = c.offline;
      ParamTable[P::REFJOB].value = c.refjob;
      TangentialOn = c.tangential;
      // SCHNENA follows the tangential flag, so the two settings always agree within a case.
      ParamTable[P::SCHNENA].value = c.tangential ? 1 : 0;
      // Cleared in every case, so the check on the fourth axis at the end sees only what this
      // start set.
      FourthAxisHomed = 0;
      HomingAvailable = c.switches;
      ParamTable[P::FORCEHOM].value = c.forcehom;
      // Reset so that the CommandOp check reads this run's value only.
      CommandOp = 0;
      // A case without a question queues nothing, and no answer is left for a question that was
      // not expected.
      if (c.answer) answers = {c.answer};
      RunStart(W(), s);
      EXPECT_EQ(Stack(), c.stack);
      EXPECT_EQ(CommandOp, c.commandOp);
      // ASSERT, so a case that asked nothing stops before asked[0] is read below.
      ASSERT_EQ(asked.size(), c.answer ? 1u : 0u);
      if (c.answer) {
        EXPECT_EQ(asked[0].kind, 3);
        EXPECT_EQ(asked[0].stack.back(), ZsQuestion);
        // The No button is offered and enabled only when FORCEHOM is 0. In the "forced homing"
        // case it is not, so only OK or Cancel are left.
        EXPECT_EQ(asked[0].noOffered && asked[0].noEnabled, c.forcehom == 0);
        // The plain start asks with handwheel mode 2 and the single step asks with 0. In
        // KeyTimerTest, mode 2 makes a handwheel stop answer Cancel.
        EXPECT_EQ(asked[0].handwheelMode, s == Plain ? 2 : 0);
      }
      // "Reject reference move" is logged exactly when the answer was No.
      EXPECT_EQ(LoggedSince(mark, "Reject reference move"), c.answer == QuestionNo);
      // The tangential axis is settled by a No or by missing switches.
      EXPECT_EQ(FourthAxisHomed, (c.answer == QuestionNo || c.switches == 0) ? 1 : 0);
      // After any answer, and when no question was asked, the handwheel answer mode is back at 0.
      EXPECT_EQ(W().HandwheelAnswerMode, 0);
    }
}

// Checks which start values the plain start copies in, that a running job is not started twice,
// and how the single step is handled when locked and when 3D printing.
TEST_F(JobStart, StartValuesAndTheirDifferences) {
  MachineHomed = 1;
  ActiveWorkOffset = 3;
  ParamTable[P::PRGW].value = 4;
  // Set beforehand so the check below shows that the start clears it.
  JobStartResetFlag = 1;
  W().Start1Click();
  EXPECT_EQ(JobStartSingleStep, 0);
  EXPECT_EQ(JobStartResetFlag, 0);
  // The start copies ActiveWorkOffset (3) and the PRGW repeat count (4).
  EXPECT_EQ(StartWorkOffsetSlot, 3);
  EXPECT_EQ(RepeatRunsLeft, 4);
  // A job already running (also below a question) is not started again.
  W().Start1Click();
  // A question state is put on top of the running job before the second command.
  ZustandOp(PUSH, ZsQuestion);
  W().StartEinzelschritt1Click();
  // The stack is still the first start's 7 with the pushed question on top, so neither later click
  // pushed anything.
  EXPECT_EQ(Stack(), (std::vector<int32_t>{0, 7, 14}));
  // The single step is set before any check; a 3D printer never runs single steps.
  qvtest::BackToIdle();
  // The lock makes this start fail with error 214, yet the single-step flag already reads 1.
  MachineLocked = 1;
  W().StartEinzelschritt1Click();
  EXPECT_EQ(JobStartSingleStep, 1);
  EXPECT_EQ(errors, std::vector<int32_t>{214});
  // The 214 shown latched the stop and forgot the reference.
  MachineLocked = MachineStopLatched = 0;
  MachineHomed = 1;
  JobStartSingleStep = 0;
  // With 3D printing active, the single-step click still starts the job ({0, 7}) but leaves
  // JobStartSingleStep at 0.
  Printing3DActive = 1;
  W().StartEinzelschritt1Click();
  EXPECT_EQ(JobStartSingleStep, 0);
  EXPECT_EQ(Stack(), (std::vector<int32_t>{0, 7}));
}

// A start ends the preview's pick modes through their own buttons, cursor included.
TEST_F(JobStart, AStartEndsThePreviewsPickModes) {
  MachineHomed = 1;
  // Pointers to the two pick-button handlers; each one is tried from idle.
  for (auto pick : {&TQuorvex::posbtnClick, &TQuorvex::movebtnClick}) {
    qvtest::BackToIdle();
    (W().*pick)();
    // Precondition: the click really entered a pick mode. Otherwise the checks below would prove
    // nothing.
    ASSERT_TRUE(W().SetPositionMode || W().MoveToPointMode);
    W().Start1Click();
    EXPECT_FALSE(W().SetPositionMode);
    EXPECT_FALSE(W().MoveToPointMode);
    // The preview cursor is set back to the "C_Arrow" name.
    EXPECT_STREQ(W().PreviewCursorShown, "C_Arrow");
    // Ending the pick mode does not stop the start itself.
    EXPECT_EQ(Stack(), (std::vector<int32_t>{0, 7}));
  }
}

TEST_F(JobStart, RefusalsPushNothing) {
  MachineHomed = 1;
  struct Case {
    const char* what;
    uint8_t locked, latched, guard;
    int32_t error;
  } cases[] = {{"emergency stop input", 1, 0, 0, 214}, {"machine stop reported", 0, 1, 0, 214}, {"hood open", 0, 0, 1, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared per case, so the two entries expected below come from this case's two clicks.
    errors.clear();
    MachineLocked = c.locked;
    MachineStopLatched = c.latched;
    GuardOpen = c.guard;
    W().Start1Click();
    W().StartEinzelschritt1Click();
    // Both commands are refused with the same code, one entry each: 214 for either stop and 12 for
    // the open hood.
    EXPECT_EQ(errors, (std::vector<int32_t>{c.error, c.error}));
    // A refusal leaves the idle stack untouched.
    EXPECT_EQ(Stack(), std::vector<int32_t>{0});
  }
  // Moving axes and a due firmware update come before everything else.
  MachineLocked = MachineStopLatched = GuardOpen = 0;
  // With the axes moving, the start pushes nothing.
  AxesMoving = 1;
  W().Start1Click();
  EXPECT_EQ(Stack(), std::vector<int32_t>{0});
  AxesMoving = 0;
  FirmwareUpdateDue = 1;
  W().Start1Click();
  // A due firmware update pushes the firmware prompt instead of the job state.
  EXPECT_EQ(Stack(), (std::vector<int32_t>{0, ZsFirmwarePrompt}));
}

TEST_F(JobStart, ProtocolLineByShortcutKey) {
  MachineHomed = 1;
  // The first start sees key 114 and logs "Jobstart F3". It also resets the key to 0, so the
  // second start logs the menu line.
  LastShortCutKey = 114;
  W().Start1Click();
  qvtest::BackToIdle();
  W().Start1Click();
  const auto lines = protocol.WithoutTraces();
  // Each of the two lines appears exactly once over the two starts.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Jobstart F3"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Jobstart Menu/Speedbutton"), 1);
  EXPECT_EQ(LastShortCutKey, 0);
}

TEST_F(JobStart, RangeQuestionsByCodeAndMonitoring) {
  MachineHomed = 1;
  // Labels that the range questions show, so that each case can check which question was asked.
  SetText(6, 71, "area XY");
  SetText(6, 88, "table Z");
  SetText(6, 90, "table Z-");
  struct Case {
    const char* what;
    double maxX, minUpZ;
    int32_t tlift;
    // In the table, AC alone brings up the XY area question and MBC the two Z questions. The last
    // case watches neither, so it asks nothing although all three limits are exceeded.
    int ac, mbc;
    int answer;  // 0: no question expected
    const char* line;
    std::string label;
    // Whether the job starts: the stack then has two entries, otherwise one.
    bool starts;
  } cases[] = {
      {"area left, watched", 450000, kBoxMinSentinel, 5000, 1, 0, QuestionOk, "Exceed workpiece area", "area XY", true},
      {"area left, unwatched", 450000, kBoxMinSentinel, 5000, 0, 1, 0, nullptr, "", true},
      {"area left, refused", 450000, kBoxMinSentinel, 5000, 1, 0, QuestionNo, "Exceed workpiece area", "area XY", false},
      {"travel height below the table", 100000, kBoxMinSentinel, 100000, 0, 1, QuestionCancel, "Exceed Z to negative", "table Z", false},
      {"lowest up-move below the table", 100000, -70000, 5000, 0, 1, QuestionOk, "Exceed machine dimension Z-", "table Z-", true},
      {"nothing watched", 550000, -70000, 100000, 0, 0, 0, nullptr, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qvtest::BackToIdle();
    asked.clear();
    const size_t mark = Mark();
    JobBoundingBox.MaxX = c.maxX;
    JobBoundingBox.MinUpZ = c.minUpZ;
    ParamTable[P::TLIFT].value = c.tlift;
    ParamTable[P::AC].value = c.ac;
    ParamTable[P::MBC].value = c.mbc;
    if (c.answer) answers = {c.answer};
    W().Start1Click();
    // ASSERT, so asked[0] is read only when a question was expected.
    ASSERT_EQ(asked.size(), c.answer ? 1u : 0u);
    if (c.answer) {
      // Range questions are kind 10; each carries its label and writes its own log line.
      EXPECT_EQ(asked[0].kind, 10);
      EXPECT_EQ(asked[0].label, c.label);
      EXPECT_TRUE(LoggedSince(mark, c.line));
    }
    // Refused or cancelled cases push nothing.
    EXPECT_EQ(Stack().size(), c.starts ? 2u : 1u);
    // TLIFT keeps the case's value, because no case here accepts the travel-height question;
    // TravelHeightAcceptedBecomesTheTableDepth covers the OK.
    EXPECT_EQ(ParamTable[P::TLIFT].value, c.tlift);
  }
  // The single-step start asks code 6 as the start does; CheckBereiche answers by it.
  qvtest::BackToIdle();
  asked.clear();
  ParamTable[P::TLIFT].value = 5000;
  ParamTable[P::MBC].value = 1;
  // With TLIFT 5000, MBC on and the last case's box still set, the limit check gives code 6.
  ASSERT_EQ(CheckJobLimits(), 6);
  // The No refuses the single-step start; the OK is used by the direct CheckBereiche call, which
  // therefore returns true.
  answers = {QuestionNo, QuestionOk};
  W().StartEinzelschritt1Click();
  EXPECT_TRUE(W().CheckBereiche());
  // Two range questions, one for each caller.
  EXPECT_EQ(Kinds(), (std::vector<int32_t>{10, 10}));
  // Neither the refused single step nor CheckBereiche pushed a state.
  EXPECT_EQ(Stack(), std::vector<int32_t>{0});
}

TEST_F(JobStart, TravelHeightAcceptedBecomesTheTableDepth) {
  MachineHomed = 1;
  ParamTable[P::MBC].value = 1;
  ParamTable[P::TLIFT].value = 100000;
  // With MBC on and TLIFT 100000, the check gives code 3: the travel-height question.
  ASSERT_EQ(CheckJobLimits(), 3);
  answers = {QuestionOk};
  W().Start1Click();
  // The OK rewrites TLIFT to 70000, written here as 10000 minus -60000, and the job still starts.
  EXPECT_EQ(ParamTable[P::TLIFT].value, 10000 - (-60000));
  EXPECT_EQ(Stack(), (std::vector<int32_t>{0, 7}));
}

TEST_F(JobStart, ARefusedReferenceWarnsWhenNeverHomed) {
  // Unhomed, with rehoming off: declining the reference question (kind 3) brings up a second
  // question of kind 35.
  RehomingPossible = 0;
  ParamTable[P::MBC].value = 1;
  answers = {QuestionNo, QuestionOk};
  W().Start1Click();
  EXPECT_EQ(Kinds(), (std::vector<int32_t>{3, 35}));
  // The second question is also asked with the question state on top of the stack.
  EXPECT_EQ(asked[1].stack.back(), ZsQuestion);
  // The job and the reset reference (5) are pushed, as in the plain No case.
  EXPECT_EQ(Stack(), (std::vector<int32_t>{0, 7, 5}));
  EXPECT_EQ(W().DialogGuard, 1);
}

// Asking the reference question clears the handwheel's start, stop and goto-reference flags, so
// none of them can answer or restart afterwards.
TEST_F(JobStart, HandwheelFlagsAreClearedAroundTheQuestion) {
  HandwheelInput.HRSTART = HandwheelInput.HRSTOPP = HandwheelInput.HRGOTOREF = 1;
  answers = {QuestionCancel};
  W().Start1Click();
  // A sum of 0 means that all three flags were cleared.
  EXPECT_EQ(HandwheelInput.HRSTART + HandwheelInput.HRSTOPP + HandwheelInput.HRGOTOREF, 0);
  EXPECT_EQ(W().DialogGuard, 1);
  // The touch design leaves them to the touch window.
  TouchUiActive = true;
  HandwheelInput.HRSTART = 1;
  answers = {QuestionCancel};
  W().Start1Click();
  EXPECT_EQ(asked.back().handwheelMode, 0);
  EXPECT_EQ(HandwheelInput.HRSTART, 1);
}

// Checking the box sets the single-step flag and keeps the box enabled; unchecking clears the flag
// and disables the box.
TEST_F(JobStart, SingleStepBoxTakesItselfOutOfUse) {
  W().CBEinzelschritt->setChecked(true);
  EXPECT_EQ(JobStartSingleStep, 1);
  EXPECT_TRUE(W().CBEinzelschritt->isEnabled());
  W().CBEinzelschritt->setChecked(false);
  EXPECT_EQ(JobStartSingleStep, 0);
  EXPECT_FALSE(W().CBEinzelschritt->isEnabled());
}

}  // namespace
