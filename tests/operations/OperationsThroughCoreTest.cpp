// Homing and a position move through the real command channel, the in-process control core
// and the simulated controller, on the manual clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/StateDispatcher.h"
#include "core/engine/CoreEnvironment.h"
#include "core/engine/CoreLink.h"
#include "core/engine/LinkTimer.h"
#include "core/host/ReceivePump.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "operations/Homing.h"
#include "operations/PosMove.h"
#include "platform/Clock.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/StateStackReset.h"
#include "tests/support/TestEnv.h"
#include "ui/main/Quorvex.h"

namespace {

class OperationsThroughTheCore : public testing::Test {
 protected:
  void SetUp() override {
    ::setenv("QUORVEX_DEVICE", "sim", 1);
    qvclock::UseManualClock(5000);
    UseInternalCore = 1;
    ExeDir = qvtest::MakeTempDir("exe");
    ExePath = ExeDir + "QUORVEX";
    SetCoreFolder(qvtest::MakeTempDir("core"));
    ParamTable[P::TOP].value = 500;
    SetModalAnswerer([this](QDialog* d) {
      if (d == Meldung) ++errorBoxes;
      return static_cast<int>(QDialog::Accepted);
    });
    std::filesystem::create_directories(ExeDir + "resources");
    std::filesystem::copy_file(qvtest::SourceDir() + "/resources/WVELKOR.SYS", ExeDir + "resources/WVELKOR.SYS",
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(TQuorvex::ControllerChannel.Open(0, 115200), 1);
    for (int i = 0; i < 200; ++i) Beat();
    ControllerOffline = 1;
    StartConnectionCheck();
    for (int i = 0; i < 20000 && CurrentZustand == ZsCommand && czustand != 15; ++i) {
      Beat();
      SequencerMessagePending = 0;
    }
    ASSERT_EQ(ControllerOffline, 0);
    qvtest::BackToIdle();
  }
  void TearDown() override {
    SetModalAnswerer(nullptr);
    TQuorvex::ControllerChannel.Close();
    SetCoreLink(nullptr);
    ::unsetenv("QUORVEX_DEVICE");
  }
  void Beat() {
    TickLinkTimerByHand();
    Tick = static_cast<int32_t>(timeGetTime());
    ReceivePump();
    if (CurrentZustand == ZsCommand)
      COMMANDSENDEN();
    else
      ZustandDispatch();
    ShowHomingMessage();
    ShowPosMoveMessage();
  }
  bool RunWhile(int32_t state, int beats = 200000) {
    for (int i = 0; i < beats; ++i) {
      bool on = CurrentZustand == state;
      for (int d = 0; d < ZustandDepth && !on; ++d) on = ZustandStack[d] == state;
      if (!on) return true;
      Beat();
    }
    return false;
  }
  int errorBoxes = 0;
  ProtocolCapture protocol;
};

TEST_F(OperationsThroughTheCore, HomingThenAParkMoveDriveTheSimulatedMachine) {
  ParamTable[P::SEP].value = 0;
  ZustandOp(PUSH, ZsHoming);
  ASSERT_TRUE(RunWhile(ZsHoming));
  EXPECT_EQ(errorBoxes, 0);
  EXPECT_EQ(MachineHomed, 1);
  EXPECT_TRUE(protocol.Has("Reference move end"));

  ParamTable[P::PX].value = 10000;
  ParamTable[P::PY].value = 20000;
  ParamTable[P::PZ].value = 0;
  PosMoveKind = 5;
  ZustandOp(PUSH, ZsPosMove);
  ASSERT_TRUE(RunWhile(ZsPosMove));
  EXPECT_EQ(errorBoxes, 0);
  EXPECT_EQ(MachinePosition[0], 10000);
  EXPECT_EQ(MachinePosition[1], 20000);
  EXPECT_TRUE(protocol.Has("Position move Park"));
  EXPECT_TRUE(protocol.Has("Position move end"));
}

}  // namespace
