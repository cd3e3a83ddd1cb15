/*
 * Checks the switch between online and offline. Going online clears the offline flag, shows the
 * online text in panel 0, enables every controller command, writes the registry and settings-store
 * values, sets reload flags, resets sent parameter values and protocols the change. Going offline
 * reverses this, disables rehoming and deletes the hand-mode LEN and RDY files. When the switch
 * happens while idle, it raises one error box. With a locked machine the registry stays as it was,
 * and ShowMotionState keeps the lock output lit. The fixture fills the panel texts, stops the
 * system timer and empties the state stack, so each test starts idle.
 */
#include "core/host/OnlineState.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <algorithm>
#include <filesystem>

#include "app/MotionMessageBox.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/ThreadedTimer.h"
#include "core/host/ReceiveState.h"
#include "platform/SettingsStore.h"
#include "settings/ParamFiles.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/app/BoxTestSupport.h"
#include "ui/main/CommandBinding.h"
#include "ui/main/Quorvex.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgramKey = "Software\\Talvio\\Quorvex";

class OnlineState : public testing::Test {
 protected:
  void SetUp() override {
    // Group 6 holds the texts the status panels show: 21 and 22 for the connection in panel 0, and
    // 28, 29 and 144 for the motion panel 2. The checks compare panel text against these strings.
    SetText(6, 21, "On");
    SetText(6, 22, "Off");
    SetText(6, 28, "Resting");
    SetText(6, 29, "Moving");
    SetText(6, 144, "Locked");
    window.SystemTimer->SetEnabled(false);
    while (ZustandDepth > 0) ZustandOp(POP, 0);
  }
  // Counts whole protocol lines equal to the text, so a switch that repeats shows up as a higher
  // number, where Has would only show that the line is present.
  int Count(const std::string& text) const {
    const auto t = protocol.Texts();
    return static_cast<int>(std::count(t.begin(), t.end(), text));
  }
  QString Panel(int n) const { return window.StatusBarPanels[n]->text(); }
  // These nine commands must follow the online state together; rehoming is handled apart from
  // them.
  std::vector<QAction*> ControllerCommands() const {
    return {window.SIGNALTEST1, window.Motortest1, window.SpindelWarmlauf, window.Steuerung1, window.paramreset,
            window.flaeche,     window.MaschineSichern, window.MaschineLaden, window.teachin};
  }
  ProtocolCapture protocol;
  TQuorvex window;
};

TEST_F(OnlineState, GoingOnlineAndOfflineSwitchesCommandsStatusAndRegistry) {
  ZustandOp(PUSH, ZsJobRun);  // a running job reports the silence itself: no box
  // Tool slots 10 and 11 and the Z offset start from a sent value of 5, so the online switch can
  // be seen either resetting a slot to -1 or leaving it alone.
  ParamTable[P::WE1 + 9].sentValue = 5;
  ParamTable[P::WE1 + 10].sentValue = 5;
  ParamTable[P::OFFSETZ].sentValue = 5;
  // The window binds every controller command (an unbound item would stay disabled; the
  // main window's menu test shows that rule).
  for (QAction* a : ControllerCommands()) EXPECT_TRUE(IsBound(a)) << a->objectName().toStdString();
  GoOnline();
  EXPECT_EQ(ControllerOffline, 0);
  EXPECT_EQ(Panel(0), "On");
  for (QAction* a : ControllerCommands()) EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
  EXPECT_EQ(RegInt(RegValueId::IsOnline), 1);
  EXPECT_EQ(store::ReadDword(kProgramKey, "MachineReady"), 1);  // write only
  for (int flag : {1, 2, 8, 9, 10, 11}) EXPECT_EQ(ParamReloadFlags[flag], 1) << flag;
  EXPECT_EQ(ParamReloadFlags[3], 0);
  // Ten tools without WERK30: the eleventh keeps its controller copy.
  EXPECT_EQ(ParamTable[P::WE1 + 9].sentValue, -1);
  EXPECT_EQ(ParamTable[P::WE1 + 10].sentValue, 5);
  EXPECT_EQ(ParamTable[P::OFFSETZ].sentValue, -1);
  EXPECT_TRUE(protocol.Has("Connection online"));
  // The online switch also clears the saved plot, as this protocol line shows.
  EXPECT_TRUE(protocol.Has("Plotten ClearSaved"));

  // Real hand-mode files are written and named, so the offline switch can be seen deleting them.
  LenFileName = qvtest::WriteFile(qvtest::ScratchDir() + "hand.LEN", "1");
  RdyFileName = qvtest::WriteFile(qvtest::ScratchDir() + "hand.RDY", "ready\n");
  // Rehoming is enabled by hand because it is not in the command list; going offline must still
  // disable it.
  window.rehoming->setEnabled(true);
  GoOffline();
  EXPECT_EQ(ControllerOffline, 1);
  EXPECT_EQ(Panel(0), "Off");
  for (QAction* a : ControllerCommands()) EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
  EXPECT_FALSE(window.rehoming->isEnabled());
  EXPECT_FALSE(fs::exists(LenFileName));
  EXPECT_FALSE(fs::exists(RdyFileName));
  EXPECT_EQ(RegInt(RegValueId::IsOnline), 0);
  EXPECT_EQ(store::ReadDword(kProgramKey, "MachineReady"), 0);
  // Exactly one offline line: with a job running there is no error box to add a second switch.
  EXPECT_EQ(Count("Connection offline"), 1);
}

TEST_F(OnlineState, LosingTheControllerWhileIdleShowsError100Once) {
  // boxes.count is the number of error boxes seen while this test runs.
  ErrorBoxesClosed boxes;
  // The controller is online and, because the fixture emptied the state stack, idle, so losing it
  // raises the box.
  ControllerOffline = 0;
  GoOffline();
  EXPECT_EQ(boxes.count, 1);
  // The box's own switch, and once more when it returns.
  EXPECT_EQ(Count("Connection offline"), 2);
  // A second switch while already offline shows no new box, but each call still writes its
  // protocol line.
  GoOffline();
  EXPECT_EQ(boxes.count, 1) << "already offline";
  EXPECT_EQ(Count("Connection offline"), 3);
}

TEST_F(OnlineState, ALockedMachineKeepsTheRegistryAndTheLockOutputLit) {
  // The registry value starts at 0, so the check after GoOnline shows that a locked machine skips
  // writing it.
  SetRegInt(RegValueId::IsOnline, 0);
  MachineLocked = 1;
  GoOnline();
  EXPECT_EQ(RegInt(RegValueId::IsOnline), 0);

  // While locked, every call sends the lock output @Q203,1 whether the axes move or rest, and the
  // panel is owner-drawn with the locked text.
  ShowMotionState(1);
  ShowMotionState(0);
  EXPECT_EQ(Count("@Q203,1"), 2);
  EXPECT_EQ(Panel(2), "Locked");
  EXPECT_EQ(window.MotionPanelOwnerDrawn, 1);
  // Even the call with 1 leaves AxesMoving at 0 while the machine is locked.
  EXPECT_EQ(AxesMoving, 0);

  MachineLocked = 0;
  // Once unlocked, two calls with the same value send @Q203,0 only once, so the output is written
  // only on a change.
  ShowMotionState(1);
  ShowMotionState(1);
  EXPECT_EQ(Count("@Q203,0"), 1);
  EXPECT_EQ(Panel(2), "Moving");
  EXPECT_EQ(window.MotionPanelOwnerDrawn, 0);
  EXPECT_EQ(AxesMoving, 1);
  ShowMotionState(7);
  EXPECT_EQ(AxesMoving, 1) << "another value only refreshes";
  ShowMotionState(0);
  EXPECT_EQ(Panel(2), "Resting");
}

}  // namespace
