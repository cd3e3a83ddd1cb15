#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/engine/AxisScaling.h"
#include "core/engine/CoreSetupData.h"
#include "core/engine/CoreState.h"
#include "core/engine/LinkWorkArea.h"
#include "core/engine/PositioningCommands.h"
#include "tests/sim/LinkedCore.h"

namespace {

// The positioning mode against the simulated machine: axes a little way off their
// reference switches, homing and moves at a brisk speed.
class PositioningOnTheMachine : public LinkedCoreTest {
 protected:
  void OpenInMode1() {
    settings.axes[0].start = 1500;
    settings.axes[1].start = 1200;
    Open();
    Tick(20);
    for (int p : {0, 398}) {
      SpeedProfile[p].speed = 20000;
      SpeedProfile[p].prepared = 0;
    }
    ASSERT_EQ(Send("@M1\r"), "\r");
  }
  bool Idle() {
    return GetPositioningState() == 0 && MotionPending() == 0 && sim->QueuedPackets() == 0;
  }
  // Ticks until the interpreter and the machine stand; the replies meanwhile.
  std::string RunToIdle() {
    std::string out;
    EXPECT_TRUE(TickUntil([&] {
      out += Replies();
      return Idle();
    }));
    return out + Replies();
  }
};

TEST_F(PositioningOnTheMachine, RelativeTargetsAddUpAndStepTargetsAreSteps) {
  OpenInMode1();
  ASSERT_EQ(Send("$C\r"), "\r");
  const int32_t x0 = sim->MachinePosition(0);
  const int32_t y0 = sim->MachinePosition(1);
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(Send("$E1,x100\r"), "\r");
    RunToIdle();
  }
  EXPECT_EQ(CorePosition[0], 200);
  EXPECT_EQ(sim->MachinePosition(0), x0 + AxisScaleFixed(200, 0));
  ASSERT_EQ(Send("$L1,Y-300,x-50\r"), "\r");
  RunToIdle();
  EXPECT_EQ(sim->MachinePosition(1), y0 - 300);
  EXPECT_EQ(sim->MachinePosition(0), x0 + AxisScaleFixed(200, 0) - 50);
  EXPECT_EQ(GetLinkAxisPosition(1), -300);
  EXPECT_EQ(CorePosition[1], AxisScale(-300, 1));
}

TEST_F(PositioningOnTheMachine, HomingFindsEachSwitchAndZeroesItsAxis) {
  OpenInMode1();
  ASSERT_EQ(Send("$HYX\r"), "\r");
  const std::string events = RunToIdle();
  // Each finished move step reports move done; the run ends with homing done.
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), '\x04');
  EXPECT_EQ(std::count(events.begin(), events.end(), '\x04'), 1);
  EXPECT_EQ(CoreHomed, 1);
  EXPECT_EQ(HomingActive, 0);
  for (int k : {0, 1}) {
    EXPECT_EQ(GetLinkAxisPosition(k), 0) << k;
    EXPECT_EQ(CorePosition[k], 0) << k;
    EXPECT_EQ(CoreStepPosition[k], 0) << k;
    // Just off the switch, which is active at or below 0.
    EXPECT_GT(sim->MachinePosition(k), 0) << k;
    EXPECT_LT(sim->MachinePosition(k), 600) << k;
    EXPECT_NE(ReferencePositions[k], 0) << k;
  }
  // Z was not named and did not move.
  EXPECT_EQ(sim->MachinePosition(2), 20000);
  EXPECT_EQ(Send("@X\r"), "@X04\r");
}

TEST_F(PositioningOnTheMachine, AnAxisWithoutAReferenceInputIsPassedOver) {
  Open();
  Tick(20);
  SpeedProfile[398].speed = 20000;
  SpeedProfile[398].prepared = 0;
  ASSERT_EQ(Send("#I236,0,0,0\r"), "\r");  // Y's reference input unmapped
  ASSERT_EQ(Send("@M1\r"), "\r");
  const int32_t y = sim->MachinePosition(1);
  ASSERT_EQ(Send("$HYx\r"), "\r");
  RunToIdle();
  EXPECT_EQ(sim->MachinePosition(1), y);
  EXPECT_EQ(GetLinkAxisPosition(0), 0);
  EXPECT_LT(sim->MachinePosition(0), 600);
  EXPECT_EQ(CoreHomed, 1);
}

// The reference offset moves on from the switch and the axis is zero there.
TEST_F(PositioningOnTheMachine, AReferenceOffsetMovesOnBeforeZeroing) {
  OpenInMode1();
  ASSERT_EQ(Send("$HX\r"), "\r");
  RunToIdle();
  const int32_t atSwitch = sim->MachinePosition(0);
  HomingRecord[0].offset = 700;  // away from the switch
  ASSERT_EQ(Send("$HX\r"), "\r");
  RunToIdle();
  EXPECT_EQ(sim->MachinePosition(0), atSwitch + AxisScaleFixed(700, 0));
  EXPECT_EQ(GetLinkAxisPosition(0), 0);
  EXPECT_EQ(CorePosition[0], 0);
}

struct CancelCase {
  const char* name;
  const char* line;
};

class HomingCancel : public PositioningOnTheMachine, public ::testing::WithParamInterface<CancelCase> {};

// The host cancels a homing run with a brake or a stop: the run ends with the positions
// taken from the link and the machine not homed.
TEST_P(HomingCancel, EndsTheRunUnhomed) {
  settings.axes[0].start = 30000;
  OpenInMode1();
  ASSERT_EQ(Send("$HX\r"), "\r");
  Tick(300);
  ASSERT_EQ(GetPositioningState(), 6);
  EXPECT_EQ(HomingActive, 1);
  ASSERT_EQ(Send(GetParam().line), "\r");
  RunToIdle();
  EXPECT_EQ(HomingActive, 0);
  EXPECT_EQ(CoreHomed, 0);
  EXPECT_GT(sim->MachinePosition(0), 0);
  EXPECT_EQ(CorePosition[0], AxisScale(GetLinkAxisPosition(0), 0));
}

INSTANTIATE_TEST_SUITE_P(Lines, HomingCancel,
                         ::testing::Values(CancelCase{"Brake", "@B\r"}, CancelCase{"Stop", "@S\r"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Input 253 brakes a running move, and the core takes the positions from the link.
TEST_F(PositioningOnTheMachine, Input253BrakesAMoveAndTheLinkGivesThePositions) {
  OpenInMode1();
  ASSERT_EQ(Send("#I253,001h,7,1\r"), "*001\r");  // not a positioning line
  ASSERT_EQ(Send("@M0\r"), "\r");
  // Controller line 1; the port's bit 7 is inverted by the hardware.
  ASSERT_EQ(Send("#I253,001h,7,1\r"), "\r");
  ASSERT_EQ(Send("@M1\r"), "\r");
  ASSERT_EQ(Send("$C\r"), "\r");
  SpeedProfile[0].speed = 2000;
  SpeedProfile[0].prepared = 0;
  ASSERT_EQ(Send("$E1,X20000\r"), "\r");
  Tick(400);
  ASSERT_NE(MotionPending(), 0);
  sim->ForceInput(1, 1);
  RunToIdle();
  const int32_t at = GetLinkAxisPosition(0);
  EXPECT_GT(at, 0);
  EXPECT_LT(at, AxisScaleFixed(20000, 0));
  EXPECT_EQ(CoreStepPosition[0], at);
  EXPECT_EQ(CorePosition[0], AxisScale(at, 0));
}

}  // namespace
