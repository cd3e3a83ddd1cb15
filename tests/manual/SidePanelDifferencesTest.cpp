// Where the side panel's machine differs from the manual dialog's engine: each case runs the
// same request on both and shows the side panel's own outcome.
#include "tests/manual/ScriptedManual.h"

#include "app/PositionRefresh.h"
#include "app/SoftLimits.h"
#include "core/host/OnlineState.h"
#include "manual/HandwheelInput.h"
#include "manual/LeftManuell.h"
#include "ui/aux/PosInfo.h"

namespace {

using SidePanelMachine = ScriptedManual;

// Each std::string is compared with the C string by value.
bool HasLine(const std::vector<std::string>& lines, const char* line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_P(SidePanelMachine, ErrorsDuringAJog) {
  struct Case {
    const char* what;
    std::function<void()> raise;
    int32_t shown;
    bool fullReaction;  // "@X", state 0, outputs off, unreferenced
  };
  // Lost steps get the full reaction only on the side panel.
  const bool side = SidePanel();
  // Controller errors are shown as 200 plus their number, e.g. 40 as 240 and 50 as 250. A locked
  // machine is shown as 214.
  const Case cases[] = {
      {"lost steps", [] { ControllerErrorNo = 40; }, 240, side},
      {"limit switch", [] { ControllerErrorNo = 33; }, 233, true},
      {"not ready", [] { MachineLocked = 1; }, 214, true},
      {"other", [] { ControllerErrorNo = 50; }, 250, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ErrorRecorder errors;
    keepStatusQueries = true;
    MachineHomed = ReferenceMonitorOn = 1;
    Enter();
    // The played controller's position read leaves the machine unreferenced.
    MachineHomed = ReferenceMonitorOn = 1;
    SpindleOn = 1;
    // Recorded before the error, to compare the state stack after the reaction.
    const int32_t depth = ZustandDepth;
    m().JogSlow(0, 1);
    // Raises the error only once the jog is running in 21.
    RunUntil([&] { return m().ManuellZustand == 21; });
    c.raise();
    Beat();
    ASSERT_FALSE(errors.numbers.empty());
    EXPECT_EQ(errors.numbers.front(), c.shown);
    EXPECT_EQ(HasLine(sent, "@X\r"), c.fullReaction);
    EXPECT_EQ(m().ManuellZustand == 0, c.fullReaction);
    EXPECT_EQ(MachineHomed == 0, c.fullReaction);
    EXPECT_EQ(SpindleOn == 0, c.fullReaction);
    // Every case clears the controller's error number, whatever the reaction.
    EXPECT_EQ(ControllerErrorNo, 0);
    if (c.fullReaction) {
      // The engine leaves manual mode; the side panel pops nothing, it only has the outputs sent.
      EXPECT_EQ(CurrentZustand, ZsCommand);
      // On the side panel the command state sits one level above the recorded depth. With the
      // engine the depth is unchanged, because manual mode has been left.
      EXPECT_EQ(ZustandDepth, side ? depth + 1 : depth);
    }
    while (ZustandDepth > 0) ZustandOp(POP, 0);
    MachineLocked = MachineStopLatched = 0;
    sent.clear();
  }
}

TEST_P(SidePanelMachine, BecomingNotReadyWhileIdleIsNoErrorForTheSidePanel) {
  ErrorRecorder errors;
  Enter();
  MachineLocked = 1;
  RunBeats(3);
  // The engine reports the lock as 214, and the side panel says nothing.
  EXPECT_EQ(errors.numbers, SidePanel() ? std::vector<int32_t>{} : std::vector<int32_t>{214});
  MachineLocked = 0;
}

TEST_P(SidePanelMachine, ALimitErrorInHandwheelModeBrakesAndStaysInHandwheelMode) {
  ErrorRecorder errors;
  keepStatusQueries = true;
  MachineHomed = 1;
  HandwheelInput.Present = 1;
  Enter();
  m().ManuellZustand = 500;
  // Error 35 arrives while in handwheel state 500 and is shown as 235.
  ControllerErrorNo = 35;
  Beat();
  if (SidePanel()) {
    EXPECT_EQ(errors.numbers, std::vector<int32_t>{235});
    EXPECT_EQ(m().ManuellZustand, 500);
    EXPECT_TRUE(HasLine(sent, "@B\r"));
    EXPECT_FALSE(HasLine(sent, "@X\r"));
    EXPECT_EQ(MachineHomed, 0);
    EXPECT_EQ(SidePanelErrorPending, 0) << "the closed box lets the heartbeat step again";
    return;
  }
  // The engine holds the error for its handwheel states: the dispatcher shows it and
  // finishes handwheel mode, without leaving manual mode.
  EXPECT_TRUE(errors.numbers.empty());
  // The engine keeps the error for the dispatcher instead of showing it at once.
  EXPECT_EQ(m().HandwheelErrorNo, 35);
  ASSERT_TRUE(RunUntil([&] { return !errors.numbers.empty(); }));
  EXPECT_EQ(errors.numbers, std::vector<int32_t>{235});
  RunBeats(2);
  // The engine returns to 6 but stays in ZsManual, without "@X".
  EXPECT_EQ(m().ManuellZustand, 6);
  EXPECT_EQ(CurrentZustand, ZsManual);
  EXPECT_FALSE(HasLine(sent, "@X\r"));
}

TEST_P(SidePanelMachine, APendingErrorSkipsTheStateSwitch) {
  ErrorRecorder errors;
  Enter();
  m().JogSlow(0, 1);
  ControllerErrorNo = 50;
  Beat();
  EXPECT_EQ(errors.numbers, std::vector<int32_t>{250});
  // The engine sends the jog's lead-in in the same beat as the error, and the side panel one beat
  // later.
  EXPECT_EQ(HasLine(sent, "$L84,x1\r"), !SidePanel()) << "the lead-in waits for the next step";
  Beat();
  EXPECT_TRUE(HasLine(sent, "$L84,x1\r"));
}

TEST_P(SidePanelMachine, LeavingActsOnlyFromTheIdleStates) {
  struct Case {
    int32_t state;
    int32_t engineAfter, sideAfter;
  };
  // 25 is kept by both machines. From 500 and 599 the side panel keeps 500 or falls to 6, while
  // the engine goes to 0.
  for (const Case c : {Case{25, 25, 25}, Case{500, 0, 500}, Case{6, 0, 0}, Case{599, 0, 6}, Case{74, 0, 0}}) {
    SCOPED_TRACE(c.state);
    Enter();
    const int32_t depth = ZustandDepth;
    m().ManuellZustand = c.state;
    // Taken before EndeMan, so that the side panel can be shown to have logged nothing.
    const size_t logged = protocol.WithoutTraces().size();
    m().EndeMan();
    EXPECT_EQ(m().ManuellZustand, SidePanel() ? c.sideAfter : c.engineAfter);
    if (SidePanel()) {
      EXPECT_EQ(ZustandDepth, depth) << "no state popped, no outputs sent";
      EXPECT_EQ(protocol.WithoutTraces().size(), logged);
    }
    while (ZustandDepth > 0) ZustandOp(POP, 0);
  }
}

TEST_P(SidePanelMachine, TargetsOutsideTheSoftLimitsAndEdgeProbeLogs) {
  ErrorRecorder errors;
  MachineHomed = ReferenceMonitorOn = 1;
  ParamTable[P::MBC].value = 1;
  ParamTable[P::ABMX].value = 100000;
  Enter();
  SoftLimitsActive = 1;
  window.target.coordinates = 0;
  window.target.axis[0] = 500;
  window.target.feed = 10;
  m().MoveToZeropoint(30);
  // The same refused target is reported as 11 by the side panel and 71 by the engine.
  EXPECT_EQ(errors.numbers, std::vector<int32_t>{SidePanel() ? 11 : 71});
  EXPECT_EQ(m().ManuellZustand, 6);
  m().MoveToZeropoint(40);
  EXPECT_TRUE(protocol.Has(SidePanel() ? "SidePanel - MoveEdgeProbeRight" : "MoveEdgeProbeRight"));
}

TEST_P(SidePanelMachine, TheFirstSetUpSetsEndlessAndALaterRasterSurvives) {
  m().JogRasterIndex = 4;
  Enter();
  // The side panel's first set-up resets the raster to 0, and the engine keeps the 4 set
  // beforehand.
  EXPECT_EQ(m().JogRasterIndex, SidePanel() ? 0 : 4);
  m().SetJogRaster(3);
  m().ManuellZustand = 0;
  // Going back to 0 runs the set-up again, which keeps the raster of 3 chosen in between.
  RunUntil([&] { return m().ManuellZustand == 6; });
  EXPECT_EQ(m().JogRasterIndex, 3);
  EXPECT_EQ(m().JogRaster[3].step, 1000);
}

TEST_P(SidePanelMachine, TheFourthAxisControlsFollowTheConfigurationAtEachSetUp) {
  Enter();
  for (uint8_t fourth : {1, 0, 1}) {
    FourthAxisOn = fourth;
    // State 0 forces a fresh set-up in the next beat, which reads FourthAxisOn again.
    m().ManuellZustand = 0;
    Beat();
    EXPECT_EQ(window.fourthAxisShown, fourth);
  }
  FourthAxisOn = 0;
}

TEST_P(SidePanelMachine, AZeroMoveWaitsWhileAPositionRefreshIsPending) {
  Enter();
  MachinePosition[0] = 5000;
  PositionDisplayShown = 1;
  PositionRefreshRequest = 1;
  m().MoveToZeropoint(2);
  ASSERT_EQ(m().ManuellZustand, 40);
  // Stepped without the dispatcher, which would serve the refresh first.
  m().Step();
  m().Step();
  // Only the side panel waits in 40 while the refresh is pending. The engine has already moved on.
  EXPECT_EQ(m().ManuellZustand == 40, SidePanel());
  if (!SidePanel()) return;
  EXPECT_EQ(PositionDisplayShown, 0);
  EXPECT_TRUE(Sent().empty());
  RunUntil([&] { return m().ManuellZustand == 6; });
  // From MachinePosition 5000, the zero move is the relative x-5000.
  EXPECT_TRUE(HasLine(sent, "$E80,x-5000\r")) << testing::PrintToString(Sent());
  EXPECT_EQ(PositionDisplayShown, 1) << "the display comes back at the move's end";
}

TEST_P(SidePanelMachine, ATangentialFourthAxisIsShownWithinOneTurn) {
  ParamTable[P::UT].value = 1;
  FourthAxisOn = 1;
  struct Case {
    int32_t position;
    const char *engine, *side;
  };
  // Positions are in thousandths of a degree: -1000 wraps to 359.000 and 720500 to 0.500. 360000
  // gives 0.000 with the engine but stays 360.000 on the side panel.
  for (const Case c : {Case{-1000, "359.000", "359.000"}, Case{720500, " 0.500", " 0.500"},
                       Case{360000, " 0.000", "360.000"}}) {
    MachinePosition[3] = c.position;
    m().ShowManualPosition(3);
    EXPECT_EQ(window.machineTexts[3], SidePanel() ? c.side : c.engine) << c.position;
  }
  FourthAxisOn = 0;
}

TEST_P(SidePanelMachine, TheAuxiliaryPairStaysWhileTheManualDialogIsShown) {
  Enter();
  window.dialogShown = true;
  AuxOutputOn = PilotLaserOn = 0;
  m().SwitchManualOutputs(3);
  // With the dialog shown, the side panel leaves the auxiliary output off, and the engine switches
  // it on.
  EXPECT_EQ(AuxOutputOn, SidePanel() ? 0 : 1);
  EXPECT_EQ(CurrentZustand, ZsCommand) << "the outputs are sent either way";
  while (ZustandDepth > 0) ZustandOp(POP, 0);
}

// Both machines driven in one test: each keeps its own state, buffers and raster.
TEST(SidePanelAndEngine, KeepTheirOwnStateWhenDrivenTogether) {
  TLeftManuellClass side;
  ManualWindow none;
  side.Machine.SetWindow(&none);
  ControllerOffline = 0;
  // The unqualified names are the engine's globals, and side's members belong to its own machine.
  ManuellZustand = 6;
  side.SidePanelState = 6;
  MachinePosition[0] = MachinePosition[1] = 0;
  side.SetJogRaster(2);
  JogSlow(1, 0);
  side.JogSlow(0, 1);
  EXPECT_EQ(ManuellZustand, 18);
  EXPECT_EQ(side.GetState(), 25);
  // The engine's buffer holds its slow jog of Y by -1.
  EXPECT_EQ(ManualCommandBuffers[0], "$L85,y-1\r");
  // Raster 2 gives the side panel's jog a step of 100, and the engine's raster stays at 0.
  EXPECT_EQ(side.Machine.ManualCommandBuffers[1], "$E84,x100\r");
  EXPECT_EQ(JogRasterIndex, 0);
  // ClearState resets only the side panel: the engine's 18 is untouched.
  side.ClearState();
  EXPECT_EQ(ManuellZustand, 18);
  EXPECT_EQ(side.GetState(), 0);
  // Resets the engine's global state for the tests that follow.
  ManuellZustand = 0;
}

// Each test runs once for each instance in kAllInstances, and SidePanel() tells which one is
// running.
INSTANTIATE_TEST_SUITE_P(BothInstances, SidePanelMachine, kAllInstances);

}  // namespace
