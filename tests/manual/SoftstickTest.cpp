// The softstick mode of both manual machines: the deflection rule, the start and end calls,
// the command pass against a played controller, stops, ends and the watchdog.
#include "tests/manual/ScriptedManual.h"

#include "manual/LeftManuell.h"
#include "manual/SoftstickSpeed.h"

#include <algorithm>
#include <tuple>

namespace {

using SoftstickMode = ScriptedManual;

TEST(SoftstickSpeedRule, LevelsClampGuardAndTheFourthAxis) {
  struct Case {
    int32_t axis, deflection, level;
    uint8_t guard;
    int32_t fast, slow, expected;
  };
  const Case cases[] = {
      {1, 500, 1, 0, 10000, 1000, 2750},          // the mean of fast and slow
      {1, 500, 1, 1, 10000, 1000, 500},           // guard open: slow, whatever was asked
      {1, 500, 2, 1, 10000, 1000, 500},
      {2, 980, 0, 0, 10000, 1000, 980},
      {2, -1000, 2, 0, 10000, 1000, -9800},       // full scale gives 98 %
      {3, 1500, 1, 0, 3000, 1001, 1960},
      {3, -333, 1, 0, 3000, 1001, -666},          // truncated towards zero
      {1, 1, 0, 0, 10000, 999, 0},
      {2, 500, 7, 0, 10000, 1000, 5000},          // any other level is fast
      {4, 980, 2, 0, 99999999, 1000, 97999999},   // beyond 32 bits before the division
      {4, -980, 0, 0, 10000, 9999999, -9799999},
  };
  const int fast[4] = {P::GM1X, P::GM1Y, P::GM1Z, P::X4GM1};
  const int slow[4] = {P::GM2X, P::GM2Y, P::GM2Z, P::X4GM2};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "axis " << c.axis << " deflection " << c.deflection << " level " << c.level);
    ParamTable[fast[c.axis - 1]].value = c.fast;
    ParamTable[slow[c.axis - 1]].value = c.slow;
    GuardOpen = c.guard;
    ManualEngine.Softstick.TargetSpeed = {};
    SetSoftstickSpeed(c.axis, c.deflection, c.level);
    EXPECT_EQ(ManualEngine.Softstick.TargetSpeed[c.axis - 1], c.expected);
    for (int a = 0; a < 4; ++a) {
      if (a != c.axis - 1) EXPECT_EQ(ManualEngine.Softstick.TargetSpeed[a], 0) << "axis " << a + 1;
    }
  }
  GuardOpen = 0;
  const SoftstickState before = ManualEngine.Softstick;
  for (int32_t axis : {-1, 5, 99}) SetSoftstickSpeed(axis, 500, 2);
  EXPECT_EQ(ManualEngine.Softstick.TargetSpeed, before.TargetSpeed);
}

TEST(SoftstickControlCalls, StartOnlyFromIdleEndOnlyFromTheRunningStates) {
  ManualMachine m;
  for (int32_t state : {0, 6, 7, 199, 200, 203, 210, 211, 214, 500, 501, 502}) {
    SCOPED_TRACE(state);
    m.ManuellZustand = state;
    m.Softstick.TargetSpeed = {1, 2, 3, 4};
    m.Softstick.SentSpeed = {5, 6, 7, 8};
    m.Softstick.Moving = m.Softstick.WasMoving = true;
    m.Softstick.PolledAxis = 3;
    m.SetSoftstickSpeed(0, 0, 0);
    EXPECT_EQ(m.ManuellZustand, state == 6 || state == 501 ? 200 : state);
    EXPECT_EQ(m.Softstick.TargetSpeed, (std::array<int32_t, 4>{}));
    EXPECT_EQ(m.Softstick.SentSpeed, (std::array<int32_t, 4>{}));
    EXPECT_FALSE(m.Softstick.Moving || m.Softstick.WasMoving);
    EXPECT_EQ(m.Softstick.PolledAxis, 3) << "the start keeps the polled axis";
  }
  for (int32_t state = 195; state <= 220; ++state) {
    SCOPED_TRACE(state);
    m.ManuellZustand = state;
    m.SoftstickEndPending = 0;
    m.SetSoftstickSpeed(0, 1, 0);
    EXPECT_EQ(m.ManuellZustand, state >= 203 && state <= 210 ? 213 : state);
    const bool remembered = (state >= 200 && state <= 202) || state == 211 || state == 212;
    EXPECT_EQ(m.SoftstickEndPending, remembered ? 1 : 0);
  }
  m.ManuellZustand = 6;
  m.SetSoftstickSpeed(0, 2, 0);
  EXPECT_EQ(m.ManuellZustand, 6) << "other control values do nothing";
}

class SoftstickRun : public SoftstickMode {
 protected:
  void SetUp() override {
    for (int p : {P::GM1X, P::GM1Y, P::GM1Z, P::X4GM1}) ParamTable[p].value = 10000;
    for (int p : {P::GM2X, P::GM2Y, P::GM2Z, P::X4GM2}) ParamTable[p].value = 1000;
    GuardOpen = 0;
    AxesMoving = 0;
  }
  // Manual mode, then softstick mode up to its command pass.
  void Start() {
    Enter();
    m().SetSoftstickSpeed(0, 0, 0);
    ASSERT_TRUE(RunUntil([&] { return m().ManuellZustand == 203; }));
    EXPECT_EQ(Sent(), (Lines{"@M4\r", "!G99\r"}));
    sent.clear();
  }
  // Beats until the machine is back in 203 with nothing left to send.
  void Settle() {
    RunUntil([&] {
      const SoftstickState& s = m().Softstick;
      return m().ManuellZustand == 203 && s.TargetSpeed == s.SentSpeed && s.PolledAxis == 0;
    });
  }
};

TEST_P(SoftstickRun, OneVelocityLinePerPassInAxisOrderThenThePolledAxisPositions) {
  Start();
  At(1500, -2500, 300);
  m().SetSoftstickSpeed(1, 500, 2);
  m().SetSoftstickSpeed(2, -1000, 0);
  RunBeats(12);
  const Lines lines = Sent();
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 8),
            (Lines{"!X5000\r", "@PX\r", "@PY\r", "!Y-980\r", "@PX\r", "@PY\r", "@PX\r", "@PY\r"}));
  EXPECT_EQ(AxesMoving, 1) << "the motion look turns to moving";
  EXPECT_EQ(m().Softstick.PolledAxis, 2);
  bool xShown = false, yShown = false;
  for (const auto& s : window.shown) xShown |= s.axis == 0 && s.position == 1500, yShown |= s.axis == 1 && s.position == -2500;
  EXPECT_TRUE(xShown && yShown) << "the polled positions are shown";

  // Once the cycle under way has ended, Z polls only Z and the fourth axis only its own.
  for (const auto& [axis, line, poll] : {std::tuple{3, "!Z1375\r", "@PZ\r"}, std::tuple{4, "!U-500\r", "@PU\r"}}) {
    sent.clear();
    m().SetSoftstickSpeed(axis, axis == 3 ? 250 : -500, axis == 3 ? 1 : 0);
    RunBeats(10);
    const Lines after = Sent();
    const auto at = std::find(after.begin(), after.end(), std::string(line));
    ASSERT_NE(at, after.end()) << line;
    EXPECT_GE(std::count(at + 1, after.end(), std::string(poll)), 2);
    EXPECT_EQ(std::count(at + 1, after.end(), std::string(poll)), after.end() - at - 1) << "only " << poll;
  }

  // The release: each axis gets its 0 in a pass of its own, then the polling stops.
  sent.clear();
  for (int axis = 1; axis <= 4; ++axis) m().SetSoftstickSpeed(axis, 0, 0);
  Settle();
  Lines zeros;
  for (const std::string& l : Sent())
    if (l[0] == '!') zeros.push_back(l);
  EXPECT_EQ(zeros, (Lines{"!X0\r", "!Y0\r", "!Z0\r", "!U0\r"}));
  EXPECT_EQ(AxesMoving, 0) << "the motion look turns to idle";
  sent.clear();
  RunBeats(50);
  EXPECT_TRUE(Sent().empty()) << "203 repeats without sending";
  EXPECT_EQ(m().ManuellZustand, 203);
}

TEST_P(SoftstickRun, AMoveFinishedEventReadsThePositionsBack) {
  Start();
  m().SetSoftstickSpeed(1, 300, 0);
  RunBeats(6);
  sent.clear();
  axes[2] = 4321;  // Z is not polled while X runs: only the read-back brings it
  window.shown.clear();
  PutReplyByte(1);
  ASSERT_TRUE(RunUntil([] { return CurrentZustand == ZsCommand; }, 20));
  ASSERT_TRUE(RunUntil([] { return CurrentZustand == ZsManual; }));
  RunUntil([&] { return m().ManuellZustand == 203; });
  Beat();
  EXPECT_TRUE(std::any_of(window.shown.begin(), window.shown.end(),
                          [](const FakeManualWindow::Shown& s) { return s.axis == 2 && s.position == 4321; }))
      << "the read-back positions are shown";
  const Lines lines = Sent();
  int queries = 0;
  for (const char* q : {"@PX\r", "@PY\r", "@PZ\r"}) queries += std::count(lines.begin(), lines.end(), std::string(q)) > 0;
  EXPECT_EQ(queries, 3);
  EXPECT_EQ(MoveDoneReceived, 0);
  // The machine goes on with its softstick states.
  m().SetSoftstickSpeed(1, 0, 0);
  sent.clear();
  Settle();
  const Lines after = Sent();
  EXPECT_NE(std::find(after.begin(), after.end(), "!X0\r"), after.end());
}

TEST_P(SoftstickRun, AStopBrakesFromTheRunningStatesAndKeepsTheSpeeds) {
  for (int32_t state = 203; state <= 210; ++state) {
    SCOPED_TRACE(state);
    for (bool button : {false, true}) {
      m().ManuellZustand = state;
      m().BrakeRequested = 0;
      m().Softstick.TargetSpeed = {700, 0, 0, 0};
      m().Softstick.SentSpeed = {700, 0, 0, 0};
      button ? m().StopManBtn() : m().StopMan();
      EXPECT_EQ(m().ManuellZustand, 211);
      EXPECT_EQ(m().Softstick.TargetSpeed[0], 700);
    }
  }
  // The starting, braking and ending states take the common brake.
  for (int32_t state : {200, 201, 202, 211, 212, 213, 214}) {
    SCOPED_TRACE(state);
    for (bool button : {false, true}) {
      m().ManuellZustand = state;
      m().BrakeRequested = 0;
      button ? m().StopManBtn() : m().StopMan();
      EXPECT_EQ(m().ManuellZustand, 7);
    }
  }
  Start();
  m().SetSoftstickSpeed(1, 400, 0);
  Settle();
  RunBeats(4);
  sent.clear();
  m().StopManBtn();
  ASSERT_TRUE(RunUntil([&] { return m().ManuellZustand == 203; }));
  EXPECT_EQ(Sent().at(0), "@B\r");
  // Only a later change of a stick sends again.
  EXPECT_EQ(m().Softstick.SentSpeed[0], 400);
}

TEST_P(SoftstickRun, TheEndSwitchesBackToPositioningFromEveryRunningStateAndIsRememberedWhileStarting) {
  Start();
  m().SetSoftstickSpeed(2, 900, 1);
  RunBeats(3);
  ASSERT_GE(m().ManuellZustand, 203);
  ASSERT_LE(m().ManuellZustand, 210);
  sent.clear();
  m().SetSoftstickSpeed(0, 1, 0);
  ASSERT_TRUE(RunUntil([&] { return m().ManuellZustand == 6; }));
  EXPECT_EQ(Sent().back(), "@M1\r");

  // An end while the mode is still starting ends it once 203 is reached.
  for (int32_t during : {200, 201, 202}) {
    SCOPED_TRACE(during);
    sent.clear();
    m().SetSoftstickSpeed(0, 0, 0);
    ASSERT_TRUE(RunUntil([&] { return m().ManuellZustand == during; }, 5));
    m().SetSoftstickSpeed(0, 1, 0);
    ASSERT_TRUE(RunUntil([&] { return m().ManuellZustand == 6; }));
    EXPECT_EQ(Sent(), (Lines{"@M4\r", "!G99\r", "@M1\r"}));
  }
}

TEST_P(SoftstickRun, AMissingAcknowledgementBrakesAndLeavesDirectModeBeforeIdle) {
  ErrorRecorder errors;
  Start();
  // A silent controller: no acknowledgement, and no answer to the link's status query either.
  takeFirst = [](const std::string& line) { return line[0] == '!' || line == "@X\r"; };
  m().SetSoftstickSpeed(1, 800, 2);
  ASSERT_TRUE(RunUntil([&] { return m().ManuellZustand == 204; }, 5));
  RunUntil([&] { return m().ManuellZustand == 6; }, 500);
  EXPECT_EQ(m().ManuellZustand, 6);
  EXPECT_EQ(errors.numbers, (std::vector<int32_t>{100}));
  EXPECT_EQ(Sent(), (Lines{"!X8000\r", "@B\r", "@M1\r"}));
}

INSTANTIATE_TEST_SUITE_P(Machines, SoftstickRun, kAllInstances);

// The side-panel object drives its own machine with the same calls.
TEST(SoftstickSidePanel, TheObjectsCallsActOnItsOwnMachine) {
  TLeftManuellClass side;
  side.Machine.ManuellZustand = 6;
  ManualEngine.ManuellZustand = 6;
  side.SetSoftstickSpeed(0, 0, 0);
  side.SetSoftstickSpeed(3, -500, 2);
  EXPECT_EQ(side.GetState(), 200);
  EXPECT_EQ(side.Machine.Softstick.TargetSpeed[2], -5000);
  EXPECT_EQ(ManualEngine.ManuellZustand, 6);
  EXPECT_EQ(ManualEngine.Softstick.TargetSpeed[2], 0);
}

}  // namespace
