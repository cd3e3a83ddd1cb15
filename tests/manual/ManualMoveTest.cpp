/*
 * Tests the free-function manual mode (EndeMan, SwitchManualOutputs, StopMan), which works on the
 * global ManuellZustand rather than on a ManualMachine. It also covers the side panel's StopMan.
 * ProtocolCapture collects the log lines so the tests can check what was logged. The tests leave
 * manual mode from idle and during a move, switch the outputs in different states, and check the
 * log lines of both stops.
 */
#include "manual/ManualMove.h"

#include <gtest/gtest.h>

#include "app/ProgramStateStack.h"
#include "core/host/ReceiveState.h"
#include "manual/LeftManuell.h"
#include "operations/CommandSequencer.h"
#include "tests/app/BoxTestSupport.h"

namespace {

class ManualMode : public testing::Test {
 protected:
  ProtocolCapture protocol;
};

// From idle and online, EndeMan switches spindle and coolant off and pops manual mode, leaving the
// command sequencer on operation 5; popping that returns to idle.
TEST_F(ManualMode, LeavingFromIdleEndsManualModeAndSwitchesTheOutputsOff) {
  ControllerOffline = 0;
  SpindleOn = CoolantOn = 1;
  ZustandOp(PUSH, ZsManual);
  ManuellZustand = 6;
  EndeMan();
  EXPECT_EQ(SpindleOn, 0);
  EXPECT_EQ(CoolantOn, 0);
  // Manual mode has popped; the sequencer sends the outputs.
  EXPECT_EQ(CurrentZustand, ZsCommand);
  EXPECT_EQ(CommandOp, 5);
  ZustandOp(POP, 0);
  EXPECT_EQ(CurrentZustand, ZsIdle);
}

// Running state 15 refuses the exit: only "EndeMan - Zustand - 15" is logged and manual mode stays
// on the stack.
TEST_F(ManualMode, LeavingWhileAMoveRunsOnlyWritesItsState) {
  ZustandOp(PUSH, ZsManual);
  ManuellZustand = 15;
  EndeMan();
  EXPECT_EQ(CurrentZustand, ZsManual);
  EXPECT_TRUE(protocol.Has("EndeMan - Zustand - 15"));
}

TEST_F(ManualMode, OutputsAreSwitchedOnlyIdleAndOnline) {
  struct Case {
    int32_t which;
    uint8_t offline;
    int32_t state;
    uint8_t spindle, coolant, aux;
  };
  // Selector 1 switches the spindle, 2 the coolant and 3 the aux output together with the pilot
  // laser. Nothing switches offline or in running state 15. The trace is which * 1000 + state,
  // e.g. 3501.
  const Case cases[] = {
      {1, 0, 0, 1, 0, 0}, {2, 0, 6, 0, 1, 0}, {3, 0, 501, 0, 0, 1},
      {1, 1, 0, 0, 0, 0},  // offline
      {1, 0, 15, 0, 0, 0},  // a move runs
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.which * 1000 + c.state);
    SpindleOn = CoolantOn = AuxOutputOn = PilotLaserOn = 0;
    ControllerOffline = c.offline;
    ManuellZustand = c.state;
    SwitchManualOutputs(c.which);
    EXPECT_EQ(SpindleOn, c.spindle);
    EXPECT_EQ(CoolantOn, c.coolant);
    EXPECT_EQ(AuxOutputOn, c.aux);
    EXPECT_EQ(PilotLaserOn, c.aux);
    while (ZustandDepth > 0) ZustandOp(POP, 0);
  }
}

// Each stop writes its own log line, so the dialog's stop and the side panel's stop can be told
// apart.
TEST_F(ManualMode, StopsAreProtocolled) {
  StopMan();
  TLeftManuellClass side;
  side.StopMan();
  EXPECT_TRUE(protocol.Has("StopMan Manuell Dialog"));
  EXPECT_TRUE(protocol.Has("StopMan : Sidepanel"));
}

}  // namespace
