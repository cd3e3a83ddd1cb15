/*
 * Tests the probe-plate measuring, started by MoveToZeropoint(60) and running through states from
 * 1000 to 6, against a simulated plate. The fixture's takeFirst hook grabs every probing line
 * ($E89/$I89) and answers it either with a touch (reply byte 6) or with the full move ending
 * (FinishMove), computed from the plate's corner, size, angle and top. All other lines fall
 * through to ScriptedManual's played controller. Tests compare window.plate with Expected() and
 * count parameter-dependent lines. They check that failures put the current zero point (1111,
 * 2222, 3333) into the result. Some set a middle state and run one Beat to test a single step.
 */
#include <algorithm>
#include <cmath>
#include <optional>

#include "tests/manual/ScriptedManual.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The probe-plate measuring against a played controller with a plate on the table: a block
// of the given size whose lower-left corner lies at (cornerX, cornerY), turned by angle
// degrees about that corner, with its top at topZ (Z grows downwards). The tip, a circle of
// half the probe diameter, touches the plate at and below its top.
class ProbePlate : public ScriptedManual {
 protected:
  // The table limits are widened so that only the test that sets ABNX stops the stepping. UX/UY/UZ
  // get recognizable values that a failed measuring must report back. ControllerInputMoves 0 makes
  // probes use $E89.
  ProbePlate() {
    const std::pair<int, int32_t> params[] = {
        {P::TASTABDIA, 3000}, {P::XABOFFS, 10000}, {P::YABOFFS, 10000}, {P::ZABOFFS, 2000}, {P::ABMESSZ, 0},
        {P::TLIFT, 10000},    {P::ATKANTENL, 50000}, {P::TOP, 500},     {P::ABNX, -19999999}, {P::ABNY, -19999999},
        {P::ABMX, 19999999},  {P::UX, 1111},        {P::UY, 2222},      {P::UZ, 3333}};
    for (const auto& [n, v] : params) ParamTable[n].value = v;
    ControllerInputMoves = 0;
    takeFirst = [this](const std::string& line) { return Probe(line); };
  }

  double Radius() const { return ParamTable[P::TASTABDIA].value * 0.5; }
  // The tip's centre in the plate's own frame (corner at 0, its edges along the axes).
  void ToPlate(double x, double y, double& px, double& py) const {
    // Rotates the offset from the corner by minus the plate angle, so the plate's left edge
    // becomes px = 0 and its front edge py = 0.
    const double t = angle * kPi / 180, dx = x - cornerX, dy = y - cornerY;
    px = dx * std::cos(t) + dy * std::sin(t);
    py = -dx * std::sin(t) + dy * std::cos(t);
  }
  bool Over(double x, double y) const {
    double px, py;
    ToPlate(x, y, px, py);
    const double r = Radius();
    // The tip is over the plate when its circle overlaps it, so each side is widened by the
    // radius.
    return px >= -r && px <= width + r && py >= -r && py <= depth + r;
  }

  // Probing lines: the Z probes stop on the top when the tip is over the plate, the X and Y
  // probes where the tip meets the plate's left or front edge.
  bool Probe(const std::string& line) {
    // Any other line returns false and is handled by the scripted controller (moves, polls, the
    // input check).
    if (line.rfind("$E89,", 0) != 0 && line.rfind("$I89,", 0) != 0) return false;
    probeLines.push_back(line);
    // In "$E89,z999999\r" the axis letter sits at index 5 and the signed travel starts at index 6.
    const int axis = line[5] == 'x' ? 0 : line[5] == 'y' ? 1 : 2;
    const long travel = std::strtol(line.c_str() + 6, nullptr, 10);
    Reply("\r");
    moving = true;
    std::optional<int32_t> contact;
    const double t = angle * kPi / 180, r = Radius();
    // A Z probe touches when the tip is over the plate and the travel reaches the top. max() makes
    // a probe that starts at or below the top touch at once.
    if (axis == 2 && Over(axes[0], axes[1]) && axes[2] + travel >= topZ) contact = std::max(axes[2], topZ);
    if (axis == 0 && axes[2] >= topZ && !missEdges)
      contact = static_cast<int32_t>(std::lround(cornerX + (-r - (axes[1] - cornerY) * std::sin(t)) / std::cos(t)));
    if (axis == 1 && axes[2] >= topZ && !missEdges)
      contact = static_cast<int32_t>(std::lround(cornerY + (-r + (axes[0] - cornerX) * std::sin(t)) / std::cos(t)));
    // An X/Y contact counts only ahead of the current position. Otherwise the probe runs its whole
    // travel and ends without a touch.
    if (contact && (axis == 2 || *contact >= axes[axis])) {
      axes[axis] = *contact;
      ++touches;
      PutReplyByte(6);
    } else {
      axes[axis] += static_cast<int32_t>(travel);
      FinishMove();
    }
    return true;
  }

  // Starts a measuring from above the plate and runs it to its end.
  bool Measure(int32_t x, int32_t y, int beats = 6000) {
    Enter();
    At(x, y, 0);
    m().MoveToZeropoint(60);
    EXPECT_EQ(m().ManuellZustand, 1000);
    return RunUntil([&] { return m().ManuellZustand == 6; }, beats);
  }
  // The zero point the plate gives: its corner plus the offsets, turned with it.
  void Expected(double& x, double& y) const {
    // The offsets are rotated with the plate about its corner. At angle 0 with both offsets 10000
    // this gives (110000, 60000).
    const double t = angle * kPi / 180, xo = ParamTable[P::XABOFFS].value, yo = ParamTable[P::YABOFFS].value;
    x = cornerX + xo * std::cos(t) - yo * std::sin(t);
    y = cornerY + yo * std::cos(t) + xo * std::sin(t);
  }
  size_t Count(const std::string& line) const {
    const Lines l = Sent();
    return static_cast<size_t>(std::count(l.begin(), l.end(), line));
  }
  bool SentAny(char first) const {
    const Lines l = Sent();
    return std::any_of(l.begin(), l.end(), [&](const std::string& s) { return s[0] == first; });
  }

  // Corner (100000, 50000), a 50000 by 40000 plate with its top at Z 20000.
  int32_t cornerX = 100000, cornerY = 50000, width = 50000, depth = 40000, topZ = 20000;
  double angle = 0;
  // When set, X and Y probes never touch, so the missed-edge error can be tested.
  bool missEdges = false;
  int touches = 0;
  Lines probeLines;
  ErrorRecorder errors;
};

TEST_P(ProbePlate, AMeasuringGivesTheWorkpieceZeroAndThePlateTop) {
  struct Case {
    bool withAngle;
    double angle;
  };
  // Without angle five probe lines are expected, and with angle seven. The POP and clear let the
  // next case start a new measuring.
  for (const Case c : {Case{false, 0}, Case{true, 0}, Case{true, 1.5}, Case{true, -2}}) {
    SCOPED_TRACE(testing::Message() << c.withAngle << " " << c.angle);
    angle = c.angle;
    window.plate = {};
    window.plate.withAngle = c.withAngle;
    ASSERT_TRUE(Measure(110000, 60000));
    double x, y;
    Expected(x, y);
    EXPECT_NEAR(window.plate.x, x, 1);
    EXPECT_NEAR(window.plate.y, y, 1);
    EXPECT_EQ(window.plate.z, topZ);
    EXPECT_NEAR(window.plate.angle, c.angle, 0.002);
    EXPECT_TRUE(window.takeOverOffered);
    EXPECT_TRUE(errors.numbers.empty());
    // The machine ends over the zero point, lifted clear of the plate.
    EXPECT_EQ(axes[0], window.plate.x);
    EXPECT_EQ(axes[1], window.plate.y);
    // The machine ends TLIFT (10000) above the plate's top.
    EXPECT_EQ(axes[2], topZ - 10000);
    EXPECT_EQ(probeLines.size(), c.withAngle ? 7u : 5u);
    ZustandOp(POP, 0);
    probeLines.clear();
  }
  ASSERT_TRUE(protocol.Has("Antastplatte XY Hilfspunkt5 anfahren"));
}

TEST_P(ProbePlate, AControllerThatStopsAtTheProbeGetsTheProbingLines) {
  ControllerInputMoves = 1;
  ASSERT_TRUE(Measure(110000, 60000));
  // With input-stopping moves the probes become $I89: Z down to the top, a short Z, the X edge, a
  // short Z, then the Y edge.
  EXPECT_EQ(probeLines, (Lines{"$I89,z999999\r", "$I89,z1000\r", "$I89,x999999\r", "$I89,z1000\r", "$I89,y999999\r"}));
  EXPECT_EQ(window.plate.x, 110000);
  EXPECT_EQ(window.plate.y, 60000);
}

TEST_P(ProbePlate, LiftStepAndDepthFollowTheirParameters) {
  struct Case {
    int32_t tlift, xaboffs, abmessz, zaboffs;
    const char *lift, *step, *depth;
  };
  // A TLIFT of 0 or below gives a lift of 5000. The X step is twice XABOFFS (5001 gives 10002).
  // The edge depth is Z21500 with ABMESSZ and ZABOFFS both 0, topZ plus ZABOFFS (22000) with only
  // ZABOFFS set, and topZ plus ABMESSZ (20700) when both are set.
  const Case cases[] = {
      {0, 5000, 0, 0, "$E82,z-5000\r", "$E80,x-10000\r", "$E82,Z21500\r"},
      {-3, 5001, 0, 2000, "$E82,z-5000\r", "$E80,x-10002\r", "$E82,Z22000\r"},
      {7000, 8000, 700, 2000, "$E82,z-7000\r", "$E80,x-16000\r", "$E82,Z20700\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    ParamTable[P::TLIFT].value = c.tlift;
    ParamTable[P::XABOFFS].value = c.xaboffs;
    ParamTable[P::ABMESSZ].value = c.abmessz;
    ParamTable[P::ZABOFFS].value = c.zaboffs;
    ASSERT_TRUE(Measure(105000, 60000));
    EXPECT_EQ(Count(c.lift), 1u);
    EXPECT_EQ(Count(c.step), 1u);
    EXPECT_EQ(Count(c.depth), 2u) << "the X and the Y edge";
    EXPECT_TRUE(protocol.Has("Antastplatte z-5000 hochfahren"));
    ZustandOp(POP, 0);
    sent.clear();
  }
}

// Starting at (125000, 75000), 25 mm inside both edges, each of the first two 10-mm steps still
// touches on the plate. Each of those four touches logs "not expected", and the third step in each
// axis is free.
TEST_P(ProbePlate, TouchesBesideThePlateStepAgainUntilFreeOrOffTheTable) {
  ParamTable[P::XABOFFS].value = 0;
  ParamTable[P::YABOFFS].value = 0;
  // Two steps of 10 mm still land on the plate in X and in Y, the third is beside it.
  ASSERT_TRUE(Measure(125000, 75000));
  EXPECT_EQ(Count("$E80,x-10000\r"), 3u);
  EXPECT_EQ(Count("$E81,y-10000\r"), 3u);
  EXPECT_EQ(Count("$E82,Z10000\r"), 4u) << "two lifts by TLIFT in X, after the X edge and before point 5";
  EXPECT_EQ(Count("$E82,Z15000\r"), 2u) << "the lifts in Y are 5 mm";
  const auto texts = protocol.Texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Antastplatte Taster hier nicht erwartet"), 4);
  EXPECT_EQ(window.plate.x, 100000);
  EXPECT_TRUE(window.takeOverOffered);

  // The table's minimum X ends the stepping.
  ParamTable[P::ABNX].value = 106000;
  ZustandOp(POP, 0);
  probeLines.clear();
  ASSERT_TRUE(Measure(125000, 75000));
  EXPECT_EQ(errors.numbers, (std::vector<int32_t>{11}));
  EXPECT_EQ(std::count(probeLines.begin(), probeLines.end(), "$E89,x999999\r"), 0);
  EXPECT_EQ(window.plate.x, 1111);
  EXPECT_EQ(window.plate.y, 2222);
  EXPECT_EQ(window.plate.z, 3333);
}

TEST_P(ProbePlate, FailuresEndWithTheCurrentZeroPointInTheResult) {
  struct Case {
    const char* name;
    int32_t x;
    const char* probeInput;
    bool missEdges;
    int32_t error;
    size_t probes;
  };
  // An active input fails before any probing (error 13). A start at X 300000 misses the plate on
  // its first Z probe (error 11). With missEdges the third probe, the X edge, misses (error 11).
  const Case cases[] = {
      {"probe input active", 110000, "@I221,1\r", false, 13, 0},
      {"no plate under the probe", 300000, "@I221,0\r", false, 11, 1},
      {"an edge probe without a touch", 110000, "@I221,0\r", true, 11, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    probeReply = c.probeInput;
    missEdges = c.missEdges;
    errors.numbers.clear();
    // The result is preset to values unlike the current zero point, so the test shows that the
    // failure overwrote them.
    window.plate = {9, 9, 9, 4.5, true};
    window.takeOverLooks = 0;
    ASSERT_TRUE(Measure(c.x, 60000));
    EXPECT_EQ(errors.numbers, (std::vector<int32_t>{c.error}));
    EXPECT_EQ(probeLines.size(), c.probes);
    if (c.probes == 0) {
      EXPECT_FALSE(SentAny('$'));
    }
    EXPECT_EQ(window.plate.x, 1111);
    EXPECT_EQ(window.plate.y, 2222);
    EXPECT_EQ(window.plate.z, 3333);
    EXPECT_FALSE(window.takeOverOffered);
    // The input check's failure keeps the angle; the touch failures clear it.
    EXPECT_EQ(window.plate.angle, c.error == 13 ? 4.5 : 0);
    EXPECT_EQ(window.plateAngleFailures, c.error == 13 ? 0 : 1);
    EXPECT_EQ(m().ManualControlsEnabled, 1);
    EXPECT_FALSE(protocol.Has("Antastplatte XY Hilfspunkt5 anfahren"));
    ZustandOp(POP, 0);
    probeLines.clear();
    sent.clear();
    window.plateAngleFailures = 0;
  }
}

TEST_P(ProbePlate, TheResultRefusesAnAngleBeyondTwentyFiveDegrees) {
  Enter();
  // State 1107 takes X/Y from point 5 and Z from point 0. These are used only when |angle| ≤ 25,
  // and otherwise error 57 keeps the current zero point.
  m().ProbePlatePoints[5] = {5000, 6000, 0};
  m().ProbePlatePoints[0] = {0, 0, 7000};
  for (const double a : {25.0, -25.0, 25.01, -25.01}) {
    SCOPED_TRACE(a);
    errors.numbers.clear();
    window.plate = {0, 0, 0, a, true};
    m().ManuellZustand = 1107;
    Beat();
    EXPECT_EQ(m().ManuellZustand, 6);
    const bool passes = std::fabs(a) <= 25;
    EXPECT_EQ(window.takeOverOffered, passes);
    EXPECT_EQ(errors.numbers, passes ? std::vector<int32_t>{} : std::vector<int32_t>{57});
    EXPECT_EQ(window.plate.x, passes ? 5000 : 1111);
    EXPECT_EQ(window.plate.z, passes ? 7000 : 3333);
  }
}

TEST_P(ProbePlate, TheAngleOfASquarePlateIsZeroAndNoRunAlongTheEdgeFails) {
  Enter();
  window.plate.withAngle = true;
  // A previous measuring left a tilted plate's angle.
  m().PlateAngle = 0.05L;
  window.plate.angle = 2.86;
  // Points 2 and 4 at the same Y give angle 0, which clears the angle left by an earlier
  // measuring, and the run continues in state 1100.
  m().ProbePlatePoints[2] = {100000, 48500, 0};
  m().ProbePlatePoints[4] = {145000, 48500, 0};
  m().ManuellZustand = 1083;
  Beat();
  EXPECT_EQ(m().PlateAngle, 0.0L);
  EXPECT_EQ(window.plate.angle, 0);
  EXPECT_EQ(m().ManuellZustand, 1100);

  // Point 4 now shares point 2's X, so there was no run along the edge, and the step fails with
  // error 57.
  m().ProbePlatePoints[4] = {100000, 49000, 0};
  m().ManuellZustand = 1083;
  Beat();
  EXPECT_EQ(errors.numbers, (std::vector<int32_t>{57}));
  EXPECT_EQ(m().ManuellZustand, 6);
}

TEST_P(ProbePlate, TheMoveAlongALongEdgeKeepsTheRiseWithoutOverflow) {
  ParamTable[P::ATKANTENL].value = 999999;
  Enter();
  At(100000, 0, 0);
  m().ProbePlatePoints[1] = {100000, 0, 0};
  m().ProbePlatePoints[2] = {100000, 40000, 0};
  // The move goes from X 100000 to ATKANTENL, giving 899999, with Y rising 5000 per 10000. 899999
  // × 5000 exceeds the int32 range, and the result 449999 is the truncated 449999.5.
  m().ProbePlatePoints[3] = {110000, 45000, 0};  // 5 mm of rise over the 10-mm step
  m().ManuellZustand = 1072;
  Beat();
  ASSERT_FALSE(Sent().empty());
  EXPECT_EQ(Sent().back(), "$E80,x899999,y449999\r");
}

TEST_P(ProbePlate, TheZeroPointWithAndWithoutAngleRoundsTheHalfDiameterDifferently) {
  // A 3001 diameter has a half of 1500.5. ProbePlateGeometry at angle 0 rounds it to 1501, while
  // state 1103 without angle takes 1500. Both add XABOFFS/YABOFFS 10000 to point 1's X and point
  // 2's Y.
  ParamTable[P::TASTABDIA].value = 3001;
  m().ProbePlatePoints[1] = {98500, 60000, 0};
  m().ProbePlatePoints[2] = {110000, 48500, 0};
  m().PlateAngle = 0;
  m().ProbePlateGeometry();
  EXPECT_EQ(m().ProbePlatePoints[5][0], 98500 + 10000 + 1501);
  EXPECT_EQ(m().ProbePlatePoints[5][1], 48500 + 10000 + 1501);
  window.plate.withAngle = false;
  Enter();
  m().ManuellZustand = 1103;
  Beat();
  EXPECT_EQ(m().ProbePlatePoints[5][0], 98500 + 10000 + 1500);
  EXPECT_EQ(m().ProbePlatePoints[5][1], 48500 + 10000 + 1500);
}

INSTANTIATE_TEST_SUITE_P(Machines, ProbePlate, kAllInstances);

}  // namespace
