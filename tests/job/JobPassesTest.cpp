/*
 * Checks the passes that rework the emitted job record list: extents through subprogram calls,
 * origin placement, merging of short moves, power scaling and quantizing, rotation, dropping of
 * up-moves to the origin, surface-map correction, levelling and dispense marks. Each test builds
 * records on the global JobList with the emitter functions, runs one pass, then walks the result
 * with Records. The fixture zeroes the shared parameters the passes read, and TearDown frees every
 * list, so no records or settings carry from one test to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "job/DispensePass.h"
#include "job/JobEmitters.h"
#include "job/JobListEdit.h"
#include "job/JobLoadFlags.h"
#include "job/JobLoader.h"
#include "job/JobPostPasses.h"
#include "job/JobRecords.h"
#include "job/LevelledJobList.h"
#include "job/SurfaceMapCorrection.h"
#include "operations/SurfaceMap.h"
#include "preview/PreviewViewState.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/job/JobTestSupport.h"
#include "operations/ConnectionFacts.h"
#include "ui/params/ToolCount.h"

namespace {

// Follows Next links from head and keeps the pointers in list order; an empty list gives an empty
// vector. Pass LevelledJobList or another head to walk a list other than the main one.
std::vector<const JobRecord*> Records(const JobRecord* head = JobList) {
  std::vector<const JobRecord*> out;
  for (const JobRecord* r = head; r; r = r->Next) out.push_back(r);
  return out;
}

class JobPasses : public testing::Test {
 protected:
  void SetUp() override {
    ToolCount = 10;
    // ParamTable is global, so a value set by one test, such as CVMIN or WTAST, would otherwise
    // change the passes in the next test.
    for (unsigned p : {P::UX, P::UY, P::UZ, P::SP, P::SPX, P::SPY, P::NCDREHEN, P::KORVANIT, P::OEM, P::CVMIN,
                       P::PA00, P::WTAST, P::DSAUS, P::GI, P::UL, P::MCL})
      ParamTable[p].value = 0;
    ParamTable[P::MA].value = 3;  // micrometres
    // SelectJobParser also empties the record list and returns its records to the pool, as
    // FreedRecordsGoBackToThePool checks, so each test starts with no records.
    SelectJobParser();
    DataFormat = 0;
  }
  void TearDown() override { FreeAllJobLists(); }
  // One pen-down path: reach the first point with the pen up, lower the pen, cut through the
  // remaining points, then lift at the last one.
  void Cut(std::initializer_list<std::pair<double, double>> points) {
    PenUpMove();
    EmitMove2D(points.begin()->first, points.begin()->second);
    PenDownMove();
    for (auto it = points.begin() + 1; it != points.end(); ++it) EmitMove2D(it->first, it->second);
    PenUpMove();
  }
};

TEST_F(JobPasses, ExtentsFollowIncrementsThroughRepeatedSubprogramCalls) {
  DataFormat = 3;
  SelectTool(1);
  EmitAbsoluteMode(0);
  PenDownMove();
  // The calls come before the subprogram body, so ComputeJobExtents has to resolve calls when it
  // walks the list, not when they are emitted.
  for (int i = 0; i < 3; ++i) EmitSubprogramCall(1);
  BeginSubprogram(1);
  EmitAxesMove(100, 0, 0, 0, 1);  // +100 in X per call
  // In incremental mode each call adds 100 to X, giving positions 100, 200 and 300, hence MinX 100
  // and MaxX 300.
  ComputeJobExtents();
  EXPECT_EQ(JobBoundingBox.MaxX, 300);
  EXPECT_EQ(JobBoundingBox.MinX, 100);
  ParamTable[P::OEM].value = 7;
  // Runs again after OEM changes, so the box depends on OEM as read at each call.
  ComputeJobExtents();
  EXPECT_EQ(JobBoundingBox.MaxY, 50000);
  EXPECT_EQ(JobBoundingBox.MinX, -50000);
}

// Each of the 100 subprograms calls the next one five times and the last calls back to 1, so the
// nesting never ends. The visit limit stops the walk, and ErrorBoxes answers the box shown so the
// test does not block.
TEST_F(JobPasses, ExtentsWalkOfAnEndlessNestStops) {
  ErrorBoxes boxes;  // answers the message
  SetJobExtentsVisitLimitForTest(100000);
  EmitSubprogramCall(1);
  for (int n = 1; n <= 100; ++n) {
    BeginSubprogram(n);
    for (int k = 0; k < 5; ++k) EmitSubprogramCall(n < 100 ? n + 1 : 1);
  }
  ComputeJobExtents();
  EXPECT_EQ(JobCallStack.Depth, 0);
  // The limit is global, so it is set back before later tests.
  SetJobExtentsVisitLimitForTest(0);
}

TEST_F(JobPasses, OriginByNpAndViewMode) {
  JobBoundingBox = {100, 50, 0, 10, 0, 0, 0};
  struct Case {
    int np;
    double x, y;
  } cases[] = {{0, 0, 10}, {1, 0, 0}, {2, 50, 30}, {3, 100, 10}, {4, 100, 30}, {5, 0, 50}};
  // In view mode 1 the reference display follows the origin for every NP.
  PreviewViewMode = 1;
  for (const Case& c : cases) {
    ParamTable[P::NP].value = c.np;
    PlaceJobOrigin();
    EXPECT_EQ(JobOrigin.X, c.x) << c.np;
    EXPECT_EQ(JobOrigin.Y, c.y) << c.np;
    EXPECT_EQ(JobReferenceDisplay.X, c.x) << c.np;
  }
  PreviewViewMode = 0;
  PlaceJobOrigin();
  EXPECT_EQ(JobReferenceDisplay.X, 50);  // the centre in the workpiece view
}

TEST_F(JobPasses, ShortMovesMergeAfterTheFirstTwo) {
  ParamTable[P::CVMIN].value = 5;
  SelectTool(1);
  Cut({{0, 0}, {3, 0}, {6, 0}, {9, 0}, {12, 0}, {15, 0}});
  MergeShortMoves();
  std::vector<double> xs;
  for (const JobRecord* r : Records()) xs.push_back(r->V1);
  // the up-move, two short steps kept, the inner point 12 gone, the end and the lift
  EXPECT_EQ(xs, (std::vector<double>{0, 3, 6, 9, 15, 15}));
}

// The cut starts at x 10, so a 20 µm lead-in puts the third record at 10 + 20 = 30.
TEST_F(JobPasses, TangentialLeadInOnLongCuts) {
  TangentialOn = 1;
  ParamTable[P::UT].value = 1;
  ParamTable[P::CVMIN].value = 10;  // lead-in 20 µm
  SelectTool(1);
  Cut({{10, 0}, {1010, 0}});
  MergeShortMoves();
  const auto r = Records();
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[2]->V1, 30);
  // TangentialOn is global and SetUp does not reset it.
  TangentialOn = 0;
}

TEST_F(JobPasses, PowerScaledToPercent) {
  ParamTable[P::UL].value = ParamTable[P::MCL].value = 1;
  EmitPower(255);
  EmitPower(128);
  // With UL and MCL at 1, 255 maps to 100 percent and 128 maps to 128 / 255 × 100 ≈ 50.196.
  ScaleJobPower();
  EXPECT_EQ(JobList->V1, 100);
  EXPECT_NEAR(JobList->Next->V1, 50.196, 1e-3);
}

TEST_F(JobPasses, RotationSetsTheFileOriginAndAxes) {
  ParamTable[P::WTAST].value = 9000;
  SelectTool(1);
  Cut({{100, 0}, {200, 0}});
  // The first point (100, 0) is expected at (0, 100), with both axis bits set and NP switched to
  // 1.
  RotateJobRecords();
  EXPECT_NEAR(JobList->V1, 0, 1e-9);
  EXPECT_NEAR(JobList->V2, 100, 1e-9);
  EXPECT_EQ(JobList->TypeWord & (kJobAxisX | kJobAxisY), kJobAxisX | kJobAxisY);
  EXPECT_EQ(ParamTable[P::NP].value, 1);
}

TEST_F(JobPasses, UpMovesToTheOriginGoOnlyWhenTheJobLiesOnOneSide) {
  ParamTable[P::PA00].value = 1;
  for (double offset : {10.0, -50.0}) {
    // Each pass of the loop starts from an empty list, so the counts of the two offsets stay
    // separate.
    SelectJobParser();
    SelectTool(1);
    EmitMove2D(0, 0);
    Cut({{offset, 10}, {offset + 100, 10}});
    EmitMove2D(0, 0);
    const size_t before = Records().size();
    DropLeadingUpMoves();
    // At offset 10 the whole job lies on the positive side and two records go. At -50 the job
    // spans the origin and every record stays.
    EXPECT_EQ(Records().size(), offset > 0 ? before - 2 : before) << offset;
  }
}

TEST_F(JobPasses, OneHeartbeatPer4000Records) {
  ParamTable[P::UL].value = ParamTable[P::MCL].value = 1;
  for (int i = 0; i < 12001; ++i) EmitPower(200);
  const int64_t before = JobPassHeartbeats;
  ScaleJobPower();
  // 12001 records hold three full blocks of 4000, so three heartbeats.
  EXPECT_EQ(JobPassHeartbeats - before, 3);
}

// A map of 3 x 3 measured points (positions 0, 10 mm, 20 mm with a real border cell each side).
void SlopedMap(int32_t perMm) {
  SurfaceMapData& m = SurfaceMap;
  m = SurfaceMapData{};
  m.columns = m.rows = 3;
  m.stepX = m.stepY = 10000;
  // Positions are in µm; the outer -10000 and 30000 are the border cells around the measured 0,
  // 10000 and 20000.
  m.xPositions = m.yPositions = {-10000, 0, 10000, 20000, 30000};
  m.heights.assign(5, std::vector<int32_t>(5, 0));
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) m.heights[i][j] = m.xPositions[i] / 1000 * perMm;
  SurfaceMapLoaded = 1;
  // Needed so lookups do not use values cached from the map of an earlier call.
  ForgetSurfaceMapCache();
}

TEST_F(JobPasses, SurfaceMapHeightsAndCorrection) {
  SlopedMap(0);
  SurfaceCorrectionOn = 1;
  EXPECT_EQ(SurfaceMapCorrection(12345, 999), 0);
  SlopedMap(1);
  // (5000, 5000) lies halfway between heights 0 and 10, giving 5.
  EXPECT_EQ(InterpolateSurfaceMapZ(5000, 5000), 5);
  EXPECT_EQ(SurfaceMapCorrection(1000000, 0), -1000);  // past the border on the last column's slope
  SurfaceCorrectionOn = 0;
  EXPECT_EQ(SurfaceMapCorrection(1000000, 0), 0);
  SurfaceCorrectionOn = 1;
  // RebaseSurfaceMap shifts the map so that the Z at machine 0 matches UZ; a second call finds no
  // shift to make.
  ParamTable[P::UZ].value = 500;
  RebaseSurfaceMap();
  EXPECT_EQ(SurfaceMapZAtMachine(0), 500);
  const int32_t h = SurfaceMap.heights[2][2];
  RebaseSurfaceMap();
  EXPECT_EQ(SurfaceMap.heights[2][2], h);  // nothing changed: no shift
  // positions that do not ascend: the lower edge, no division by zero
  SurfaceMap.xPositions = {0, 0, 0, 0, 0};
  // With equal positions the lookup returns a stored height, not an interpolated one.
  EXPECT_EQ(InterpolateSurfaceMapZ(5, 5), SurfaceMap.heights[3][0 + 1]);
  SurfaceCorrectionOn = 0;
  SurfaceMapLoaded = 0;
}

TEST_F(JobPasses, LongCutBecomesAPowerOfTwoOfPieces) {
  SlopedMap(0);
  ParamTable[P::SX].value = ParamTable[P::SY].value = 1000;
  SelectTool(1);
  Cut({{0, 0}, {100000, 0}});
  // BuildLevelledList reads from JobBaseList, so the test points it at the main list and clears it
  // afterwards.
  JobBaseList = JobList;
  BuildLevelledList();
  size_t cuts = 0;
  // Only pen-down records with V1 above 0 are counted, so the plunge at x 0 is left out. 64 pieces
  // of 100000 are about 1563 long each, and 128 would be about 781.
  for (const JobRecord* r : Records(LevelledJobList)) cuts += !IsJobPenUp(r) && r->V1 > 0;
  EXPECT_EQ(cuts, 64u);
  FreeLevelledList();
  JobBaseList = nullptr;
  SurfaceMapLoaded = 0;
}

TEST_F(JobPasses, PowerQuantizedAndRepeatedPowerRecordsDropped) {
  EmitPower(255);
  EmitPower(14);
  EmitPower(15);
  EmitPower(254);
  QuantizeJobPower();
  std::vector<double> v;
  for (const JobRecord* r : Records()) v.push_back(r->V1);
  // step 15: 14, 15 and 254 become 0, 15 and 240; of three in a row after the first the 0 goes
  EXPECT_EQ(v, (std::vector<double>{255, 15, 240}));
}

TEST_F(JobPasses, PowerWindowCollapsesACollinearLine) {
  SelectTool(1);
  PenDownMove();
  for (int i = 0; i <= 6; ++i) {
    EmitMove3D(i * 100, 0, 0);
    EmitPower(160);
  }
  EmitMove3D(700, 0, 0);
  QuantizeJobPower();
  std::vector<double> xs;
  for (const JobRecord* r : Records())
    if ((r->TypeWord & 0xFF) == 1) xs.push_back(r->V1);
  EXPECT_EQ(xs.front(), 0);
  EXPECT_EQ(xs.back(), 700);
  EXPECT_LT(xs.size(), 4u);
  // a power change of a larger step is no collinear merge
}

TEST_F(JobPasses, DispenseMarksSitTheDistanceBeforeEachCutEnd) {
  DosingOn = 1;
  ParamTable[P::DSAUS].value = 20;  // 2 mm
  SelectTool(1);
  Cut({{0, 0}, {10000, 0}});
  Cut({{0, 5000}, {1000, 5000}});  // too short
  // The long cut ends at 10000, so a 2 mm (2000) distance puts the mark between 8000 and 10000.
  // The 1000-long cut is shorter than 2000 and gets no mark.
  InsertDispenseOffMarks();
  InsertDispenseOffMarks();  // again: still one mark
  const auto r = Records();
  size_t marks = 0;
  for (size_t i = 0; i < r.size(); ++i)
    if ((r[i]->TypeWord & 0xFF) == JrDispenseOff) {
      ++marks;
      EXPECT_EQ(r[i - 1]->V1, 8000);
      EXPECT_EQ(r[i + 1]->V1, 10000);
    }
  EXPECT_EQ(marks, 1u);
  DosingOn = 0;
}

TEST_F(JobPasses, ArcsBecomeMovesForDispensingExceptInNcpJobs) {
  DosingOn = 1;
  ParamTable[P::DSAUS].value = 1;
  for (int format : {0, 6}) {
    // Each format starts from an empty list before DataFormat is set.
    SelectJobParser();
    DataFormat = format;
    SelectTool(1);
    PenUpMove();
    EmitMove2D(0, 0);
    PenDownMove();
    EmitArc(5, 0, 0, 1, 1);
    EmitMove2D(100000, 0);
    EmitArc(0, 0, 0, 0, 0);
    PenUpMove();
    InsertDispenseOffMarks();
    size_t arcs = 0;
    for (const JobRecord* r : Records()) arcs += (r->TypeWord & 0xFF) == JrArcStart;
    // Only format 6 keeps its arc start; format 0 turns the arc into moves.
    EXPECT_EQ(arcs, format == 6 ? 1u : 0u) << format;
  }
  DosingOn = 0;
}

}  // namespace
