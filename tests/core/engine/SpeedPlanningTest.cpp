#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/engine/BlockRing.h"
#include "core/engine/CoreParamTable.h"
#include "core/engine/CoreSetupData.h"
#include "core/engine/CoreState.h"
#include "core/engine/LinkState.h"
#include "core/engine/LinkWorkArea.h"
#include "core/engine/MoveState.h"
#include "core/engine/PlannerState.h"
#include "core/engine/SpeedPlanning.h"
#include "platform/Clock.h"

namespace {

// The planner against a bare work area (no device): what it queues can be read back.
class Planner : public ::testing::Test {
 protected:
  void SetUp() override {
    qvclock::UseManualClock(1000);
    ASSERT_TRUE(AllocateLinkWorkArea());
    ResetLinkState();
    CoreLinkMode.store(2);
    // RES12 1: the fourth axis' direction line is not held.
    CoreParamTable[CP_RES12].value = 1;
  }
  void TearDown() override { FreeLinkWorkArea(); }

  // The move blocks queued since the start, in ring order.
  std::vector<int32_t> MoveBlocks() {
    std::vector<int32_t> out;
    for (int32_t i = NextBlock(pAppPtr->outzeiger);; i = NextBlock(i)) {
      if (IsMoveBlock(pAppPtr, i)) out.push_back(i);
      if (i == pAppPtr->inzeiger) break;
    }
    return out;
  }
};

struct FactorCase {
  int32_t a, b;
  int32_t factor;
  int32_t lead;
};

class TwoAxisFactor : public ::testing::TestWithParam<FactorCase> {};

TEST_P(TwoAxisFactor, FollowsTheBandsAndTheTieRule) {
  const FactorCase& c = GetParam();
  EXPECT_EQ(VectorSpeedFactor2(c.a, c.b), c.factor);
  EXPECT_EQ(VectorLeadDistance(), c.lead);
}

INSTANTIATE_TEST_SUITE_P(Bands, TwoAxisFactor,
                         ::testing::Values(FactorCase{1000, 1000, 1414, 1000},  // tie: b leads
                                           FactorCase{5000, 1000, 1019, 5000}, FactorCase{5001, 1000, 1000, 5001},
                                           FactorCase{1000, 3572, 1019, 3572}, FactorCase{3571, 1000, 1038, 3571},
                                           FactorCase{1021, 1000, 1379, 1021}, FactorCase{1020, 1000, 1400, 1020},
                                           FactorCase{1001, 1000, 1400, 1001}, FactorCase{0, 700, 1000, 700},
                                           FactorCase{1962, 1000, 1100, 1962}, FactorCase{1961, 1000, 1122, 1961}));

TEST(ThreeAxisFactor, MultipliesThePairsFactorsAndLetsTheLongestLead) {
  // Both ratios 1000: 1414 x 1414 / 1000.
  EXPECT_EQ(VectorSpeedFactor3(1000, 1000, 1000), 1999);
  // c not smaller than the pair's leader leads.
  EXPECT_EQ(VectorSpeedFactor3(1000, 2000, 4000), 1100 * 1100 / 1000);
  EXPECT_EQ(VectorLeadDistance(), 4000);
  // One distance 0: the two-axis rule on the others; two 0: 1000.
  EXPECT_EQ(VectorSpeedFactor3(2000, 0, 1000), 1100);
  EXPECT_EQ(VectorSpeedFactor3(0, 0, 5), 1000);
  EXPECT_EQ(VectorLeadDistance(), 5);
}

TEST_F(Planner, RampZeroStartsAtThirtyStepsPerSecondAndIsStoredTopFirst) {
  // MG 7000 over 250 ms: 28 steps per second per ms, below 30.
  CoreParamTable[CP_MG1].value = 7000;
  AxisSpeed[0].speed = 7000;
  AxisSpeed[0].prepared = 0;
  SelectSpeedProfile(0, 0);
  const AxisSpeedData& x = AxisSpeed[0];
  ASSERT_GT(x.ramp, 10);
  EXPECT_EQ(x.RampTable[static_cast<size_t>(x.ramp - 1)], 33333);
  // Reversed in place: index 0 is the top of the ramp, the periods rise towards the end.
  for (int i = 1; i < x.ramp; ++i) ASSERT_LE(x.RampTable[static_cast<size_t>(i - 1)], x.RampTable[static_cast<size_t>(i)]);
  EXPECT_GE(x.RampTable[0], 1000000 / 7000);
  EXPECT_EQ(x.RampTable[static_cast<size_t>(x.ramp)], 0);
  EXPECT_EQ(x.mdauer, 1000000 / 7000);
  EXPECT_EQ(x.sdauer, 1000);
}

TEST_F(Planner, TheFourthAxisMakesXYAndZStartTogether) {
  AxisSpeed[1].rampstart = 500;  // Y starts slower: 2000 us
  for (AxisSpeedData& a : AxisSpeed) a.prepared = 0;
  SelectSpeedProfile(0, 0);
  EXPECT_EQ(AxisSpeed[0].sdauer, 2000);
  EXPECT_EQ(AxisSpeed[1].sdauer, 2000);
  EXPECT_EQ(AxisSpeed[2].sdauer, 2000);
  EXPECT_EQ(AxisSpeed[3].sdauer, 1000);
  // The profile's periods by the slower of profile and axis speed.
  SpeedProfile[3].speed = 20000;
  SpeedProfile[3].prepared = 0;
  SelectSpeedProfile(3, 1);
  EXPECT_EQ(MoveState.leadPeriod, 100u);  // the axis' 10000 steps per second
  EXPECT_EQ(SpeedProfile[3].prepared, 2);
}

TEST(RampShapes, HaveTheirFixedPoints) {
  for (int i = 0; i <= 19; ++i) EXPECT_EQ(RampShapeValue(2, i), 0) << i;
  EXPECT_EQ(RampShapeValue(2, 20), 1);
  EXPECT_EQ(RampShapeValue(2, 511), 512);
  EXPECT_EQ(RampShapeValue(2, 1023), 1024);
  const int points[][2] = {{63, 2},    {127, 18},  {255, 106},  {383, 274},  {511, 512},
                           {639, 749}, {767, 917}, {895, 1005}, {1023, 1024}};
  for (const auto& p : points) EXPECT_EQ(RampShapeValue(3, p[0]), p[1]) << p[0];
  for (int i = 1; i < 1024; ++i) ASSERT_LE(RampShapeValue(3, i - 1), RampShapeValue(3, i));
  EXPECT_EQ(RampShapeValue(1, 0), 1);
  EXPECT_EQ(RampShapeValue(1, 1023), 1024);
}

TEST_F(Planner, TheShapedRampRisesToTheTopSpeed) {
  CoreParamTable[CP_RP].value = 1;
  AxisSpeed[0].prepared = 0;
  SelectSpeedProfile(0, 0);
  const AxisSpeedData& x = AxisSpeed[0];
  ASSERT_GT(x.ramp, 10);
  // Linear shape: K = S(3) = 4, so the ramp starts at 10000 * 4 / 1024 = 39 steps per second.
  EXPECT_EQ(x.RampTable[static_cast<size_t>(x.ramp - 1)], 1000000 / 39);
  EXPECT_GE(x.RampTable[0], 100);
}

// X 3, Y -2: X steps on every pattern, Y on the first and the third, with its direction bit.
TEST_F(Planner, TheBresenhamPatternOfThreeAgainstTwo) {
  int32_t x = 3, y = -2, z = 0, u = 0;
  PlanLinearMoveSpeed(x, y, z, u, 1);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  const std::vector<int32_t> blocks = MoveBlocks();
  ASSERT_EQ(blocks.size(), 3u);
  const uint8_t expected[] = {0x02 | 0x0C, 0x02 | 0x04, 0x02 | 0x0C};  // Y keeps its direction bit
  const int8_t ySteps[] = {1, 0, 1};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(pAppPtr->pattern[blocks[i]], expected[i]) << i;
    EXPECT_EQ(pAppPtr->steps[blocks[i]][0], -1) << i;  // step bit alone: -1 on the wire
    EXPECT_EQ(pAppPtr->steps[blocks[i]][1], ySteps[i]) << i;
  }
  // The direction set before the move carries the first pattern.
  const int32_t first = NextBlock(0);
  EXPECT_EQ(pAppPtr->time[first], static_cast<uint32_t>(kBlockDirection));
  EXPECT_EQ(pAppPtr->pattern[first], expected[0]);
}

// A move cut by a full ring goes on at the next step with the same error terms.
TEST_F(Planner, AMoveResumesAfterAFullRingWhereItStopped) {
  std::vector<uint8_t> whole;
  {
    int32_t x = 700, y = 300, z = -200, u = 50;
    PlanLinearMoveSpeed(x, y, z, u, 1);
    for (int32_t i : MoveBlocks()) whole.push_back(pAppPtr->pattern[i]);
  }
  ASSERT_EQ(whole.size(), 700u);
  FreeLinkWorkArea();
  ASSERT_TRUE(AllocateLinkWorkArea());
  ResetLinkState();
  // Room for the direction set and 100 steps.
  pAppPtr->outzeiger = 102;
  pAppPtr->inzeiger = 0;
  int32_t x = 700, y = 300, z = -200, u = 50;
  PlanLinearMoveSpeed(x, y, z, u, 1);
  EXPECT_EQ(QueuedBlockCount(), 65535);
  EXPECT_EQ(x, 600);
  std::vector<uint8_t> parts;
  for (int32_t i = 2; i <= 101; ++i) parts.push_back(pAppPtr->pattern[i]);
  // The link released everything: the ring has room again.
  pAppPtr->outzeiger = pAppPtr->inzeiger;
  const int32_t from = pAppPtr->inzeiger;
  PlanLinearMoveSpeed(x, y, z, u, 0);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(u, 0);
  for (int32_t i = NextBlock(from);; i = NextBlock(i)) {
    if (IsMoveBlock(pAppPtr, i)) parts.push_back(pAppPtr->pattern[i]);
    if (i == pAppPtr->inzeiger) break;
  }
  EXPECT_EQ(parts, whole);
}

// An axis that cannot follow at the lead's period slows the lead down.
TEST_F(Planner, TheSlowestAxisSetsTheLeadPeriod) {
  SpeedProfile[0].speed = 10000;
  SpeedProfile[0].prepared = 0;
  AxisSpeed[1].speed = 2000;  // Y at most 2000 steps per second: 500 us per step
  for (AxisSpeedData& a : AxisSpeed) a.prepared = 0;
  int32_t x = 1000, y = 800, z = 0, u = 0;
  PlanLinearMoveSpeed(x, y, z, u, 1);
  // Lead X at 100 us would make Y step every 125 us; Y needs 500: 500 * 800 / 1000.
  EXPECT_EQ(MoveState.leadPeriod, 400u);
}

class CornerRadius : public Planner {
 protected:
  void SetUp() override {
    Planner::SetUp();
    SpeedProfile[0].speed = 5000;
    SpeedProfile[0].prepared = 0;
    SelectSpeedProfile(0, 0);  // period 200, sdauer 1000: rate span 1000 - 5000
    SpeedChangeLow = 166;
    SpeedChangeHigh = 192;
    SpeedChangeHoldCount = 3;
    SetBraked(0);
    CornerRadiusSpeed(0, 0, 1);
  }
  uint32_t Segment(int32_t radius, uint32_t period) {
    MoveState.ArcRadius = radius;
    MoveState.leadPeriod = period;
    PlannerState.factor2 = 0;
    CornerRadiusSpeed(100, 100, 0);
    return MoveState.leadPeriod;
  }
};

TEST_F(CornerRadius, TwoTightSegmentsAfterAWideOneTakeTheStartSpeedOnTheSecond) {
  // Between the limits: 1000 + (50000 - 1000) * 4000 / 99000 steps per second.
  EXPECT_EQ(Segment(50000, 200), 1000000u / 2979);
  EXPECT_EQ(Segment(500, 200), 1000000u / 2979);  // the first tight one keeps the period
  EXPECT_EQ(Segment(500, 200), 1000u);            // the second runs at the start speed
}

TEST_F(CornerRadius, AtStandstillTheFirstTightSegmentRunsAtTheStartSpeed) {
  SetBraked(1);
  EXPECT_EQ(Segment(500, 200), 1000u);
}

struct ChangeCase {
  const char* name;
  int32_t secondRadius;
  std::vector<uint32_t> periods;  // of the segments after the first, all at the second radius
};

class SpeedChange : public CornerRadius, public ::testing::WithParamInterface<ChangeCase> {};

// A small change is not taken, a medium one after the hold count, a large one on the
// second segment.
TEST_P(SpeedChange, IsTakenByItsSize) {
  const uint32_t first = Segment(50000, 200);
  ASSERT_EQ(first, 335u);
  std::vector<uint32_t> got;
  for (size_t i = 0; i < GetParam().periods.size(); ++i) got.push_back(Segment(GetParam().secondRadius, 100));
  EXPECT_EQ(got, GetParam().periods);
}

INSTANTIATE_TEST_SUITE_P(
    Hysteresis, SpeedChange,
    ::testing::Values(
        // 1000000 / (1000 + 59000 * 4000 / 99000) = 295: 128 * 335 / 295 = 145, small.
        ChangeCase{"Small", 60000, {335, 335, 335}},
        // 238 us: 128 * 335 / 238 = 180, medium: held three times, then taken.
        ChangeCase{"Medium", 80000, {335, 335, 335, 238, 238}},
        // 201 us: 128 * 335 / 201 = 213, large: taken on the second segment.
        ChangeCase{"Large", 99000, {335, 201, 201, 201}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Planner, TheJumpLimitSlowsASuddenChangeOfDirection) {
  SpeedProfile[0].speed = 10000;
  SpeedProfile[0].prepared = 0;
  SelectSpeedProfile(0, 0);
  SetBraked(0);
  AxisJumpLimit(0, 0, 0, 1);
  MoveState.leadAxis = 0;
  MoveState.leadPeriod = 100;
  PlannerState.factor2 = 0;
  AxisJumpLimit(1000, 0, 0, 0);
  const uint32_t straight = MoveState.leadPeriod;
  // Full reverse on X: the jump is far above the limit, the period rises.
  MoveState.leadAxis = 0;
  MoveState.leadPeriod = 100;
  PlannerState.factor2 = 0;
  AxisJumpLimit(-1000, 0, 0, 0);
  EXPECT_GT(MoveState.leadPeriod, straight);
  EXPECT_LE(MoveState.leadPeriod, 60000u);
}

}  // namespace
