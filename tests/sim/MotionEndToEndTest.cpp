#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/engine/CoreParamTable.h"
#include "core/engine/CoreSetupData.h"
#include "core/engine/CoreState.h"
#include "core/engine/BlockRing.h"
#include "core/engine/LinkState.h"
#include "core/engine/MoveState.h"
#include "core/engine/LinkWorkArea.h"
#include "tests/sim/LinkedCore.h"

namespace {

struct StraightMove {
  const char* name;
  int32_t steps[4];
};

class StraightMoves : public LinkedCoreTest, public ::testing::WithParamInterface<StraightMove> {};

TEST_P(StraightMoves, ArriveAtTheSimulatorsPositionsToTheStep) {
  Open();
  // With RES12 0 the fourth axis' direction line is held set; a move of U both ways needs 1.
  CoreParamTable[CP_RES12].value = 1;
  Tick(20);
  int32_t before[4];
  for (int k = 0; k < 4; ++k) {
    before[k] = sim->MachinePosition(k);
    ASSERT_EQ(GetLinkAxisPosition(k), before[k]) << k;
  }
  const StraightMove& m = GetParam();
  Move(m.steps[0], m.steps[1], m.steps[2], m.steps[3]);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(sim->MachinePosition(k), before[k] + m.steps[k]) << "axis " << k;
    EXPECT_EQ(GetLinkAxisPosition(k), before[k] + m.steps[k]) << "axis " << k;
  }
  EXPECT_EQ(MotionPending(), 0);
  EXPECT_EQ(LinkVars.outstanding, 0);
}

INSTANTIATE_TEST_SUITE_P(Moves, StraightMoves,
                         ::testing::Values(StraightMove{"TwoAxes", {3000, -2000, 0, 0}},
                                           StraightMove{"FourAxes", {1000, 2000, -1500, 500}},
                                           StraightMove{"OneStep", {0, 0, 1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The step path follows the ramp table from the start period down to the move's period,
// and the ramp-down re-times the tail back up the table to the start period.
TEST_F(LinkedCoreTest, RampUpAndRampDownFollowTheRampTable) {
  Open();
  Tick(20);
  SpeedProfile[0].speed = 10000;
  SpeedProfile[0].prepared = 0;
  StartMove(5000, 0, 0, 0);
  ASSERT_EQ(pending[0], 0);  // the whole move fits the ring
  const AxisSpeedData& x = AxisSpeed[0];
  ASSERT_GT(x.ramp, 100);
  const uint32_t period = MoveState.leadPeriod;
  EXPECT_EQ(period, 100u);
  // The blocks after the direction set, in ring order.
  std::vector<uint32_t> times;
  for (int32_t i = NextBlock(pAppPtr->outUSB); ; i = NextBlock(i)) {
    if (IsMoveBlock(pAppPtr, i)) times.push_back(pAppPtr->time[i]);
    if (i == pAppPtr->inzeiger) break;
  }
  ASSERT_EQ(times.size(), 5000u);
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(times[static_cast<size_t>(i)], static_cast<uint32_t>(x.RampTable[static_cast<size_t>(x.ramp - 1 - i)]))
        << "ramp-up block " << i;
  EXPECT_EQ(times[static_cast<size_t>(x.ramp)], period);
  bremsen();
  std::vector<uint32_t> after;
  for (int32_t i = NextBlock(pAppPtr->outUSB); ; i = NextBlock(i)) {
    if (IsMoveBlock(pAppPtr, i)) after.push_back(pAppPtr->time[i]);
    if (i == pAppPtr->inzeiger) break;
  }
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(after[after.size() - 1 - static_cast<size_t>(i)],
              static_cast<uint32_t>(x.RampTable[static_cast<size_t>(x.ramp - 1 - i)]))
        << "ramp-down block " << i;
  // The controller runs exactly these times: the Move packets carry their sum.
  uint64_t planned = 0;
  for (uint32_t t : after) planned += t;
  ASSERT_TRUE(TickUntilStanding());
  uint64_t sent = 0;
  for (const std::string& e : Journal("Move ")) sent += std::stoul(Fields(e)[2]);
  // The start dwell (one Wait packet of 50 ms) travels in the same packets.
  EXPECT_EQ(sent, planned + 50000);
  EXPECT_EQ(sim->MachinePosition(0), 15000);
}

struct PacketCase {
  const char* name;
  int32_t speed;
  uint32_t packetTime;
  int stepsPerPacket;
};

class PacketsOfACruise : public LinkedCoreTest, public ::testing::WithParamInterface<PacketCase> {};

// Packets are numbered one after the other, short blocks merged up to MoveBlock, and all of
// them acknowledged when the move stands.
TEST_P(PacketsOfACruise, AreNumberedMergedAndAcknowledged) {
  Open();
  Tick(20);
  sim->ClearJournal();
  SpeedProfile[0].speed = GetParam().speed;
  SpeedProfile[0].prepared = 0;
  AxisSpeed[0].rampstart = GetParam().speed;  // no ramp: every block runs at the period
  AxisSpeed[0].prepared = 0;
  Move(600, 0, 0, 0);
  const std::vector<std::string> moves = Journal("Move ");
  ASSERT_FALSE(moves.empty());
  int previous = -1;
  int steps = 0;
  int full = 0;
  for (const std::string& e : moves) {
    const std::vector<std::string> f = Fields(e);
    const int seq = std::stoi(f[1]);
    if (previous >= 0) EXPECT_EQ(seq, (previous + 1) & 1023) << e;
    previous = seq;
    steps += std::stoi(f[3]);
    if (static_cast<uint32_t>(std::stoul(f[2])) == GetParam().packetTime &&
        std::stoi(f[3]) == -GetParam().stepsPerPacket)
      ++full;
  }
  // A positive move of the core is a negative step count on the wire.
  EXPECT_EQ(steps, -600);
  EXPECT_GE(full, 600 / GetParam().stepsPerPacket - 2);
  EXPECT_EQ((USBfolgenr + 1) & 1023, PCfolgenr);
  EXPECT_EQ(pAppPtr->bufcnt, 0);
  EXPECT_EQ(MotionPending(), 0);
  EXPECT_EQ(QueuedBlockCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cruises, PacketsOfACruise,
                         ::testing::Values(PacketCase{"ThreeBlocksOf1000us", 1000, 3000, 3},
                                           PacketCase{"BlocksOf2000usAreNotMerged", 500, 2000, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The link packs until 900 numbers are unacknowledged, and never beyond.
TEST_F(LinkedCoreTest, PackingStopsAt900UnacknowledgedPackets) {
  Open();
  Tick(20);
  SpeedProfile[0].speed = 500;
  SpeedProfile[0].prepared = 0;
  AxisSpeed[0].rampstart = 500;
  AxisSpeed[0].prepared = 0;
  StartMove(3000, 0, 0, 0);
  int most = 0;
  bool sawFull = false;
  for (int i = 0; i < 400; ++i) {
    Tick();
    most = std::max(most, (PCfolgenr - USBfolgenr) & 1023);
    sawFull = sawFull || LinkVars.full;
  }
  EXPECT_EQ(most, 900);
  EXPECT_TRUE(sawFull);
}

}  // namespace
