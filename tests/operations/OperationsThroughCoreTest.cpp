// Homing and a position move through the real command channel, the in-process control core
// and the simulated controller, on the manual clock.
#include "tests/operations/ThroughTheCore.h"

namespace {

class OperationsThroughTheCore : public ThroughTheCore {
 protected:
  void SetUp() override {
    ThroughTheCore::SetUp();
    Connect();
  }
};

TEST_F(OperationsThroughTheCore, HomingThenAParkMoveDriveTheSimulatedMachine) {
  ParamTable[P::SEP].value = 0;
  ZustandOp(PUSH, ZsHoming);
  ASSERT_TRUE(RunWhile(ZsHoming));
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(MachineHomed, 1);
  EXPECT_TRUE(protocol.Has("Reference move end"));

  ParamTable[P::PX].value = 10000;
  ParamTable[P::PY].value = 20000;
  ParamTable[P::PZ].value = 0;
  PosMoveKind = 5;
  ZustandOp(PUSH, ZsPosMove);
  ASSERT_TRUE(RunWhile(ZsPosMove));
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(MachinePosition[0], 10000);
  EXPECT_EQ(MachinePosition[1], 20000);
  EXPECT_TRUE(protocol.Has("Position move Park"));
  EXPECT_TRUE(protocol.Has("Position move end"));
}

}  // namespace
