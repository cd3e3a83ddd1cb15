#include <gtest/gtest.h>

#include <string>

#include "core/engine/AxisScaling.h"
#include "core/engine/CoreSetupData.h"
#include "core/engine/DirectCommands.h"
#include "core/engine/LinkWorkArea.h"
#include "tests/sim/LinkedCore.h"

namespace {

// A jog in direct mode repeats its segment without end until it is braked, then stands with
// the positions taken from the link.
TEST_F(LinkedCoreTest, ADirectJogRunsOnUntilBrakedAndStops) {
  Open();
  Tick(20);
  ASSERT_EQ(Send("@M4\r"), "\r");
  ASSERT_EQ(Send("!G1\r"), "\r");
  const int32_t x0 = sim->MachinePosition(0);
  const int32_t y0 = sim->MachinePosition(1);
  ASSERT_EQ(Send("!X2000,y-1000\r"), "\r");
  // At 2000 um/s the segment of 2000 steps takes a second: three seconds run it three times.
  Tick(3000);
  EXPECT_EQ(GetDirectMoveState(), 2);
  const int32_t dx = sim->MachinePosition(0) - x0;
  const int32_t dy = sim->MachinePosition(1) - y0;
  EXPECT_GT(dx, 4000);
  EXPECT_NEAR(dy, -dx / 2, 3);  // diagonal, Y at half the rate
  ASSERT_EQ(Send("!B\r"), "\r");
  ASSERT_TRUE(TickUntil([&] { return GetDirectMoveState() == 0; }));
  ASSERT_TRUE(TickUntilStanding());
  const int32_t stood = sim->MachinePosition(0);
  Tick(200);
  EXPECT_EQ(sim->MachinePosition(0), stood);
  EXPECT_EQ(CoreStepPosition[0], GetLinkAxisPosition(0));
  EXPECT_EQ(CorePosition[0], AxisScale(GetLinkAxisPosition(0), 0));
  Replies();  // the move-done event
  EXPECT_EQ(Send("@M1\r"), "\r");
}

}  // namespace
