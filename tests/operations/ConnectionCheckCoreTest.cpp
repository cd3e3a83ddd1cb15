// The connection check through the real command channel, the in-process control core and the
// simulated controller, on the manual clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "core/engine/CoreEnvironment.h"
#include "core/engine/CoreLink.h"
#include "core/engine/LinkTimer.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceivePump.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandList.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"
#include "operations/SignalAssigned.h"
#include "platform/Clock.h"
#include "run/JobOverrides.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/TestEnv.h"
#include "ui/main/Quorvex.h"

namespace {

class ConnectionCheckThroughTheCore : public testing::Test {
 protected:
  void SetUp() override {
    ::setenv("QUORVEX_DEVICE", "sim", 1);
    qvclock::UseManualClock(5000);
    UseInternalCore = 1;
    ExeDir = qvtest::MakeTempDir("exe");
    ExePath = ExeDir + "QUORVEX";
    SetCoreFolder(qvtest::MakeTempDir("core"));
    ParamTable[P::TOP].value = 500;
    ParamTable[P::LKMESS].value = 1;
  }
  void TearDown() override {
    TQuorvex::ControllerChannel.Close();
    SetCoreLink(nullptr);
    ::unsetenv("QUORVEX_DEVICE");
  }
  // The core with this system file; the link comes up before the check starts. Opening the
  // channel points the core at the program folder, so the file goes where it is shipped.
  void Open(const std::string& systemFile) {
    std::filesystem::create_directories(ExeDir + "resources");
    std::filesystem::copy_file(systemFile, ExeDir + "resources/WVELKOR.SYS",
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(TQuorvex::ControllerChannel.Open(0, 115200), 1);
    for (int i = 0; i < 200; ++i) Beat();
  }
  void Beat() {
    TickLinkTimerByHand();
    Tick = static_cast<int32_t>(timeGetTime());
    ReceivePump();
    if (CurrentZustand == ZsCommand) COMMANDSENDEN();
  }
  // Runs the check until it has pushed the start-up notices.
  void RunCheck() {
    ControllerOffline = 1;
    StartConnectionCheck();
    for (int i = 0; i < 20000 && CurrentZustand == ZsCommand && czustand != 15; ++i) {
      Beat();
      SequencerMessagePending = 0;
    }
  }
  // The shipped file with options switched on by its "name=value" lines.
  std::string SystemFileWith(const std::string& extra) {
    std::ifstream in(qvtest::SourceDir() + "/resources/WVELKOR.SYS", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string path = qvtest::MakeTempDir("sys") + "/WVELKOR.SYS";
    std::ofstream(path, std::ios::binary) << text << extra;
    return path;
  }

  ProtocolCapture protocol;
};

TEST_F(ConnectionCheckThroughTheCore, TheShippedCoreFileAnswersEveryQueryAndGivesItsIdentity) {
  Open(qvtest::SourceDir() + "/resources/WVELKOR.SYS");
  RunCheck();
  ASSERT_EQ(czustand, 15) << "the check reached its start-up chain";
  EXPECT_EQ(ControllerOffline, 0);
  EXPECT_EQ(CommandListLength(), 129);
  for (int i = 0; i < CommandListLength(); ++i) EXPECT_NE(ReplyList[i][0], '\0') << CommandList[i];
  EXPECT_TRUE(protocol.Has("ccversion : 18064"));
  EXPECT_EQ(ControllerVersion, 18064);
  EXPECT_EQ(ControllerVariant, 3);
  EXPECT_EQ(ControllerIsUsbType, 1);
  EXPECT_EQ(ControllerInputMoves, 1);
  EXPECT_EQ(AnalogSpindleOutput, 1);
  EXPECT_EQ(ControllerFirmwareVersion, 2018040002u);
  // The shipped file wires the reference switches and the probe.
  EXPECT_EQ(HomingAvailable, 1);
  EXPECT_EQ(ProbeInputAvailable, 1);
  EXPECT_TRUE(protocol.Has("FWVersion : 2018040002"));
  EXPECT_EQ(ParamTable[P::AZX].value, 100);
  EXPECT_EQ(ParamTable[P::AZX].sentValue, 100) << "read values count as sent";
  EXPECT_EQ(ParamTable[P::GMX].value, 10000) << "per-axis maxima from version 16000 on";
  EXPECT_EQ(FeedOverride, 100) << "an override of 0 stands for 100";
  EXPECT_EQ(ControllerIdNumber / 100000, 6666);
  EXPECT_EQ(ControllerHardwareNumber, ControllerIdNumber % 666600000);
  // Version 18064 of the kind U skips the overrides and the signal map of own-core controllers.
  EXPECT_EQ(CurrentZustand, ZsNewsNotice) << "no firmware prompt for a current controller";
}

}  // namespace
