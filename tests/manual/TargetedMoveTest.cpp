/*
 * Drives a targeted manual move against a scripted controller and checks the lines it sends. The
 * fixture fixes the target and turns off the dwell, the spindle-sensor wait and the guard. Start
 * enters manual mode and requests the move, which must leave ManuellZustand at 300, and RunToIdle
 * beats until the state is back at 6. Each test changes one input (speed, allowed outputs, guard,
 * dwell, sensor, a stop, soft limits) and compares the command lines or the states reached. Every
 * test runs on both instances from kAllInstances.
 */
#include <QLabel>
#include <algorithm>

#include "app/LanguageTexts.h"
#include "app/SoftLimits.h"
#include "tests/manual/ScriptedManual.h"

namespace {

// A targeted move to X 10 mm, Y 20 mm, Z -5 mm in machine coordinates at 50 mm/s.
class TargetedMove : public ScriptedManual {
 protected:
  TargetedMove() {
    // SZEIT and WSP start at 0, so the plain move has no run-up dwell and no sensor wait; the
    // dwell and sensor tests raise them to 200 and 1.
    ParamTable[P::SZEIT].value = 0;
    ParamTable[P::WSP].value = 0;
    ParamTable[P::TOP].value = 500;
    // The target is in millimetres; the move line carries it in thousandths, as X10000, Y20000,
    // Z-5000.
    window.target.axis[0] = 10, window.target.axis[1] = 20, window.target.axis[2] = -5;
    window.target.coordinates = 0;
    window.target.feed = 50;
    GuardOpen = 0;
  }

  void Start() {
    Enter();
    m().MoveToZeropoint(30);
    ASSERT_EQ(m().ManuellZustand, 300);
  }
  bool RunToIdle(int beats = 600) {
    // Returns false when state 6 is not reached within the beats, so callers wrap it in
    // ASSERT_TRUE.
    return RunUntil([&] { return m().ManuellZustand == 6; }, beats);
  }
  // The lines sent without the position queries.
  Lines Commands() const {
    Lines out;
    // rfind at position 0 is a prefix test, so only lines beginning with @P are dropped.
    for (const std::string& l : Sent())
      if (l.rfind("@P", 0) != 0) out.push_back(l);
    return out;
  }
  int Count(const std::string& line) const {
    const Lines all = Sent();
    return static_cast<int>(std::count(all.begin(), all.end(), line));
  }
};

struct OutputCase {
  const char* name;
  int32_t speed;
  bool spindleAllowed, coolantAllowed, guard;
  Lines commands;  // "$D" stands for the spindle line that the request built
};

TEST_P(TargetedMove, SpindleAndCoolantFollowTheFieldsTheOptionsAndTheGuard) {
  const std::string move = "$E88,X10000,Y20000,Z-5000,U0\r";
  // With speed 0 no spindle or coolant line appears, not even the switch-off at the end; coolant
  // alone gives $A02 in place of $A01 and $A03.
  const OutputCase cases[] = {
      {"no speed in either field", 0, true, true, false, {"@M0\r", "#G88,50000\r", "@M1\r", move}},
      {"spindle and coolant", 12000, true, true, false,
       {"@M0\r", "#G88,50000\r", "@M1\r", "$D", "$A01\r", "$A03\r", move, "$D0\r", "$A00\r"}},
      {"Keine Spind: only the coolant", 12000, false, true, false,
       {"@M0\r", "#G88,50000\r", "@M1\r", "$A02\r", move, "$D0\r", "$A00\r"}},
      {"Keine Kühlung", 12000, true, false, false,
       {"@M0\r", "#G88,50000\r", "@M1\r", "$D", "$A01\r", move, "$D0\r", "$A00\r"}},
      {"guard open: no coolant", 12000, true, true, true,
       {"@M0\r", "#G88,1000\r", "@M1\r", "$D", "$A01\r", move, "$D0\r", "$A00\r"}},
  };
  for (const OutputCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The guard-open case expects #G88,1000, this value, in place of #G88,50000 for the 50 mm/s
    // feed.
    ParamTable[P::GM2X].value = ParamTable[P::GM2Y].value = ParamTable[P::GM2Z].value = 1000;
    window.target.spindle = c.speed;
    window.spindleAllowed = c.spindleAllowed;
    window.coolantAllowed = c.coolantAllowed;
    GuardOpen = c.guard;
    Start();
    Lines expected = c.commands;
    // The placeholders are replaced only after Start, because the spindle line exists only once
    // the request has built it.
    for (std::string& l : expected)
      if (l == "$D") l = m().ManualCommandBuffers[1];
    ASSERT_TRUE(RunToIdle());
    EXPECT_EQ(Commands(), expected);
    EXPECT_EQ((std::vector<int32_t>{axes[0], axes[1], axes[2]}), (std::vector<int32_t>{10000, 20000, -5000}));
    EXPECT_EQ(FahrMeldung, nullptr);
    ZustandOp(POP, 0);
  }
}

TEST_P(TargetedMove, TheEndSwitchesOffWhatTheOtherSurfacesSpeedSwitchedOn) {
  // Only the other surface's field holds a speed: the spindle starts with this one's (0).
  struct OtherSurface : FakeManualWindow {
    bool SpindleSpeedEntered() override { return true; }
  } other;
  other.target = window.target;
  // Swapped in before Start, so the request is built from the other surface.
  m().SetWindow(&other);
  Start();
  ASSERT_TRUE(RunToIdle());
  EXPECT_EQ(Count("$D0\r"), 2);  // the start's own speed 0, then the end's
  EXPECT_EQ(Count("$A00\r"), 1);
  EXPECT_EQ(other.lamps, (std::vector<int>{11, 21, 10, 20}));
}

TEST_P(TargetedMove, TheRunUpDwellShowsTheWaitMessageUntilTheMoveStarts) {
  ParamTable[P::SZEIT].value = 200;
  window.target.spindle = 12000;
  Start();
  ASSERT_TRUE(RunUntil([&] { return m().ManuellZustand == 306; }));
  ASSERT_NE(FahrMeldung, nullptr);
  EXPECT_EQ(FahrMeldung->Label1->text().toStdString(), GetText(6, 118));
  // The time from reaching state 306 to passing 310 must exceed the 200 set in SZEIT.
  const int32_t began = Tick;
  ASSERT_TRUE(RunUntil([&] { return m().ManuellZustand > 310; }));
  EXPECT_GT(Tick - began, 200);
  EXPECT_EQ(FahrMeldung, nullptr);
  ASSERT_TRUE(RunToIdle());
}

TEST_P(TargetedMove, TheSpindleSensorIsPolledEvery100msUntilItReportsRunning) {
  ParamTable[P::WSP].value = 1;
  window.sensorOffered = true;
  window.target.spindle = 12000;
  int polls = 0;
  std::vector<int32_t> pollTicks;
  // Only the sensor query is intercepted; returning false leaves every other line to the usual
  // answers. The first three polls get ,0 and the fourth ,1, so exactly four polls come before the
  // move is sent.
  takeFirst = [&](const std::string& line) {
    if (line != "@I228\r") return false;
    pollTicks.push_back(Tick);
    Reply(++polls < 4 ? "@I228,0\r" : "@I228,1\r");
    return true;
  };
  Start();
  ASSERT_TRUE(RunToIdle());
  EXPECT_EQ(polls, 4);
  for (size_t i = 1; i < pollTicks.size(); ++i) EXPECT_GT(pollTicks[i] - pollTicks[i - 1], 100);
  EXPECT_EQ(Count("$E88,X10000,Y20000,Z-5000,U0\r"), 1);
}

TEST_P(TargetedMove, AStopWhileWaitingForTheSpindleSwitchesItOffWithoutMoving) {
  ParamTable[P::WSP].value = 1;
  window.sensorOffered = true;
  window.target.spindle = 12000;
  // The sensor never reports running, so the sequence waits in state 309 until the stop.
  takeFirst = [&](const std::string& line) {
    if (line != "@I228\r") return false;
    Reply("@I228,0\r");
    return true;
  };
  Start();
  ASSERT_TRUE(RunUntil([&] { return m().ManuellZustand == 309; }));
  ASSERT_NE(FahrMeldung, nullptr);
  m().StopMan();
  EXPECT_EQ(m().ManuellZustand, 316);
  EXPECT_EQ(FahrMeldung, nullptr);
  ASSERT_TRUE(RunToIdle());
  const Lines c = Commands();
  EXPECT_EQ(std::count(c.begin(), c.end(), "$E88,X10000,Y20000,Z-5000,U0\r"), 0);
  // The last two commands are the switch-offs: the stop still undoes what the start turned on.
  EXPECT_EQ((Lines{c.end() - 2, c.end()}), (Lines{"$D0\r", "$A00\r"}));
}

TEST_P(TargetedMove, AStopDuringTheMoveBrakesAndPollsUntilItEnds) {
  // holdMoves keeps the move running, so the stop lands inside states 312 to 315.
  holdMoves = true;
  Start();
  ASSERT_TRUE(RunUntil([&] { return m().ManuellZustand >= 312 && m().ManuellZustand <= 315; }));
  RunBeats(6);
  m().StopMan();
  EXPECT_EQ(m().ManuellZustand, 330);
  ASSERT_TRUE(RunToIdle());
  EXPECT_EQ(Count("@B\r"), 1);
}

TEST_P(TargetedMove, ATargetOutsideTheSoftLimitsOrNoFeedIsRefused) {
  ErrorRecorder errors;
  Enter();
  SoftLimitsActive = 1;
  ParamTable[P::ABNX].value = ParamTable[P::ABNY].value = ParamTable[P::ABNZ].value = -100000;
  // An X maximum of 5000 lies below the 10000 target, so the first request is refused; the second,
  // with the limits off, fails only for its zero feed.
  ParamTable[P::ABMX].value = 5000;
  ParamTable[P::ABMY].value = ParamTable[P::ABMZ].value = 100000;
  m().MoveToZeropoint(30);
  SoftLimitsActive = 0;
  window.target.feed = 0;
  m().MoveToZeropoint(30);
  // The soft-limit error is 11 or 71 depending on SidePanel(); neither refusal leaves idle state
  // 6.
  EXPECT_EQ(errors.numbers, (std::vector<int32_t>{SidePanel() ? 11 : 71, 16}));
  EXPECT_EQ(m().ManuellZustand, 6);
}

INSTANTIATE_TEST_SUITE_P(BothInstances, TargetedMove, kAllInstances);

}  // namespace
