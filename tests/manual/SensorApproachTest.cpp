/*
 * Drives the manual machine's tool-probe block against a played controller and checks the exact
 * lines it sends. The fixture puts a fixed sensor into the parameter table. Start enters manual
 * mode, installs an optional hook and starts the block with MoveToZeropoint(20). RunToProbe then
 * beats until the probing move is under way (33) or the run has ended in 6. Each test compares the
 * sent lines from the first '$' move onwards. The hooks return true for the lines whose replies a
 * test withholds, or set holdMoves and the stop key.
 */
#include <algorithm>

#include "tests/manual/ScriptedManual.h"

#include "app/SoftLimits.h"
#include "manual/HandwheelInput.h"

namespace {

// The tool-probe block with a sensor at a fixed place (250 mm, 10 mm, Z 5 mm), the safe
// height at Z -1 mm.
class SensorApproach : public ScriptedManual {
 protected:
  SensorApproach() {
    // Lengths are in thousandths of a millimetre, so WLENX 250000 is the 250 mm above and REFPOSZ
    // -1000 the -1 mm safe height. These values reappear verbatim in the expected lines, e.g.
    // Z-1000, X250000,Y10000, Z5000, and z100000 from WLENMAXZ.
    const std::pair<int, int32_t> params[] = {{P::TASTFIX, 1}, {P::REFPOSZ, -1000}, {P::WLENX, 250000},
                                              {P::WLENY, 10000}, {P::WLENZ, 5000},   {P::TOP, 500},
                                              {P::HAUBESCHNELL, 0}, {P::WLENMAXZ, 100000}};
    for (const auto& [n, v] : params) ParamTable[n].value = v;
    ProbeOptionOn = 1;
    ControllerInputMoves = 0;
    GuardOpen = 0;
  }
  // Manual mode, then the tool-probe block; hook sees the lines from the block's start on.
  void Start(std::function<bool(const std::string&)> hook = nullptr) {
    Enter();
    // Set after Enter, so the hook never sees the lines sent while entering manual mode.
    takeFirst = std::move(hook);
    At(1000, 2000, 20000);
    m().MoveToZeropoint(20);
  }
  bool RunToProbe(int beats = 1500) {
    // 33 is where the probing move runs, and 6 is where a broken-off approach ends. The beat
    // budget keeps a stuck run from looping forever.
    return RunUntil([&] { return m().ManuellZustand == 33 || m().ManuellZustand == 6; }, beats);
  }
  // The lines from the first approach move on, up to the probing move.
  Lines FromApproach() const {
    Lines out;
    bool on = false;
    for (const std::string& l : Sent()) {
      // The first motion line starts the slice, so queries sent before the block are dropped.
      if (l[0] == '$') on = true;
      if (on) out.push_back(l);
    }
    return out;
  }
  size_t Count(const std::string& line) const {
    const Lines l = Sent();
    return static_cast<size_t>(std::count(l.begin(), l.end(), line));
  }
  bool Has(const std::string& line) const { return Count(line) > 0; }
};

TEST_P(SensorApproach, WithoutAFixedSensorTheProbingMoveStartsAtOnce) {
  // With no fixed sensor there are no legs: the probing move is the only motion line.
  ParamTable[P::TASTFIX].value = 0;
  Start();
  ASSERT_TRUE(RunToProbe());
  EXPECT_EQ(m().ManuellZustand, 33);
  EXPECT_EQ(FromApproach(), Lines{"$E86,z100000\r"});
}

TEST_P(SensorApproach, ThreeLegsWithTheirProfilesAndConfirmingQueries) {
  // The soft limits stand, but the sensor's absolute places are sent as they are.
  MachineHomed = ReferenceMonitorOn = 1;
  ParamTable[P::MBC].value = 1;
  ParamTable[P::ABMX].value = 100000;
  // ABMX 100000 is below the sensor's X of 250000, yet the across leg still carries X250000.
  ParamTable[P::ABMZ].value = 19999999;
  struct Case {
    uint8_t guard;
    int32_t fastWithGuard;
    int zProfile, xyProfile;
  };
  // The guard closed gives profiles 82/80. The guard open with HAUBESCHNELL 0 gives 86/84, and
  // HAUBESCHNELL 1 restores 82/80 despite the open guard.
  for (const Case c : {Case{0, 0, 82, 80}, Case{1, 0, 86, 84}, Case{1, 1, 82, 80}}) {
    SCOPED_TRACE(testing::Message() << int(c.guard) << c.fastWithGuard);
    GuardOpen = c.guard;
    ParamTable[P::HAUBESCHNELL].value = c.fastWithGuard;
    Start();
    ASSERT_TRUE(RunToProbe());
    ASSERT_EQ(m().ManuellZustand, 33);
    const std::string z = "$E" + std::to_string(c.zProfile), xy = "$E" + std::to_string(c.xyProfile);
    // Each Z leg is confirmed by two Z queries and the across leg by X, X, Y. The probing move
    // follows the lower leg.
    EXPECT_EQ(FromApproach(), (Lines{z + ",Z-1000\r", "@PZ\r", "@PZ\r", xy + ",X250000,Y10000\r", "@PX\r", "@PX\r",
                                     "@PY\r", z + ",Z5000\r", "@PZ\r", "@PZ\r", "$E86,z100000\r"}));
    EXPECT_EQ(m().ManualControlsEnabled, 0);
    // Pops the block's state and empties the log so that the next case starts from manual mode.
    ZustandOp(POP, 0);
    sent.clear();
  }
}

TEST_P(SensorApproach, TheAcrossLegAsksForXAndYInTurn) {
  Start([this](const std::string& line) {
    // Holding the move keeps the across leg running, so its polling can be seen alternating.
    if (line.rfind("$E80,X", 0) == 0) holdMoves = true;
    return false;
  });
  ASSERT_TRUE(RunUntil([&] { return Count("@PY\r") >= 3; }));
  holdMoves = false;
  FinishMove();
  ASSERT_TRUE(RunToProbe());
  Lines across;
  const Lines all = FromApproach();
  const auto from = std::find(all.begin(), all.end(), "$E80,X250000,Y10000\r");
  const auto to = std::find(all.begin(), all.end(), "$E82,Z5000\r");
  ASSERT_TRUE(from != all.end() && to != all.end());
  // Takes only the lines strictly between the across leg and the lower leg.
  for (auto it = from + 1; it != to; ++it) across.push_back(*it);
  ASSERT_GE(across.size(), 7u);
  // The i + 2 bound leaves out the last two lines, which are checked separately below.
  for (size_t i = 0; i + 2 < across.size(); ++i) EXPECT_EQ(across[i], i % 2 == 0 ? "@PX\r" : "@PY\r") << i;
  // The end of the leg is confirmed by an X and a Y query.
  EXPECT_EQ((Lines{across.end() - 2, across.end()}), (Lines{"@PX\r", "@PY\r"}));
}

TEST_P(SensorApproach, ALateReplyIsAskedForOnceMore) {
  bool swallowed = false;
  ErrorRecorder errors;
  Start([&](const std::string& line) {
    // Only the first Z query goes unanswered, and every later one passes.
    if (line != "@PZ\r" || swallowed) return false;
    swallowed = true;
    return true;
  });
  ASSERT_TRUE(RunToProbe());
  EXPECT_EQ(m().ManuellZustand, 33);
  EXPECT_TRUE(swallowed);
  const Lines lines = FromApproach();
  // The withheld reply costs one extra Z query: three follow Z-1000 instead of two, with no brake
  // and no error.
  EXPECT_EQ((Lines{lines.begin(), lines.begin() + 4}), (Lines{"$E82,Z-1000\r", "@PZ\r", "@PZ\r", "@PZ\r"}));
  EXPECT_FALSE(Has("@B\r"));
  EXPECT_TRUE(errors.numbers.empty());
}

TEST_P(SensorApproach, MissingRepliesInTheUpperLegsBrakeUntilTheWatchdogEndsThem) {
  ErrorRecorder errors;
  Start([&](const std::string& line) { return line == "@PZ\r"; });
  ASSERT_TRUE(RunToProbe());
  EXPECT_EQ(m().ManuellZustand, 6);
  EXPECT_EQ(errors.numbers, std::vector<int32_t>{100});
  // With every Z reply withheld, the upper leg asks twice and then only brakes until error 100
  // ends it before the across leg.
  EXPECT_EQ(Count("@PZ\r"), 2u);
  EXPECT_GE(Count("@B\r"), 2u);
  EXPECT_FALSE(Has("$E80,X250000,Y10000\r"));
}

TEST_P(SensorApproach, TheLowerLegBrakesAndAsksAgainUntilAReplyComes) {
  ErrorRecorder errors;
  bool lowering = false;
  Start([&](const std::string& line) {
    if (line == "$E82,Z5000\r") lowering = true;
    // Replies are withheld only once the lower leg has started.
    return lowering && line == "@PZ\r";
  });
  RunUntil([&] { return lowering; });
  // Within the second after which the link itself gives a silent controller up.
  RunBeats(180);
  EXPECT_TRUE(lowering);
  EXPECT_TRUE(m().ManuellZustand == 2041 || m().ManuellZustand == 2042) << m().ManuellZustand;
  EXPECT_TRUE(errors.numbers.empty());
  const Lines lines = FromApproach();
  const auto down = std::find(lines.begin(), lines.end(), "$E82,Z5000\r");
  const auto brakes = std::count(down, lines.end(), "@B\r");
  EXPECT_GE(brakes, 2);
  // Every brake in the lower leg is followed by a new Z query.
  EXPECT_GE(std::count(down, lines.end(), "@PZ\r"), brakes);
  // Letting the replies through again lets the approach reach the probing move.
  lowering = false;
  ASSERT_TRUE(RunToProbe());
  EXPECT_EQ(m().ManuellZustand, 33);
}

TEST_P(SensorApproach, TheHandwheelStopKeyEndsTheApproach) {
  HandwheelInput.Present = 1;
  Start([this](const std::string& line) {
    if (line.rfind("$E80,X", 0) == 0) {
      holdMoves = true;
      HandwheelInput.HRSTOPP = 1;
    }
    return false;
  });
  ASSERT_TRUE(RunToProbe());
  EXPECT_EQ(m().ManuellZustand, 6);
  // The machine consumes the stop key by clearing it.
  EXPECT_EQ(HandwheelInput.HRSTOPP, 0);
  const Lines lines = FromApproach();
  const auto across = std::find(lines.begin(), lines.end(), "$E80,X250000,Y10000\r");
  ASSERT_NE(across, lines.end());
  EXPECT_NE(std::find(across, lines.end(), "@B\r"), lines.end());
  // No leg and no probing move after the stop.
  EXPECT_EQ(std::count_if(across + 1, lines.end(), [](const std::string& l) { return l[0] == '$'; }), 0);
  // Unlike a completed approach, which leaves the controls disabled, a stopped one enables them
  // again.
  EXPECT_EQ(m().ManualControlsEnabled, 1);
}

INSTANTIATE_TEST_SUITE_P(Machines, SensorApproach, kAllInstances);

}  // namespace
