/*
 * Tests the step feeder, which turns the job list into machine steps. Each test builds records
 * with the Emit calls and rewinds the feed. It then pulls steps with FetchPlotStep for plot
 * formats, or with FetchJobStep after BeginJobFeed for DIN/ISO. The feeder reads shared globals
 * (ParamTable, JobScale, JobOrigin, the machine flags), so each fixture sets them in SetUp and
 * frees the list in TearDown. Tests that change other globals set them back before ending.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/ToolLengthRoutines.h"
#include "core/host/ReceiveState.h"
#include "job/JobEmitters.h"
#include "job/JobLoadFlags.h"
#include "job/JobLoader.h"
#include "job/JobReaderTable.h"
#include "job/JobPostPasses.h"
#include "job/JobRecords.h"
#include "operations/CommandSequencer.h"
#include "preview/PreviewViewState.h"
#include "run/JobRun.h"
#include "run/StepFeeder.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/StateStackReset.h"
#include "tests/support/TestEnv.h"
#include "ui/params/ToolCount.h"

namespace {

class Feeder : public testing::Test {
 protected:
  void SetUp() override {
    // Turns on all 30 layer switches so that no record is skipped unless a test switches its layer
    // off.
    ToolCount = 10;
    for (int n = 0; n < 30; ++n) ParamTable[P::WA1 + n].value = 1;
    for (int n : {P::UX, P::UY, P::UZ, P::X4U, P::NUDIFFX, P::NUDIFFY, P::PA00, P::WTAST, P::MBC, P::KORVANIT,
                  P::USEMULTIPLE0, P::WLNULL, P::WLENA})
      ParamTable[n].value = 0;
    // At this scale one file unit is one micrometre, so most expected values below equal the
    // emitted ones.
    ParamTable[P::MA].value = 3;  // 1000 file units per millimetre
    JobScale = {1.0, 1.0, 1.0};
    JobOrigin = {0, 0, 0};
    DataFormat = 0;
    JobDataEnd = 1;
    ControllerVersion = 16000;
    SingleStepMode = 0;
    JobAbsoluteMode = 1;
    PenUp = 0;
    CurrentJobTool = 1;
    JobSourceLine = 1;
  }
  void TearDown() override {
    FreeAllJobLists();
    // The freed records must not stay reachable through the feed pointers, or the next test's
    // rewind or mark would follow them.
    FeedPointer = LastFedRecord = PreviousFedRecord = FeedMark = nullptr;
  }
  // Opens the feed at the head of the list, as the run does.
  void Start() {
    RewindJobFeed();
    // A stop line left over from an earlier fetch would insert an extra stop step.
    StepStopLine = 0;
  }
  std::vector<MachineStep> PlotSteps(size_t limit = 100) {
    std::vector<MachineStep> out;
    MachineStep s;
    while (out.size() < limit && FetchPlotStep(s)) out.push_back(s);
    return out;
  }
  std::vector<MachineStep> JobSteps(size_t limit = 100) {
    std::vector<MachineStep> out;
    MachineStep s;
    while (out.size() < limit && FetchJobStep(s)) out.push_back(s);
    return out;
  }
  void Line(int32_t n) { JobSourceLine = n; }
};

struct PlotCase {
  int32_t ma, ux, uy, uz, column, diffX;
  double scaleX, scaleY, originX;
  double x, y, z;
  int32_t wantX, wantY, wantZ;
};

class PlotConversion : public Feeder, public testing::WithParamInterface<PlotCase> {};

TEST_P(PlotConversion, MovesBecomeMachineMicrometres) {
  const PlotCase& c = GetParam();
  // Worked case 2: (400 - 100 origin) * 25 + 5000 zero point = 12500 for X; 80 * 25 + 7000 = 9000
  // for Y; Z is 0 + -2000.
  ParamTable[P::MA].value = c.ma;
  ParamTable[P::UX].value = c.ux, ParamTable[P::UY].value = c.uy, ParamTable[P::UZ].value = c.uz;
  ParamTable[P::NUDIFFX].value = c.diffX;
  CopyColumn = c.column;
  JobScale = {c.scaleX, c.scaleY, 1.0};
  JobOrigin.X = c.originX;
  EmitMove3D(c.x, c.y, c.z);
  // A second record follows, so the first is not the last in the list.
  EmitMove3D(5, 5, 0);
  Start();
  MachineStep s;
  ASSERT_TRUE(FetchPlotStep(s));
  EXPECT_EQ(s.StepType, JrMove3D);
  EXPECT_EQ(s.StepX, c.wantX);
  EXPECT_EQ(s.StepY, c.wantY);
  EXPECT_EQ(s.StepZ, c.wantZ);
  // CopyColumn is a global that the fixture does not reset, so it is cleared here.
  CopyColumn = 0;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlotConversion,
    testing::Values(
        // HPGL units (40 per mm): 400 units are 10 mm.
        PlotCase{1, 0, 0, 0, 0, 0, 1.0, 1.0, 0, 400, 80, -40, 10000, 2000, -1000},
        // zero point and job origin
        PlotCase{1, 5000, 7000, -2000, 0, 0, 1.0, 1.0, 100, 400, 80, 0, 12500, 9000, -2000},
        // second copy column and scale
        PlotCase{3, 0, 0, 0, 1, 30000, 2.0, 0.5, 0, 1000, 1000, 0, 32000, 500, 0},
        // rounding half away from zero on a negative value
        PlotCase{3, 0, 0, 0, 0, 0, 1.0, 1.0, 0, -0.5, 0.5, 0, -1, 1, 0}),
    qvtest::CaseIndexName);

TEST_F(Feeder, ZIsZeroOnAPlaneMoveAndTheToolLengthCorrectsIt) {
  ParamTable[P::UZ].value = -10000;
  ToolSensorAssigned = 1;
  ParamTable[P::WLENA].value = 1;
  ParamTable[P::LKMESS].value = 1;
  ParamTable[P::WLENR].value = 1;
  ParamTable[P::WLEN1].value = 30000;
  ParamTable[P::WLEN1 + 1].value = 32500;
  RefToolLength = 30000;
  ActiveTool = 2;
  EmitMove2D(1000, 0);
  EmitMove3D(1000, 0, -500);
  Start();
  const auto steps = PlotSteps();
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].StepZ, 0);
  // Tool 2 is 32500 against a reference of 30000, so 2500 is added to the zero point -10000 and
  // the move's -500, giving -8000. The plane move above keeps Z at 0 with no correction.
  EXPECT_EQ(steps[1].StepZ, -10000 + 2500 - 500);
  ActiveTool = 0;
  ToolSensorAssigned = 0;
}

TEST_F(Feeder, TheTableClampHoldsOnlyWhileReferencedOnlineAndMonitored) {
  ParamTable[P::ABMX].value = 50000, ParamTable[P::ABNX].value = 0;
  ParamTable[P::ABMY].value = 40000, ParamTable[P::ABNY].value = 1000;
  ParamTable[P::ABMZ].value = 0, ParamTable[P::ABNZ].value = -80000;
  ParamTable[P::MBC].value = 1;
  MachineHomed = 1, ReferenceMonitorOn = 1, ControllerOffline = 0;
  EmitMove3D(90000, 0, 5000);
  Start();
  MachineStep s;
  ASSERT_TRUE(FetchPlotStep(s));
  // 90000 is cut to the X maximum 50000, Y 0 is raised to the minimum 1000, and Z 5000 is cut to
  // the maximum 0.
  EXPECT_EQ(s.StepX, 50000);
  EXPECT_EQ(s.StepY, 1000);
  EXPECT_EQ(s.StepZ, 0);
  ReferenceMonitorOn = 0;
  // The same list is fed again with the reference monitor off, and X passes unclamped.
  Start();
  ASSERT_TRUE(FetchPlotStep(s));
  EXPECT_EQ(s.StepX, 90000);
  MachineHomed = 0;
}

TEST_F(Feeder, AClosingPenUpAtTheOriginIsNotClampedUnderPa00) {
  ParamTable[P::MA].value = 1;
  ParamTable[P::MBC].value = 1;
  // The minimum of 100 would move a closing point at 0,0, so the -1 values below show that no
  // clamp was applied.
  ParamTable[P::ABNX].value = ParamTable[P::ABNY].value = 100;
  ParamTable[P::ABMX].value = ParamTable[P::ABMY].value = 900000;
  MachineHomed = 1, ReferenceMonitorOn = 1, ControllerOffline = 0;
  PenUp = 0;
  // At MA 1 this is 400 * 25 = 10000 and 800 * 25 = 20000 micrometres.
  EmitMove2D(400, 800);
  PenUp = 1;
  EmitMove2D(0, 0);
  for (int pa00 : {1, 0}) {
    ParamTable[P::PA00].value = pa00;
    // Each pass rewinds and feeds the same two records under the other PA00 setting.
    Start();
    const auto steps = PlotSteps();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1].StepToolUp, 1);
    if (pa00) {
      EXPECT_EQ(steps[1].StepX, -1);
      EXPECT_EQ(steps[1].StepY, -1);
    } else {
      // the closing record goes back to where the job's last move was
      EXPECT_EQ(steps[1].StepX, 10000);
      EXPECT_EQ(steps[1].StepY, 20000);
    }
  }
  MachineHomed = 0;
}

struct ArcCase {
  int32_t version;
  double scaleY;
  int32_t offsetZ, wtast;
  uint8_t levelling;
  bool arcs;
};

class ArcCondition : public Feeder, public testing::WithParamInterface<ArcCase> {};

TEST_P(ArcCondition, ArcsAreHandedOutOnlyUnderTheCondition) {
  const ArcCase& c = GetParam();
  ControllerVersion = c.version;
  JobScale.Y = c.scaleY;
  JobOffset[2] = c.offsetZ;
  ParamTable[P::WTAST].value = c.wtast;
  SurfaceCorrectionOn = c.levelling;
  // The arc is handed out as a start and end pair around the move. Otherwise only the move is fed.
  EmitArc(1000, 2000, 0, 0.5, 1);
  EmitMove2D(1500, 1500);
  EmitArc(0, 0, 0, 0, 0);
  Start();
  std::vector<int32_t> types;
  for (const MachineStep& s : PlotSteps()) types.push_back(s.StepType);
  if (c.arcs)
    EXPECT_EQ(types, (std::vector<int32_t>{JrArcStart, JrMove2D, JrArcEnd}));
  else
    EXPECT_EQ(types, (std::vector<int32_t>{JrMove2D}));
  JobOffset[2] = 0;
  SurfaceCorrectionOn = 0;
}

INSTANTIATE_TEST_SUITE_P(Cases, ArcCondition,
                         testing::Values(ArcCase{13000, 1.0, 0, 0, 0, true}, ArcCase{12999, 1.0, 0, 0, 0, false},
                                         ArcCase{16000, 1.5, 0, 0, 0, false}, ArcCase{16000, 1.0, 5, 0, 0, false},
                                         ArcCase{16000, 1.0, 0, 1, 0, false}, ArcCase{16000, 1.0, 0, 0, 1, false}),
                         qvtest::CaseIndexName);

TEST_F(Feeder, ArcStartCarriesCentreAndAngle) {
  EmitArc(1000, -2000, 0, 0.1234564, 1);
  Start();
  MachineStep s;
  ASSERT_TRUE(FetchPlotStep(s));
  EXPECT_EQ(s.StepType, JrArcStart);
  // At one unit per micrometre the centre keeps its file values. The angle is passed in StepZ as
  // an integer.
  EXPECT_EQ(s.StepX, 1000);
  EXPECT_EQ(s.StepY, -2000);
  EXPECT_EQ(s.StepZ, 123457);
}

TEST_F(Feeder, SwitchedOffLayersAreSkippedAndAnAllOffJobEndsAtOnce) {
  CurrentJobTool = 2;
  EmitMove2D(1000, 0);
  CurrentJobTool = 3;
  EmitMove2D(2000, 0);
  CurrentJobTool = 12;  // above ToolCount
  EmitMove2D(3000, 0);
  ParamTable[P::WA1 + 1].value = 0;
  Start();
  // Tool 2 is off (WA1 + 1), and tool 12 lies above ToolCount 10, so only the tool 3 move at 2000
  // remains.
  auto steps = PlotSteps();
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].StepX, 2000);
  ParamTable[P::WA1 + 2].value = 0;
  MachineStep s;
  // With every layer in the list off, the first fetch fails and leaves the feed back at the head.
  EXPECT_FALSE(FetchPlotStep(s));
  EXPECT_EQ(FeedPointer, JobList);
}

TEST_F(Feeder, SingleStepStopsBeforeEachNewSourceLine) {
  SingleStepMode = 1;
  Line(1);
  EmitMove2D(1000, 0);
  EmitMove2D(2000, 0);
  Line(2);
  EmitMove2D(3000, 0);
  Start();
  std::vector<std::pair<int32_t, int32_t>> got;  // type, line
  for (const MachineStep& s : PlotSteps()) got.emplace_back(s.StepType, s.Line);
  EXPECT_EQ(got, (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {0, 1}, {JrStop, 2}, {0, 2}}));
}

TEST_F(Feeder, MarkCodesRewindToTheRecordBeforeTheLastOne) {
  EmitMove2D(1000, 0);
  EmitMove2D(2000, 0);
  EmitMove2D(3000, 0);
  Start();
  MachineStep s;
  EXPECT_EQ(MarkJobFeed(2), 2);  // no mark: nothing moves
  EXPECT_EQ(FeedPointer, JobList);
  FetchPlotStep(s);
  FetchPlotStep(s);
  // Set after fetching 1000 and 2000, so that code 2 later resumes at 1000.
  MarkJobFeed(1);
  FetchPlotStep(s);
  MarkJobFeed(2);
  ASSERT_TRUE(FetchPlotStep(s));
  EXPECT_EQ(s.StepX, 1000);
  // Code 3 reads back the last code given, without moving the feed.
  EXPECT_EQ(MarkJobFeed(3), 2);
  MarkJobFeed(7);
  EXPECT_EQ(MarkJobFeed(3), 7);
  // Code 0 clears the mark, so the code 2 below finds no mark and the feed goes on to 3000.
  MarkJobFeed(0);
  FetchPlotStep(s);
  MarkJobFeed(2);
  ASSERT_TRUE(FetchPlotStep(s));
  EXPECT_EQ(s.StepX, 3000);
}

int RefillCalls = 0;
int32_t TwoMoreRecords() {
  ++RefillCalls;
  EmitMove2D(RefillCalls * 1000.0, 0);
  if (RefillCalls == 2) JobDataEnd = 1;
  // Returns 1 after adding 1000 and 0 after adding 2000, and sets JobDataEnd on the second call.
  return RefillCalls < 2;
}

TEST_F(Feeder, TheListIsRefilledOnlyWhileTheReaderHasData) {
  const JobReaderStepFunction saved = JobReaderStep;
  JobReaderStep = TwoMoreRecords;
  RefillCalls = 0;
  JobDataEnd = 0;
  // At one unit per micrometre, 0.5 rounds to 1.
  EmitMove2D(0.5, 0);
  Start();
  const auto steps = PlotSteps();
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[2].StepX, 2000);
  EXPECT_EQ(RefillCalls, 2);
  Start();
  PlotSteps();
  // JobDataEnd stays set, so feeding the list again does not ask the reader for more.
  EXPECT_EQ(RefillCalls, 2);
  JobReaderStep = saved;
}

TEST_F(Feeder, OtherRecordsCarryTheirValueInX) {
  EmitFeedRates(12.5, 3.25, 1.0004);
  EmitMacroCall(7);
  EmitOutput(-3);
  Start();
  const auto steps = PlotSteps();
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].StepType, JrFeedRates);
  // Feed rates are carried times 1000: 12.5 gives 12500, 3.25 gives 3250, and 1.0004 rounds to
  // 1000. Macro and output numbers pass unscaled in X.
  EXPECT_EQ(steps[0].StepX, 12500);
  EXPECT_EQ(steps[0].StepY, 3250);
  EXPECT_EQ(steps[0].StepZ, 1000);
  EXPECT_EQ(steps[1].StepType, JrMacroCall);
  EXPECT_EQ(steps[1].StepX, 7);
  EXPECT_EQ(steps[2].StepType, JrOutput);
  EXPECT_EQ(steps[2].StepX, -3);
}

TEST_F(Feeder, DiscardJobPutsIdleUnderARunningSequencer) {
  qvtest::BackToIdle();
  ZustandOp(REPLACE, ZsJobLoaded);
  ZustandOp(PUSH, ZsCommand);
  JobLoadState = 1;
  // With a command state pushed over the loaded job, only the state beneath is replaced by idle,
  // so the pop reveals idle.
  DiscardJob();
  EXPECT_EQ(CurrentZustand, ZsCommand);
  EXPECT_EQ(JobLoadState, 0);
  ZustandOp(POP, 0);
  EXPECT_EQ(CurrentZustand, ZsIdle);
  ZustandOp(REPLACE, ZsJobLoaded);
  DiscardJob();
  EXPECT_EQ(CurrentZustand, ZsIdle);
}

// ---- DIN/ISO

class JobFeeder : public Feeder {
 protected:
  void SetUp() override {
    Feeder::SetUp();
    DataFormat = 3;
    // Clears six work offset slots of four values each. The slot for G56 starts at N1X + 8.
    ParamTable[P::SP].value = 3;
    ReportedPosition[RepX] = ReportedPosition[RepY] = ReportedPosition[RepZ] = 0;
    MachinePosition[0] = MachinePosition[1] = MachinePosition[2] = MachinePosition[3] = 0;
    StartWorkOffsetSlot = 0;
    for (int n = 0; n < 24; ++n) ParamTable[P::N1X + n].value = 0;
  }
  void Begin() {
    RewindJobFeed();
    BeginJobFeed();
  }
};

TEST_F(JobFeeder, IncrementalMovesKeepTheAxesTheyDoNotName) {
  EmitAxesMove(1000, 2000, -300, 45000, 0xF);
  EmitAbsoluteMode(0);
  // After incremental mode, mask 0x4 adds -200 to Z only: -300 - 200 = -500. X, Y and U keep their
  // absolute values.
  EmitAxesMove(0, 0, -200, 0, 0x4);
  EmitAxesMove(500, 0, 0, 0, 0x1);
  Begin();
  const auto steps = JobSteps();
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[0].StepU, 45000);
  EXPECT_EQ(steps[1].StepType, JrAbsoluteMode);
  EXPECT_EQ(steps[2].StepX, 1000);
  EXPECT_EQ(steps[2].StepY, 2000);
  EXPECT_EQ(steps[2].StepZ, -500);
  EXPECT_EQ(steps[2].StepU, 45000);
  EXPECT_EQ(steps[3].StepX, 1500);
  EXPECT_EQ(steps[3].StepZ, -500);
}

TEST_F(JobFeeder, PerAxisModesFollowTheBitsUnderKorvanit) {
  ParamTable[P::KORVANIT].value = 1;
  EmitAxesMove(1000, 1000, -100, 0, 0x7);
  // Under KORVANIT, mode 0x40 leaves X and Y absolute at 2000 and makes Z incremental: -100 - 100
  // = -200.
  EmitAbsoluteMode(0x40);
  EmitAxesMove(2000, 2000, -100, 0, 0x7);
  Begin();
  const auto steps = JobSteps();
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[2].StepX, 2000);
  EXPECT_EQ(steps[2].StepY, 2000);
  EXPECT_EQ(steps[2].StepZ, -200);
}

TEST_F(JobFeeder, AMoveWithoutAxesIsTypeThirteen) {
  Line(4);
  EmitAxesMove(0, 0, 0, 0, 0);
  Begin();
  MachineStep s;
  ASSERT_TRUE(FetchJobStep(s));
  EXPECT_EQ(s.StepType, 13);
  // A move with an empty axis mask does not set a stop line.
  EXPECT_EQ(StepStopLine, 0);
}

TEST_F(JobFeeder, NestedCallsReturnInOrder) {
  BeginSubprogram(2);
  CurrentJobTool = 1;
  EmitAxesMove(2, 0, 0, 0, 1);
  CurrentSubprogram = 0;
  // Clearing the subprogram and tail makes the next records go to the main list.
  JobListTail = nullptr;
  BeginSubprogram(1);
  CurrentJobTool = 1;
  EmitAxesMove(1, 0, 0, 0, 1);
  EmitSubprogramCall(2);
  EmitAxesMove(11, 0, 0, 0, 1);
  CurrentSubprogram = 0;
  JobListTail = nullptr;
  EmitSubprogramCall(1);
  EmitAxesMove(100, 0, 0, 0, 1);
  // Subprogram 55 has no records, so its call adds no step.
  EmitSubprogramCall(55);  // empty: skipped
  EmitAxesMove(101, 0, 0, 0, 1);
  Begin();
  std::vector<int32_t> xs;
  for (const MachineStep& s : JobSteps()) xs.push_back(s.StepX);
  EXPECT_EQ(xs, (std::vector<int32_t>{1, 2, 11, 100, 101}));
  EXPECT_EQ(JobCallStack.Depth, 0);
  EXPECT_EQ(CurrentSubprogram, 0);
}

TEST_F(JobFeeder, ASubprogramCallingItselfIsCutAtTheFullStackOnce) {
  ProtocolCapture protocol;
  BeginSubprogram(3);
  CurrentJobTool = 1;
  EmitAxesMove(1, 0, 0, 0, 1);
  EmitSubprogramCall(3);
  CurrentSubprogram = 0;
  JobListTail = nullptr;
  EmitSubprogramCall(3);
  EmitAxesMove(9, 0, 0, 0, 1);
  Begin();
  const auto steps = JobSteps(1000);
  // Each nesting level yields one move at x 1, until the call stack is full. The call is then cut
  // once and the feed goes on to the main list's move at 9.
  ASSERT_EQ(steps.size(), static_cast<size_t>(kJobCallStackSize) + 1);
  EXPECT_EQ(steps.back().StepX, 9);
  int cut = 0;
  for (const std::string& t : protocol.Texts()) cut += t.find("call stack full") != std::string::npos;
  EXPECT_EQ(cut, 1);
}

TEST_F(JobFeeder, WorkOffsetRecordsSwitchTheSlotOnlyWithUseMultiple) {
  ProtocolCapture protocol;
  ParamTable[P::N1X + 4 * 2].value = 10000;  // G56 X
  ParamTable[P::N1X + 4 * 2 + 2].value = -5000;
  ReportedPosition[RepX] = 10000;
  EmitAxesMove(100, 0, 0, 0, 1);
  // With USEMULTIPLE0 set, this record selects the G56 slot (index 2). Its X 10000 and Z -5000 are
  // then added to the next move: 100 becomes 10100, and -100 becomes -5100.
  EmitWorkOffset(0, 0, 0, 0, 3, 0);
  EmitAxesMove(100, 0, -100, 0, 0x5);
  EmitWorkOffset(0, 0, 0, 0, 7, 0);
  for (int use : {1, 0}) {
    ParamTable[P::USEMULTIPLE0].value = use;
    Begin();
    const auto steps = JobSteps();
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[1].StepType, JrWorkOffsetSelect);
    EXPECT_EQ(steps[3].StepType, JrWorkOffsetSelect);
    if (use) {
      EXPECT_EQ(WorkOffsetSlot, 2);
      EXPECT_EQ(steps[2].StepX, 10100);
      EXPECT_EQ(steps[2].StepZ, -5100);
      EXPECT_TRUE(protocol.Has("Nullpunkt-Button G56"));
      EXPECT_TRUE(protocol.Has("NullX = 0 + 10000 - 0 = 10000"));
    } else {
      EXPECT_EQ(WorkOffsetSlot, 0);
      EXPECT_EQ(steps[2].StepX, 100);
    }
  }
}

TEST_F(JobFeeder, BeginTakesThePositionFromTheMachineInAbsoluteMode) {
  ParamTable[P::UX].value = 1000;
  MachinePosition[0] = 4000;
  MachinePosition[3] = 700;
  EmitAxesMove(0, 0, 0, 0, 0x2);
  Begin();
  // In absolute mode the start is the machine position minus the zero point: 4000 - 1000 = 3000. U
  // is taken from MachinePosition[3].
  EXPECT_EQ(FeedPosition.X, 3000);
  EXPECT_EQ(FeedPosition.U, 700);
  FreeAllJobLists();
  // When the list opens in incremental mode, the feed starts at zero on every axis.
  EmitAbsoluteMode(0);
  EmitAxesMove(0, 0, 0, 0, 0x2);
  Begin();
  EXPECT_EQ(FeedPosition.X, 0);
  EXPECT_EQ(FeedPosition.U, 0);
}

}  // namespace
