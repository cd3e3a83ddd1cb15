// The connection check through the real command channel, the in-process control core and the
// simulated controller, on the manual clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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
#include "operations/Macro.h"
#include "operations/NamedControls.h"
#include "operations/SignalAssigned.h"
#include "platform/Clock.h"
#include "run/JobOverrides.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/TestEnv.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"
#include "app/ThreadedTimer.h"
#include "components/Image.h"
#include <QLabel>
#include <QAction>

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
  // The shipped file with these settings in place of its own ("RES4=1").
  std::string SystemFileWith(std::initializer_list<std::string> settings) {
    std::ifstream in(qvtest::SourceDir() + "/resources/WVELKOR.SYS", std::ios::binary);
    std::string text, line;
    while (std::getline(in, line)) {
      for (const std::string& s : settings)
        if (line.rfind(s.substr(0, s.find('=') + 1), 0) == 0) line = s + "\r";
      text += line + "\n";
    }
    const std::string path = qvtest::MakeTempDir("sys") + "/WVELKOR.SYS";
    std::ofstream(path, std::ios::binary) << text;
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

// What the check makes of the options a core file switches on, in the marks and in the
// controls of the windows.
struct OptionExpectations {
  uint8_t changer, macros, digitizing, toolMeasuring, probeOption, fourthAxis, messages;
};

class OptionsThroughTheCore : public ConnectionCheckThroughTheCore {
 protected:
  void CheckOptions(const std::string& systemFile, const OptionExpectations& e) {
    // A box would wait for a user; any that opens is closed and named.
    std::vector<std::string> boxes;
    ModalAnswers modal([&](QDialog* d) {
      boxes.push_back(d->metaObject()->className());
      d->done(QDialog::Accepted);
      return d->result();
    });
    TPagesDlg dialog;
    TQuorvex classic;
    classic.SystemTimer->SetEnabled(false);
    ToolChangerOn = 1;
    MacrosEnabled = 1;
    Open(systemFile);
    RunCheck();
    ASSERT_EQ(czustand, 15);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_EQ(ToolChangerOn, e.changer);
    EXPECT_EQ(ControlChecked(&dialog, "cbAutomatischerWechsler"), e.changer == 1);
    EXPECT_EQ(MacrosEnabled, e.macros);
    EXPECT_EQ(ControlChecked(&dialog, "CBMMakro"), e.macros == 1);
    EXPECT_EQ(dialog.TabVisible(dialog.Sheet("TSMakro")), e.macros == 1);
    EXPECT_EQ(ControlChecked(&dialog, "CBMDigitalisieren"), e.digitizing == 1);
    EXPECT_EQ(ToolMeasuringOn, e.toolMeasuring);
    EXPECT_EQ(ControlChecked(&dialog, "CBMLaenge"), e.toolMeasuring == 1);
    EXPECT_EQ(ProbeOptionOn, e.probeOption);
    EXPECT_EQ(FourthAxisOn, e.fourthAxis);
    EXPECT_EQ(ControlChecked(&dialog, "CBM4Achse"), e.fourthAxis == 1);
    EXPECT_EQ(!classic.Label26->isHidden(), e.fourthAxis == 1);
    EXPECT_EQ(InputMessagesOn, e.messages);
    EXPECT_EQ(dialog.TabVisible(dialog.Sheet("TSMaschineMeldungen")), e.messages == 1);
    // Both files wire the reference switches and the probe.
    EXPECT_TRUE(classic.RefBtn->isEnabled());
    EXPECT_EQ(ProbeInputAvailable, 1);
  }
};

TEST_F(OptionsThroughTheCore, TheShippedFileSwitchesOnWhatTheSimulatedMachineHas) {
  // Macros, digitizing, tool measuring and the probe; no changer, fourth axis or messages.
  CheckOptions(qvtest::SourceDir() + "/resources/WVELKOR.SYS", {0, 1, 1, 1, 1, 0, 0});
}

TEST_F(OptionsThroughTheCore, AFileWithTheOptionsOnSwitchesTheirMarksAndControls) {
  // The changer, the fourth axis and the input messages on top of the shipped options.
  CheckOptions(SystemFileWith({"RES4=1", "RES12=1", "KBSIG=1"}),
               {1, 1, 1, 1, 1, 1, 1});
}

}  // namespace
