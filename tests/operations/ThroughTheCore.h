/*
 * Base fixture for operations that run through the real command channel into the in-process
 * control core and the simulated controller. SetUp selects the simulated device, the manual clock
 * and the internal core, and builds temporary program and core folders with a copy of the shipped
 * core file. It also installs a modal answerer that accepts every dialog and records the error
 * number of each Meldung box in errors. A test may rewrite the core file, then calls Connect, and
 * afterwards drives everything through Beat or RunWhile, which stand in for the heartbeat and the
 * main window's timers.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/ModalForms.h"
#include "app/MotionMessageBox.h"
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
#include "operations/ToolChange.h"
#include "platform/Clock.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/StateStackReset.h"
#include "tests/support/TestEnv.h"
#include "ui/main/Quorvex.h"

// Operations through the real command channel, the in-process control core and the simulated
// controller, on the manual clock. The test plays the heartbeat and the main window's timers.
class ThroughTheCore : public testing::Test {
 protected:
  // The program folder with the shipped core file; a test may rewrite it before Connect.
  void SetUp() override {
    ::setenv("QUORVEX_DEVICE", "sim", 1);
    // From here on, time moves only as the test ticks it.
    qvclock::UseManualClock(5000);
    UseInternalCore = 1;
    ExeDir = qvtest::MakeTempDir("exe");
    ExePath = ExeDir + "QUORVEX";
    SetCoreFolder(qvtest::MakeTempDir("core"));
    ParamTable[P::TOP].value = 500;
    // Every dialog is accepted, but only the Meldung box adds its error number to errors.
    SetModalAnswerer([this](QDialog* d) {
      if (d == Meldung) errors.push_back(RegInt(RegValueId::ErrorNo));
      return static_cast<int>(QDialog::Accepted);
    });
    // The core file goes under resources in the program folder, replacing any copy left by an
    // earlier test.
    std::filesystem::create_directories(ExeDir + "resources");
    std::filesystem::copy_file(qvtest::SourceDir() + "/resources/WVELKOR.SYS", ExeDir + "resources/WVELKOR.SYS",
                               std::filesystem::copy_options::overwrite_existing);
  }
  // Opens the channel and runs the connection check: the controller is online.
  void Connect() {
    // Fails the test at once unless opening returns 1.
    ASSERT_EQ(TQuorvex::ControllerChannel.Open(0, 115200), 1);
    for (int i = 0; i < 200; ++i) Beat();
    // Marked offline before the check, so the assertion below passes only if the check itself
    // brings the controller online.
    ControllerOffline = 1;
    StartConnectionCheck();
    // At most 20000 beats, stopping early once the command state is left or czustand reaches 15.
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
  // One heartbeat. It advances the link timer by hand and copies the clock into Tick, then takes
  // in received bytes. After that it either sends commands while in the command state or
  // dispatches the current state, and finally gives the three operation message hooks their turn.
  void Beat() {
    TickLinkTimerByHand();
    Tick = static_cast<int32_t>(timeGetTime());
    ReceivePump();
    if (CurrentZustand == ZsCommand)
      COMMANDSENDEN();
    else
      ZustandDispatch();
    ShowToolChangeMessage();
    ShowHomingMessage();
    ShowPosMoveMessage();
  }
  // Beats while state is current or anywhere on the state stack. Returns true as soon as it is
  // gone and false if it is still there after the given number of beats. The check comes before
  // each beat, so a state that is already gone costs no beat.
  bool RunWhile(int32_t state, int beats = 200000) {
    for (int i = 0; i < beats; ++i) {
      bool on = CurrentZustand == state;
      for (int d = 0; d < ZustandDepth && !on; ++d) on = ZustandStack[d] == state;
      if (!on) return true;
      Beat();
    }
    return false;
  }
  std::vector<int32_t> errors;
  ProtocolCapture protocol;
};
