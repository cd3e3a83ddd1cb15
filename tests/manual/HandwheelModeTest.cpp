// Handwheel mode on the played controller: the wake-up, the dispatcher, the spindle knob, the
// finish, and the moves of step, continuous and follow mode with the soft limits.
#include "tests/manual/ScriptedManual.h"

#include <tuple>

#include "app/SoftLimits.h"
#include "manual/AxisRampSlope.h"
#include "manual/HandwheelInput.h"

namespace {

// Each test starts from a fresh HandwheelInput with only Present set.
class Handwheel : public ScriptedManual {
 protected:
  Handwheel() {
    HandwheelInput = THandwheelInput{};
    HandwheelInput.Present = 1;
  }
  // From idle into the dispatcher: a selector change wakes the machine.
  void EnterHandwheelMode() {
    Enter();
    // AxisSeen 5 differs from Axis 0, which the machine takes as a selector change; the extra Beat
    // after 501 and clearing sent leave each test only the lines of its own actions.
    HandwheelInput.Axis = 0;
    HandwheelInput.AxisSeen = 5;
    ASSERT_TRUE(RunUntil([&] { return m().ManuellZustand == 501; }));
    Beat();
    sent.clear();
  }
  bool Logged(const char* text) const { return protocol.Has(text); }
  // Velocity lines of continuous and follow mode; !G99, sent just before them, is left out.
  std::vector<std::string> Velocities() const {
    std::vector<std::string> out;
    for (const std::string& l : sent)
      if (l[0] == '!' && l != "!G99\r") out.push_back(l);
    return out;
  }
  // A reference to the global HandwheelInput, so assigning to h changes what the machine reads.
  THandwheelInput& h = HandwheelInput;
};

TEST_P(Handwheel, EachEventWakesTheIdleMachineAndIsConsumed) {
  struct Case {
    const char* what;
    // The THandwheelInput member that the case raises to 1.
    int32_t THandwheelInput::*field;
    bool sidePanelWakes;
  };
  const Case cases[] = {{"wheel", &THandwheelInput::WheelCount, true}, {"zero key", &THandwheelInput::HRSET0, true},
                        {"block key", &THandwheelInput::HRBLOCK, true}, {"start key", &THandwheelInput::HRSTART, false},
                        {"reference key", &THandwheelInput::HRGOTOREF, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    window.handwheelPage = false;
    Enter();
    h.*c.field = 1;
    Beat();
    // The reference key never wakes; on the side panel only the cases marked sidePanelWakes do, on
    // the other instances every other key does.
    const bool wakes = c.field == &THandwheelInput::HRGOTOREF ? false : SidePanel() ? c.sidePanelWakes : true;
    EXPECT_EQ(m().ManuellZustand == 500, wakes);
    EXPECT_EQ(window.handwheelOpened, wakes ? 1 : 0);
    // A waking event is cleared so it does not also act in the mode; the start key stays 1 either
    // way.
    if (wakes && c.field != &THandwheelInput::HRSTART) EXPECT_EQ(h.*c.field, 0) << "the waking event only opens the mode";
    if (c.field == &THandwheelInput::HRSTART) EXPECT_EQ(h.HRSTART, 1);
    h = THandwheelInput{};
    h.Present = 1;
    window.handwheelOpened = 0;
    // Back to idle directly, without a finish, for the next case.
    m().ManuellZustand = 6;
  }
}

TEST_P(Handwheel, TheDispatcherShowsTheSelectorsAndTheStopKeyFinishes) {
  EnterHandwheelMode();
  EXPECT_TRUE(Logged("Handrad Achse"));
  EXPECT_EQ(window.axisFocused, 0);
  // Mode 1 and Distance 2 appear in the window on the next beat.
  h.Mode = 1;
  h.Distance = 2;
  Beat();
  EXPECT_EQ(window.modeShown, 1);
  EXPECT_EQ(window.distanceShown, 2);
  EXPECT_TRUE(Logged("Handrad Contmode"));
  h.HRSTOPP = 1;
  RunBeats(2);
  EXPECT_TRUE(Logged("Handrad Stop"));
  // The side panel instance ends in state 0, the others in state 6 with the dialog ended and the
  // handwheel page closed.
  if (SidePanel()) {
    EXPECT_EQ(m().ManuellZustand, 0) << "the side panel starts over through its EndeMan";
  } else {
    EXPECT_EQ(m().ManuellZustand, 6);
    EXPECT_EQ(window.endPressed, 1) << "the dialog is ended";
    EXPECT_EQ(window.handwheelClosed, 1);
  }
  // After the finish AxisSeen has caught up with Axis.
  EXPECT_EQ(h.AxisSeen, h.Axis);
}

TEST_P(Handwheel, StartAndReferenceKeysEndTheModeAndStayRaisedForTheMainWindow) {
  EnterHandwheelMode();
  h.HRGOTOREF = 1;
  h.HRSET0 = 1;  // a later check does not undo the finish
  Beat();
  EXPECT_TRUE(Logged("Handrad Ref oder Start"));
  RunBeats(2);
  // HRGOTOREF is still 1 after the finish, left for the main window.
  EXPECT_EQ(h.HRGOTOREF, 1);
  EXPECT_NE(m().ManuellZustand, 501);
}

TEST_P(Handwheel, ZeroKeysFollowHrtoolliftAndGotoFollowsHrpark) {
  struct Case {
    const char* what;
    int32_t THandwheelInput::*key;
    int32_t toolLift, park, axis;
    const char* log;
    bool moves;
  };
  // HRTOOLLIFT 1 turns the zero key into a move (kind 0) and HRPARK 1 turns the goto key into a
  // park move; each case checks its log line and whether the state left 501.
  const Case cases[] = {
      {"Set0 kind 20", &THandwheelInput::HRSET0, 0, 0, 0, "SetZeropointXYZ", false},
      {"Set0 kind 0 lifts", &THandwheelInput::HRSET0, 1, 0, 0, "SetZeropointXYZ", true},
      {"Set0Z kind 24", &THandwheelInput::HRSET0Z, 0, 0, 0, "SetZeropointZ", false},
      {"SetAx0 Y", &THandwheelInput::HRSETAX0, 0, 0, 1, "SetZeropointY", false},
      {"SetAx0 fourth", &THandwheelInput::HRSETAX0, 0, 0, 3, "SetZeropoint4", false},
      {"Goto0 park", &THandwheelInput::HRGOTO0, 0, 1, 3, "MoveToParkPositionXYZ", true},
      {"Goto0 fourth", &THandwheelInput::HRGOTO0, 0, 0, 3, "MoveToZeroPoint4", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Made per case so Has sees only the lines of this case.
    ProtocolCapture fresh;
    ParamTable[P::HRTOOLLIFT].value = c.toolLift;
    ParamTable[P::HRPARK].value = c.park;
    // All axes off zero so any move has a distance to cover.
    axes[0] = axes[1] = axes[2] = axes[3] = 1234;
    EnterHandwheelMode();
    h.Axis = h.AxisSeen = c.axis;
    h.*c.key = 1;
    Beat();
    EXPECT_TRUE(fresh.Has(c.log));
    EXPECT_EQ(m().ManuellZustand != 501, c.moves) << m().ManuellZustand;
    while (ZustandDepth > 0) ZustandOp(POP, 0);
    h = THandwheelInput{};
    h.Present = 1;
  }
}

TEST_P(Handwheel, OutputKeysToggleThroughTheSurface) {
  EnterHandwheelMode();
  h.HRMIST = 1;
  h.HRSPINDLERST = 1;
  Beat();
  // HRMIST and HRSPINDLERST in one beat reach the window as toggles 2 then 1, and the dispatcher
  // goes on to state 505.
  EXPECT_EQ(window.toggled, (std::vector<int32_t>{2, 1}));
  EXPECT_TRUE(Logged("Handrad Kühlung"));
  EXPECT_EQ(m().ManuellZustand, 505);
}

TEST_P(Handwheel, TheSpindleKnobStepsTheOutputValueWithinItsLimits) {
  struct Case {
    const char* what;
    int32_t value, count;
    uint8_t spindle;
    int32_t laser;
    Lines lines;
  };
  // One count steps the value by 4 up to a cap of 255: 250, 254, 255, 255, and 4 − 4 gives 0; with
  // the spindle off or UL set no $D line goes out.
  const Case cases[] = {{"up to the top", 250, 3, 1, 0, {"$D254\r", "$D255\r", "$D255\r"}},
                        {"down to 0", 4, -1, 1, 0, {"$D0\r"}},
                        {"spindle off", 100, 2, 0, 0, {}},
                        {"laser", 100, 2, 1, 1, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EnterHandwheelMode();
    SpindleOn = c.spindle;
    ParamTable[P::UL].value = c.laser;
    m().HandwheelSpindleValue = c.value;
    h.SpindleCount = c.count;
    // The knob passes through state 506 and back to 501, and SpindleCount is consumed to 0 in
    // every case.
    ASSERT_TRUE(RunUntil([&] { return m().ManuellZustand == 506; }));
    ASSERT_TRUE(RunUntil([&] { return m().ManuellZustand == 501; }));
    Lines d;
    for (const std::string& l : sent)
      if (l.rfind("$D", 0) == 0) d.push_back(l);
    EXPECT_EQ(d, c.lines);
    EXPECT_EQ(h.SpindleCount, 0);
    m().ManuellZustand = 6;
  }
}

TEST_P(Handwheel, NotReadyDiscardsCountsAndKeys) {
  ErrorRecorder errors;
  EnterHandwheelMode();
  // Not ready since before: no new error, only the discarding.
  m().LastMachineNotReady = 1;
  MachineLocked = 1;
  h.WheelCount = 3;
  h.HRSET0 = h.HRGOTO0 = 1;
  Beat();
  MachineLocked = 0;
  EXPECT_EQ(h.WheelCount + h.HRSET0 + h.HRGOTO0, 0);
  EXPECT_EQ(m().ManuellZustand, 501);
  EXPECT_TRUE(errors.numbers.empty());
}

TEST_P(Handwheel, AClosedPageLeavesAndAVanishedHandwheelFinishes) {
  EnterHandwheelMode();
  // Closing the page leaves to state 6 without pressing end; a vanished handwheel later finishes
  // with end, except on the side panel.
  window.handwheelPage = false;
  Beat();
  EXPECT_EQ(m().ManuellZustand, 6);
  EXPECT_EQ(window.endPressed, 0) << "left without the finish";
  window.handwheelPage = true;
  EnterHandwheelMode();
  h.Present = 0;
  RunBeats(2);
  EXPECT_NE(m().ManuellZustand, 501);
  EXPECT_EQ(window.endPressed, SidePanel() ? 0 : 1);
}

TEST_P(Handwheel, StepModeSendsOneStepPerCount) {
  struct Case {
    int32_t axis, distance, count;
    Lines steps;
    int32_t moved;
  };
  FourthAxisOn = 1;
  // Distance 0, 1 and 2 give steps of 10, 100 and 1000, axis 3 moves as u with $E83, and a count
  // of 2 sends two steps of 100 for 200.
  const Case cases[] = {{0, 1, 1, {"$E80,x100\r"}, 100},
                        {1, 0, -1, {"$E81,y-10\r"}, -10},
                        {3, 2, 1, {"$E83,u1000\r"}, 1000},
                        {2, 1, 2, {"$E82,z100\r", "$E82,z100\r"}, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps.front());
    axes[0] = axes[1] = axes[2] = axes[3] = 0;
    EnterHandwheelMode();
    h.Axis = h.AxisSeen = c.axis;
    h.Distance = h.DistanceSeen = c.distance;
    h.WheelCount = c.count;
    Beat();
    // A count reaches state 560 in one beat, and the first line sent is @M1.
    EXPECT_EQ(m().ManuellZustand, 560);
    ASSERT_TRUE(RunUntil([&] { return m().ManuellZustand == 501; }));
    Lines steps;
    for (const std::string& l : sent)
      if (l.rfind("$E", 0) == 0) steps.push_back(l);
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(sent.front(), "@M1\r");
    EXPECT_EQ(axes[c.axis], c.moved);
    m().ManuellZustand = 6;
  }
}

TEST_P(Handwheel, StepModeWithTheCountGoneBackSendsNoStep) {
  EnterHandwheelMode();
  h.WheelCount = 1;
  Beat();
  ASSERT_EQ(m().ManuellZustand, 560);
  Beat();
  h.WheelCount = 0;  // turned back before the first step
  ASSERT_TRUE(RunUntil([&] { return m().ManuellZustand == 501; }));
  for (const std::string& l : sent) EXPECT_NE(l.rfind("$E", 0), 0u) << l;
  // No step consumed anything, so the count stays at 0.
  EXPECT_EQ(h.WheelCount, 0);
}

TEST_P(Handwheel, DistanceXOrAFastWheelSwitchesToFollowMode) {
  EnterHandwheelMode();
  // Distance 3 switches to follow mode, state 570, and no step lines are sent.
  h.Distance = h.DistanceSeen = 3;
  h.WheelCount = 1;
  ASSERT_TRUE(RunUntil([&] { return m().ManuellZustand == 570; }));
  for (const std::string& l : sent) EXPECT_NE(l.rfind("$E", 0), 0u) << l;
  // Follow mode from standstill: 250 counts/s with GM2X 1000 aims at 500; the first line may
  // change the velocity only by one ramp step (GMX 10000 × 10 / RMPX 250 = 400).
  h.WheelSpeed = 250;
  ASSERT_TRUE(RunUntil([&] { return !Velocities().empty(); }));
  EXPECT_EQ(m().HandwheelMotion.FollowTarget, 500);
  EXPECT_EQ(Velocities().front(), "!X400\r");
}

TEST_P(Handwheel, AFollowModeSlowTurnDoesNotStartTheAxis) {
  EnterHandwheelMode();
  h.Distance = h.DistanceSeen = 3;
  h.WheelCount = 1;
  // A speed of 1 passes through state 581 and back to 501 without any velocity line.
  h.WheelSpeed = 1;
  ASSERT_TRUE(RunUntil([&] { return m().ManuellZustand == 581; }));
  ASSERT_TRUE(RunUntil([&] { return m().ManuellZustand == 501; }));
  EXPECT_TRUE(Velocities().empty());
}

TEST_P(Handwheel, ContinuousModeRampsToTheTargetAndBackToRest) {
  EnterHandwheelMode();
  h.Mode = h.ModeSeen = 1;
  h.WheelCount = 2;
  ASSERT_TRUE(RunUntil([&] { return !Velocities().empty(); }));
  // 2 counts × increment 50 give 100, within the ramp step of 400, so the first velocity is !X100,
  // sent after @M4 and !G99.
  EXPECT_EQ(m().HandwheelMotion.ContinuousIncrement, 50);
  EXPECT_EQ(AxisRampSlope[0], 400);
  EXPECT_EQ(Velocities().front(), "!X100\r");
  EXPECT_EQ(Lines(sent.begin(), sent.begin() + 2), (Lines{"@M4\r", "!G99\r"}));
  // Far backwards: the target stops at 0, it never reverses.
  h.WheelCount = -10;
  // Ten counts back would take the target below zero; it is held at 0, the state returns to 500
  // and the last line is @M1.
  ASSERT_TRUE(RunUntil([&] { return m().ManuellZustand == 500; }));
  EXPECT_EQ(Velocities().back(), "!X0\r");
  for (const std::string& v : Velocities()) EXPECT_EQ(v.find('-'), std::string::npos) << v;
  EXPECT_EQ(sent.back(), "@M1\r");
}

TEST_P(Handwheel, ContinuousModeStopsWhenTheHandwheelVanishes) {
  EnterHandwheelMode();
  h.Mode = h.ModeSeen = 1;
  h.WheelCount = 4;
  ASSERT_TRUE(RunUntil([&] { return !Velocities().empty(); }));
  // Unplugging mid-run logs the stop and ends on !X0.
  h.Present = 0;
  ASSERT_TRUE(RunUntil([&] { return m().ManuellZustand == 500 || m().ManuellZustand == 501; }));
  EXPECT_TRUE(Logged("Handrad Contmode Stop"));
  EXPECT_EQ(Velocities().back(), "!X0\r");
}

TEST_P(Handwheel, ContinuousModeNearALimitApproachesItWithTheSlowProfile) {
  MachineHomed = ReferenceMonitorOn = 1;
  // MBC 1, ABMX 50000 and X at 49800 put the axis 200 from the limit.
  ParamTable[P::MBC].value = 1;
  ParamTable[P::ABMX].value = 50000;
  axes[0] = 49800;
  EnterHandwheelMode();
  // The played controller's position read leaves the machine unreferenced.
  MachineHomed = ReferenceMonitorOn = 1;
  MachinePosition[0] = 49800;
  SoftLimitsActive = 1;
  h.Mode = h.ModeSeen = 1;
  h.WheelCount = 1;
  // This close it does not run continuously: no @M4, only a $E84 move onto the limit at 50000.
  ASSERT_TRUE(RunUntil([&] { return m().ManuellZustand == 500; }));
  EXPECT_EQ(sent.front(), "$E84,X50000\r");
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "@M4\r"), 0);
  EXPECT_EQ(axes[0], 50000);
}

TEST_P(Handwheel, AHeldStoppingErrorIsShownAtTheEndOfStepMode) {
  ErrorRecorder errors;
  EnterHandwheelMode();
  h.WheelCount = 1;
  Beat();
  // Error 33 comes while the step runs and is shown as 233.
  ControllerErrorNo = 33;
  Beat();
  if (SidePanel()) {
    EXPECT_EQ(errors.numbers, std::vector<int32_t>{233}) << "the side panel's frame shows it at once";
    EXPECT_EQ(m().ManuellZustand, 500);
    return;
  }
  EXPECT_TRUE(errors.numbers.empty()) << "held while the step runs";
  ASSERT_TRUE(RunUntil([&] { return !errors.numbers.empty(); }));
  EXPECT_EQ(errors.numbers, std::vector<int32_t>{233});
  RunBeats(2);
  EXPECT_EQ(m().ManuellZustand, 6) << "handwheel mode is finished";
  // HandwheelErrorNo is back to 0 once the error has been shown.
  EXPECT_EQ(m().HandwheelErrorNo, 0);
}

TEST(HandwheelLimitRamp, CutsTheContinuousTargetNearTheLimits) {
  struct Case {
    int32_t position, target, expected;
    uint8_t reached;
  };
  // ABMX 100000, ABNX -100000, increment 50, RMPX 250: ramp distance at least 2000 µm.
  const Case cases[] = {
      {100000, 500, 0, 0},   {99950, 500, 500, 1}, {99800, 500, 50, 0}, {98500, 500, 250, 0},
      {90000, 500, 500, 0},  {-100000, -500, 0, 0}, {-99950, -500, -500, 1}, {-99750, -500, -50, 0},
      {-98500, -500, -250, 0}, {99800, 40, 40, 0},
  };
  ManualMachine machine;
  SoftLimitsActive = 1;
  ParamTable[P::ABMX].value = 100000;
  ParamTable[P::ABNX].value = -100000;
  ParamTable[P::RMPX].value = 250;
  // Each case starts from a fresh HandwheelMotion with increment 50: at the limit the target
  // becomes 0, 50 before it stays 500 and sets HandwheelLimitReached, 200 before it is cut to 50,
  // 1500 before to 250, and 10000 before it is left alone; a target of 40 is already below the cut
  // to 50.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.position << " " << c.target);
    machine.ManualJogAxis = 0;
    machine.HandwheelMotion = THandwheelMotion{};
    machine.HandwheelMotion.ContinuousIncrement = 50;
    machine.HandwheelMotion.ContinuousTarget = c.target;
    MachinePosition[0] = c.position;
    machine.HandwheelLimitRamp();
    EXPECT_EQ(machine.HandwheelMotion.ContinuousTarget, c.expected);
    EXPECT_EQ(machine.HandwheelMotion.HandwheelLimitReached, c.reached);
  }
  // Follow mode: u = FollowMax / 500.
  machine.HandwheelMotion.FollowMax = 5000;
  // With FollowMax 5000 the follow target of 500 is cut to 0 at 50 from the limit, to 50 at 200
  // and to 200 at 1500.
  for (const auto& [position, v, expected] : {std::tuple{99950, 500, 0}, {99800, 500, 50}, {98500, 500, 200}}) {
    machine.HandwheelMotion.FollowTarget = v;
    MachinePosition[0] = position;
    machine.HandwheelLimitRamp2();
    EXPECT_EQ(machine.HandwheelMotion.FollowTarget, expected) << position;
  }
}

TEST(AxisRampSlope, MaximumSpeedPerRampTimeAndNoLimitForAZeroRamp) {
  ParamTable[P::GMX].value = 10000;
  ParamTable[P::RMPX].value = 250;
  ParamTable[P::X4GM].value = 10000;
  ParamTable[P::X4RMP].value = 0;
  // GMX 10000 × 10 / RMPX 250 = 400 per ramp step for X; the fourth axis, with X4RMP 0, gets a
  // slope above its speed of 10000.
  ComputeAxisRampSlope(10);
  EXPECT_EQ(AxisRampSlope[0], 400);
  EXPECT_GT(AxisRampSlope[3], 10000) << "a ramp time of 0 allows any change";
}

// Runs each Handwheel test once for each entry of kAllInstances; SidePanel() tells a test which
// one it is in.
INSTANTIATE_TEST_SUITE_P(Machines, Handwheel, kAllInstances);

}  // namespace
