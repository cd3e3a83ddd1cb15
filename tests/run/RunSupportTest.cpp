/*
 * Tests the run helpers that work on the global job state. They cover SeekJobCommand counting
 * commands over copies and repeated tool passes, and SetJobOutput changing the output byte and
 * sending its lines. They also cover TangentAngle, VectorSpeed, LaserPowerToOutput, the
 * JobStepTimeout watchdog over a wrapping tick, the tool-place distance checks, IsTangentialTool,
 * the torch-height macro lists and SpindleOverrideInverted. Each test sets parameters and globals,
 * calls the routine, then checks its result and the globals or lines it changed; SentLines and
 * ErrorBoxes capture sent lines and shown boxes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ProgramGlobals.h"
#include "job/JobEmitters.h"
#include "job/JobLoadFlags.h"
#include "job/JobRecords.h"
#include "operations/CommandSequencer.h"
#include "preview/PreviewViewState.h"
#include "run/JobOutputs.h"
#include "run/JobRun.h"
#include "run/JobSeek.h"
#include "run/LaserPower.h"
#include "run/PathSpeed.h"
#include "run/RunTimeouts.h"
#include "run/SpindleOverrideInverted.h"
#include "run/TangentAngle.h"
#include "run/ThcMacroLists.h"
#include "settings/MacroFiles.h"
#include "run/ToolPlaces.h"
#include "core/host/ReceiveState.h"
#include "operations/ConnectionFacts.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/job/JobTestSupport.h"
#include "tests/run/RunTestSupport.h"
#include "tests/support/TestEnv.h"
#include "ui/params/PagesDlg.h"
#include "ui/params/ToolCount.h"

namespace {

// The tick moved on as the 32-bit clock does, wrapping.
void AdvanceTick(uint32_t ms) { Tick = static_cast<int32_t>(static_cast<uint32_t>(Tick) + ms); }

// ---- SeekJobCommand

class Seek : public testing::Test {
 protected:
  void SetUp() override {
    // Ten tools with WA 1 and no repeated pass (QVW 0), one copy in X and Y, format 0 and scale 1,
    // so positions come out as emitted.
    ToolCount = 10;
    for (int n = 0; n < 30; ++n) ParamTable[P::WA1 + n].value = 1, ParamTable[P::QVW1 + n].value = 0;
    ParamTable[P::MA].value = 3;
    ParamTable[P::NUANZX].value = ParamTable[P::NUANZY].value = 1;
    JobScale = {1, 1, 1};
    DataFormat = 0;
    JobDataEnd = 1;
    CurrentJobTool = 1;
  }
  void TearDown() override { FreeAllJobLists(); }
  // Each move sets its source line and pen state before the point (x, 0) is emitted.
  void Move(int32_t line, double x, uint8_t up) {
    JobSourceLine = line;
    PenUp = up;
    EmitMove2D(x, 0);
  }
};

TEST_F(Seek, CopiesMultiplyTheCountAndRepeatTheSourceLines) {
  Move(10, 1, 1);
  Move(20, 2, 0);
  Move(30, 3, 0);
  ParamTable[P::NUANZX].value = 2;
  ParamTable[P::NUANZY].value = 3;
  // Three commands times 2 x 3 copies gives the count of 18, with 3 commands per copy.
  EXPECT_EQ(SeekJobCommand(-2, 1, 0), 18);
  EXPECT_EQ(CommandsPerCopy, 3);
  const std::vector<int32_t> lines = {10, 20, 30};
  for (int32_t n = 1; n <= 18; ++n) EXPECT_EQ(SourceLineOfCommand(n), lines[(n - 1) % 3]) << n;
  EXPECT_EQ(Seeking, 0);
}

TEST_F(Seek, ASecondToolPassIsReplayedFromItsMark) {
  ParamTable[P::QVW1].value = 1;
  Move(1, 1, 1);
  Move(2, 2, 0);
  Move(3, 3, 0);
  Move(4, 4, 1);  // the tool goes up: the pass is cut once more
  Move(5, 5, 0);
  // lines 1 2 3 4, then the pass again from its mark: 1 2 3 4, then 5
  EXPECT_EQ(SeekJobCommand(-2, 1, 0), 9);
  const std::vector<int32_t> lines = {1, 2, 3, 4, 1, 2, 3, 4, 5};
  for (int32_t n = 1; n <= 9; ++n) EXPECT_EQ(SourceLineOfCommand(n), lines[n - 1]) << n;
  EXPECT_EQ(SeekJobCommand(6, 1, 0), 6);
  EXPECT_EQ(RepeatCount, 1);
  EXPECT_EQ(SeekPosition.X, 2);
}

TEST_F(Seek, TheTableAnswersOneWhileInvalid) {
  Move(7, 1, 0);
  SeekJobCommand(-2, 1, 0);
  EXPECT_EQ(SourceLineOfCommand(1), 7);
  SourceLineTableValid = 0;
  EXPECT_EQ(SourceLineOfCommand(1), 1);
  SourceLineTableValid = 1;
  EXPECT_EQ(SourceLineOfCommand(-1), 1);
  EXPECT_EQ(SourceLineOfCommand(kSourceLineTableSize), 1);
}

TEST_F(Seek, CopiesBeyondTheTableInvalidateIt) {
  Move(7, 1, 0);
  Move(8, 2, 0);
  CommandsPerCopy = 0;
  // Half the table size plus one copies of two commands exceed the table, so the full count is
  // still returned but the table is marked invalid.
  ParamTable[P::NUANZX].value = kSourceLineTableSize / 2 + 1;
  ParamTable[P::NUANZY].value = 1;
  EXPECT_EQ(SeekJobCommand(-2, 1, 0), 2 * (kSourceLineTableSize / 2 + 1));
  EXPECT_EQ(SourceLineTableValid, 0);
  EXPECT_EQ(SourceLineOfCommand(2), 1);
}

// ---- SetJobOutput

struct OutputCase {
  int32_t before;
  int32_t n;
  int32_t szdz;
  int32_t after;
};

class JobOutputTable : public testing::TestWithParam<OutputCase> {};

TEST_P(JobOutputTable, ChangesTheByteAsTheTableSays) {
  const OutputCase& c = GetParam();
  ParamTable[P::IGSIG].value = 0;
  ParamTable[P::SZDZ].value = c.szdz;
  JobOutputByte = c.before;
  EXPECT_EQ(SetJobOutput(c.n), c.after);
  EXPECT_EQ(JobOutputByte, c.after);
}

// A positive n sets bit n - 1 and a negative n clears it: 1 gives 0x01, 8 adds 0x80, -3 clears
// 0x04. Output 7 is bit 0x40, reversed by SZDZ. 1000 keeps only bit 0x40, 0 clears everything, and
// 999, 9 and -9 change nothing.
INSTANTIATE_TEST_SUITE_P(Cases, JobOutputTable,
                         testing::Values(OutputCase{0x00, 1, 0, 0x01}, OutputCase{0x01, 8, 0, 0x81},
                                         OutputCase{0xFF, -8, 0, 0x7F}, OutputCase{0x0F, -3, 0, 0x0B},
                                         OutputCase{0x00, 7, 0, 0x40}, OutputCase{0x40, 7, 1, 0x00},
                                         OutputCase{0x40, -7, 0, 0x00}, OutputCase{0x00, -7, 1, 0x40},
                                         OutputCase{0xFF, 1000, 0, 0x40}, OutputCase{0xBF, 1000, 0, 0x00},
                                         OutputCase{0x5A, 0, 0, 0x00}, OutputCase{0x5A, 999, 0, 0x5A},
                                         OutputCase{0x5A, 9, 0, 0x5A}, OutputCase{0x5A, -9, 0, 0x5A}),
                         qvtest::CaseIndexName);

class JobOutputLines : public testing::Test {
 protected:
  void SetUp() override {
    for (int n : {P::IGSIG, P::SZDZ, P::UL, P::MCL, P::AUTOLASGX}) ParamTable[n].value = 0;
    JobOutputByte = 0;
    SpindleValue = 180;
    // Takes any lines an earlier test left, so each test sees only its own.
    sent.Take();
  }
  SentLines sent;
};

TEST_F(JobOutputLines, TheByteGoesOutOnlyWhenItChanged) {
  // Only a changed byte is sent: 2 gives A02 and the repeat nothing. The call with last argument 0
  // adds 0x40 without sending, so the next change goes out as A52.
  SetJobOutput(2, 0, 1);
  SetJobOutput(2, 0, 1);
  SetJobOutput(7, 0, 0);
  SetJobOutput(5, 0, 1);
  EXPECT_EQ(sent.Take(), (std::vector<std::string>{"A02\r", "A52\r"}));
  // With IGSIG set, the call returns the byte 0x52 unchanged and sends nothing, even for n 0.
  ParamTable[P::IGSIG].value = 1;
  EXPECT_EQ(SetJobOutput(0, 0, 1), 0x52);
  EXPECT_TRUE(sent.Take().empty());
}

TEST_F(JobOutputLines, TheColletWithSzdzSendsOnlyAChange) {
  ParamTable[P::SZDZ].value = 1;
  // The byte already holds 0x40, and with SZDZ 1 output 7 clears it; the first call sends A01 and
  // the repeat nothing.
  JobOutputByte = 0x41;
  SetJobOutput(7, 0, 1);
  SetJobOutput(7, 0, 1);
  EXPECT_EQ(sent.Take(), (std::vector<std::string>{"A01\r"}));
}

TEST_F(JobOutputLines, TheLaserGetsItsPowerLineBeforeTheByte) {
  // With UL and MCL, D180 (SpindleValue) comes before A01 and D0 before A00, and a repeated off
  // still sends D0. With AUTOLASGX, D0 comes before A01 and D180 before the change to A05.
  ParamTable[P::UL].value = ParamTable[P::MCL].value = 1;
  SetJobOutput(1, 0, 1);
  SetJobOutput(-1, 0, 1);
  SetJobOutput(-1, 0, 1);
  ParamTable[P::AUTOLASGX].value = 1;
  SetJobOutput(1, 0, 1);
  SetJobOutput(3, 0, 1);
  EXPECT_EQ(sent.Take(), (std::vector<std::string>{"D180\r", "A01\r", "D0\r", "A00\r", "D0\r", "D0\r", "A01\r",
                                                    "D180\r", "A05\r"}));
}

// ---- the small routines

TEST(TangentAngle, TurnsTheShortWayAcrossHalfATurn) {
  ParamTable[P::DREH360].value = 0;
  // Angles are in thousandths of a degree and keep counting past a full turn, so 315000 followed
  // by direction (1,0) gives 360000 rather than 0.
  TangentCornerLimit[0] = 0.1, TangentCornerLimit[1] = 1.0;
  EXPECT_EQ(TangentAngle(1, 0), 0);
  EXPECT_EQ(TangentAngle(0, 0), 0);  // no move: the direction stays
  EXPECT_EQ(TangentCornerState, 0);
  EXPECT_NEAR(TangentAngle(-1, 0), 180000, 1);
  EXPECT_EQ(TangentCornerState, 2);
  EXPECT_NEAR(TangentAngle(0, -1), 270000, 1);
  EXPECT_EQ(TangentCornerState, 2);
  EXPECT_NEAR(TangentAngle(1, -1), 315000, 1);
  EXPECT_EQ(TangentCornerState, 1);
  EXPECT_NEAR(TangentAngle(1, 0), 360000, 1);
}

TEST(VectorSpeed, TheLongestAxisLeadsAndNoAxisExceedsItsMaximum) {
  struct Case {
    int32_t dX, dY, dZ, maxX, maxY, maxZ, vX, vY, vZ, want;
  };
  // VectorSpeed3D, 777 here, is the answer when no axis moves.
  VectorSpeed3D = 777;
  // In the first case X leads at 20000, but Y moves as far and would exceed its 10000 limit, so
  // the speed drops to 10000. In the third, Y leads and X, moving 100 of 2000, caps it at 500 *
  // 2000 / 100 = 10000.
  const Case cases[] = {
      {1000, 1000, 0, 30000, 10000, 5000, 20000, 20000, 5000, 10000},
      {0, 0, 0, 1, 1, 1, 1, 1, 1, 777},
      {100, 2000, 0, 500, 30000, 5000, 20000, 25000, 5000, 10000},
      {0, 500, 1000, 9000, 9000, 4000, 9000, 9000, 4000, 4000},
      // products beyond 32 bits
      {2000000000, 1500000000, 0, 2000000000, 1000000000, 1, 2000000000, 1, 1, 1333333333},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VectorSpeed(c.dX, c.dY, c.dZ, c.maxX, c.maxY, c.maxZ, c.vX, c.vY, c.vZ), c.want) << c.dX << "," << c.dY;
}

TEST(LaserPowerToOutput, GreyLevelsAndPwmLimits) {
  ParamTable[P::LASERMINPWM].value = 10;
  ParamTable[P::LASERMAXPWM].value = 90;
  ParamTable[P::LASERB0].value = 1, ParamTable[P::LASERB50].value = 50, ParamTable[P::LASERB100].value = 100;
  // A power of 0 gives output 0 in both grey modes and both formats.
  for (int grey : {0, 1}) {
    ParamTable[P::LASERUGRAY].value = grey;
    for (int32_t format : {0, 3}) {
      DataFormat = format;
      EXPECT_EQ(LaserPowerToOutput(0), 0);
    }
  }
  ParamTable[P::LASERUGRAY].value = 1;
  DataFormat = 3;
  // In format 3 with grey levels, a power of 100 maps to the full 255.
  EXPECT_EQ(LaserPowerToOutput(100), 255);
  EXPECT_EQ(LaserPowerToOutput(25), (25 * 255 + 50) / 100);  // w = 1 + 25 * 49 / 50 = 25
  // In format 0 the output stays between the PWM limits: 100 gives 90 percent of 255, and 5 is
  // raised to the 10 percent minimum.
  DataFormat = 0;
  EXPECT_EQ(LaserPowerToOutput(100), 90 * 255 / 100);
  EXPECT_EQ(LaserPowerToOutput(5), 10 * 255 / 100);
}

// ---- the watchdog

struct TimeoutCase {
  int32_t state;
  int32_t next;
};

class StepTimeout : public testing::TestWithParam<TimeoutCase> {};

TEST_P(StepTimeout, OnlyAStalledStreamGoesToFlowControl) {
  SentLines sent;
  ErrorBoxes boxes;
  const TimeoutCase& c = GetParam();
  JobOutputByte = 0x41;
  ParamTable[P::SZDZ].value = 0;
  ErrorRecovery = 0;
  plzustand = c.state;
  Tick = 0x7FFFFF00;  // the tick wraps to negative inside the wait
  // The first call starts the wait; 1000 ticks later it has not expired, and one tick more shows
  // box 100.
  JobStepTimeout(1000);
  AdvanceTick(1000);
  JobStepTimeout(1000);
  EXPECT_EQ(plzustand, c.state);
  EXPECT_TRUE(boxes.Shown().empty());
  AdvanceTick(1);
  JobStepTimeout(1000);
  EXPECT_EQ(boxes.Shown(), std::vector<int32_t>{100});
  EXPECT_EQ(plzustand, c.next);
  // StateTick is set to the tick at which the wait expired.
  EXPECT_EQ(StateTick, Tick);
  if (c.next == 42) {
    EXPECT_EQ(ErrorRecovery, 1);
    EXPECT_EQ(JobOutputByte, 0x40);
    EXPECT_EQ(sent.TakeStream(), (std::vector<std::string>{"$D0\r", "$A40\r"}));
  } else {
    EXPECT_EQ(ErrorRecovery, 0);
  }
}

// States 20, 23, 105 and 311 go to 20. States 3, 47, 405 and 502 go to 42, which also sets
// ErrorRecovery, clears bit 0x01 of the byte 0x41 and sends $D0 and $A40.
INSTANTIATE_TEST_SUITE_P(Cases, StepTimeout,
                         testing::Values(TimeoutCase{20, 20}, TimeoutCase{23, 20}, TimeoutCase{105, 20},
                                         TimeoutCase{311, 20}, TimeoutCase{3, 42}, TimeoutCase{47, 42},
                                         TimeoutCase{405, 42}, TimeoutCase{502, 42}),
                         qvtest::CaseIndexName);

TEST(StepTimeout, ALimitOfZeroOrAChangedStateRestartsTheWait) {
  ErrorBoxes boxes;
  plzustand = 100;
  Tick = 5000;
  JobStepTimeout(100);
  Tick = 5200;
  // A limit of 0 restarts the wait, and so does the change to state 101. At 5300 only 100 ticks
  // have passed since that restart, not more, so no box is shown.
  JobStepTimeout(0);
  plzustand = 101;
  JobStepTimeout(100);
  Tick = 5300;
  JobStepTimeout(100);
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_EQ(plzustand, 101);
}

}  // namespace

namespace {

TEST(ToolPlaces, NearMeansStrictlyWithinHalfAMillimetre) {
  ParamTable[P::WLENX].value = 10000, ParamTable[P::WLENY].value = 20000;
  ToolCount = 2;
  for (int i = 0; i < 30; ++i) ParamTable[P::WWX1 + i].value = ParamTable[P::WWY1 + i].value = 0;
  ParamTable[P::WWX1 + 1].value = 50000, ParamTable[P::WWY1 + 1].value = 60000;
  ParamTable[P::WWX1 + 2].value = 70000, ParamTable[P::WWY1 + 2].value = 70000;  // tool 3 is beyond ToolCount
  struct Case {
    int32_t x, y;
    bool awaySensor, awayChanger;
  };
  // Near means each axis within 500: (10499, 19501) is near the sensor, and (10500, 20000) is
  // away. (50000, 60499) is near tool 2's place. (0, 0) is expected away from the changer although
  // tool 1's place is left at (0, 0).
  const Case cases[] = {{10499, 19501, false, true}, {10500, 20000, true, true}, {50000, 60499, true, false},
                        {70000, 70000, true, true}, {0, 0, true, true}};
  for (const Case& c : cases) {
    ReportedPosition[RepX] = c.x, ReportedPosition[RepY] = c.y;
    EXPECT_EQ(AwayFromLengthSensor(), c.awaySensor) << c.x << "," << c.y;
    EXPECT_EQ(AwayFromChangerPositions(), c.awayChanger) << c.x << "," << c.y;
  }
}

TEST(IsTangentialTool, ByTheParityOfTheTool) {
  TangentialOn = 1;
  ParamTable[P::UT].value = 1;
  struct Case {
    int32_t kind, tool;
    bool want;
  };
  // With SCHNENA2 0 tool 4 is tangential; kind 1 takes odd tools and -1, and kind 2 takes even
  // tools but not -1.
  const Case cases[] = {{0, 4, true}, {1, 3, true}, {1, 4, false}, {1, -1, true}, {2, 4, true}, {2, -1, false}};
  for (const Case& c : cases) {
    ParamTable[P::SCHNENA2].value = c.kind;
    EXPECT_EQ(IsTangentialTool(c.tool), c.want) << c.kind << "," << c.tool;
  }
  // With UT 0, tool 4 is no longer tangential.
  ParamTable[P::UT].value = 0;
  EXPECT_FALSE(IsTangentialTool(4));
  TangentialOn = 0;
}

}  // namespace

namespace {

// Flattens a macro list into (type, a) pairs by following next until null, so whole lists compare
// in one check.
std::vector<std::pair<int32_t, int32_t>> Entries(const MacroCommand* c) {
  std::vector<std::pair<int32_t, int32_t>> out;
  for (; c; c = c->next) out.emplace_back(c->type, c->a);
  return out;
}

TEST(ThcMacroLists, BuiltByTheKindOfTorchHeightControl) {
  using E = std::vector<std::pair<int32_t, int32_t>>;
  ParamTable[P::ZHKZOSMESS].value = 300, ParamTable[P::GEZ].value = 8000;
  ParamTable[P::ZHKZOSRUECK].value = 4000, ParamTable[P::ZHKZOSSCHNITT].value = 1500;
  ParamTable[P::ZHKOSZEIT].value = 500;  // pierce speed 2500 * 1000 / 500 = 5000
  ParamTable[P::UZ].value = -20000;
  ParamTable[P::ZHKARCGOODIGN].value = 0;
  ParamTable[P::ZHKZKOORDIGNORE].value = 0;
  Input200Assigned = 1;
  DataFormat = 0;

  // The on-list's -2500 and 2500 are the differences between ZHKZOSSCHNITT 1500 and ZHKZOSRUECK
  // 4000; 300 and 8000 are ZHKZOSMESS and GEZ.
  ParamTable[P::ZHKENA].value = 3;
  ParamTable[P::ZHKZOSENA].value = 1;
  BuildThcMacroLists();
  EXPECT_EQ(Entries(ThcOffMacro), (E{{36, 91}}));
  EXPECT_EQ(Entries(ThcOnMacro), (E{{30, 10}, {35, 90}, {20, 300}, {45, 0}, {36, 90}, {35, 91}, {20, 8000}, {3, -2500},
                                    {30, 100}, {20, 5000}, {3, 2500}, {30, 50}, {31, 200}}));

  ParamTable[P::ZHKENA].value = 4;
  ParamTable[P::ZHKZOSENA].value = 0;
  ParamTable[P::ZHKOSZEIT].value = 0;  // no time: the speed is capped at GEZ
  BuildThcMacroLists();
  EXPECT_EQ(Entries(ThcOffMacro), (E{{36, 116}, {47, 0}}));
  EXPECT_EQ(Entries(ThcOnMacro), (E{{30, 10}, {20, 8000}, {10, -24000}, {46, 0}, {35, 116}, {30, 100}, {20, 8000},
                                    {3, 2500}, {30, 50}, {31, 200}}));

  // a DIN/ISO job keeps its own Z: no Z moves of the macro
  ParamTable[P::ZHKENA].value = 1;
  ParamTable[P::ZHKOSZEIT].value = 500000;  // slower than 100 is raised to 100
  Input200Assigned = 0;
  DataFormat = 3;
  BuildThcMacroLists();
  EXPECT_EQ(Entries(ThcOffMacro), (E{{36, 243}, {36, 116}, {47, 0}}));
  EXPECT_EQ(Entries(ThcOnMacro), (E{{30, 10}, {20, 8000}, {35, 243}, {35, 116}, {30, 100}, {20, 100}, {30, 50}}));

  // Freeing the lists also resets ActiveThcMacro to 0, whatever it held.
  ActiveThcMacro = 37;
  FreeThcMacroLists();
  EXPECT_EQ(ThcOnMacro, nullptr);
  EXPECT_EQ(ThcOffMacro, nullptr);
  EXPECT_EQ(ActiveThcMacro, 0);
  // Restores the globals this test changed, for later tests.
  Input200Assigned = 0;
  DataFormat = 0;
}

// ---- SpindleOverrideInverted

struct InversionCase {
  std::vector<SignalAssignment> outputs;
  int32_t variant, kindFlag;
  uint8_t inverted;
};

class Inversion : public testing::TestWithParam<InversionCase> {};

TEST_P(Inversion, FollowsThePwmLinesAssignmentAndTheControllerKind) {
  const InversionCase& c = GetParam();
  TPagesDlg pages;
  // The case's outputs fill the first slots of the page dialog's output assignments.
  for (size_t i = 0; i < c.outputs.size(); ++i) pages.OutputAssignments[i] = c.outputs[i];
  ControllerVariant = c.variant;
  ControllerKindFlag = c.kindFlag;
  // Argument 1 works the flag out from the assignments, the controller variant and the kind flag.
  EXPECT_EQ(SpindleOverrideInverted(1), c.inverted);
  // Without a refresh the flag stays what it was worked out to be.
  ControllerVariant = c.inverted ? 0 : 2;
  EXPECT_EQ(SpindleOverrideInverted(0), c.inverted);
}

// kPwmInverted differs from kPwm only by the 1 in its fifth field; kFree is an empty slot.
const SignalAssignment kSpindle{"", 242, 1, 2, 0, 0, 0};
const SignalAssignment kPwm{"", 218, 2, 3, 0, 0, 0};
const SignalAssignment kPwmInverted{"", 218, 2, 3, 1, 0, 0};
const SignalAssignment kFree{"", 0, 0, 0, 0, 0, 0};

// The PWM line gives inversion with variant 2 or 5 and kind flag 1. It gives none when marked
// inverted itself, with variants 0, 6 or 3 without the kind flag, or behind a free slot. The
// spindle line alone gives none.
INSTANTIATE_TEST_SUITE_P(Cases, Inversion,
                         testing::Values(InversionCase{{kSpindle, kPwm}, 2, 1, 1}, InversionCase{{kPwm}, 5, 1, 1},
                                         InversionCase{{kPwmInverted}, 2, 1, 0}, InversionCase{{kPwm}, 0, 1, 0},
                                         InversionCase{{kPwm}, 6, 1, 0}, InversionCase{{kPwm}, 3, 0, 0},
                                         InversionCase{{kSpindle, kFree, kPwm}, 2, 1, 0},
                                         InversionCase{{kSpindle}, 2, 1, 0}),
                         qvtest::CaseIndexName);

}  // namespace
