/*
 * Drives the edge finder of the manual machine, kinds 40 to 43 for a single edge and 44 for a
 * bore, against a played controller, and checks the lines it sends and where the axes end. The
 * fixture's Probe answers every probe move itself: it asks the test's contact function where the
 * tip would touch, then either stops the axis there with a trip reply or lets it run its full
 * travel. Each test sets contact, places the spindle with At and calls RunProbe, which runs until
 * the machine is back in state 6. Moves then separates the follow-up moves from the probe moves.
 */
#include <cmath>
#include <optional>

#include "tests/manual/ScriptedManual.h"

namespace {

// The edge finder against a played controller whose probe input trips where the test's
// workpiece puts the tip: contact gives the spindle-axis coordinate at which a probe along
// axis (0 X, 1 Y) in the plus or minus direction touches, or none.
class EdgeFinder : public ScriptedManual {
 protected:
  EdgeFinder() {
    // TASTDIA 3000 gives the 1500 that the final move adds beyond a contact (50000 becomes
    // X51500), MAXKTAST 100000 matches the travel in every probe line, and TLIFT 10000 matches the
    // z-10000 lift.
    ParamTable[P::TASTDIA].value = 3000;
    ParamTable[P::TASTGES].value = 1000;
    // The guard test finds this 700 sent as #G88,700.
    ParamTable[P::GM2X].value = 700;
    ParamTable[P::MAXKTAST].value = 100000;
    ParamTable[P::TLIFT].value = 10000;
    ParamTable[P::TOP].value = 500;
    // With 0 the probe travel arrives as $E88 lines; the last test sets 1 and gets $I88.
    ControllerInputMoves = 0;
    // Probe returns true for the probe lines it answers itself and false for every other line.
    takeFirst = [this](const std::string& line) { return Probe(line); };
  }

  bool Probe(const std::string& line) {
    // Below 7 characters there is no travel number after the axis letter at index 5.
    if (line.size() < 7 || (line.rfind("$E88,", 0) != 0 && line.rfind("$I88,", 0) != 0)) return false;
    probeLines.push_back(line);
    // Any letter other than x counts as the Y axis.
    const int axis = line[5] == 'x' ? 0 : 1;
    const long travel = std::strtol(line.c_str() + 6, nullptr, 10);
    Reply("\r");
    moving = true;
    // Without a contact function nothing is in the way, so the axis runs its full travel.
    const std::optional<int32_t> c = contact ? contact(axis, travel > 0) : std::nullopt;
    // Summed in 64 bits so a position near the int32 limit plus the travel cannot overflow; from X
    // 40000 a travel of 100000 ends at 140000.
    const int64_t end = static_cast<int64_t>(axes[axis]) + travel;
    // A contact counts only inside the travel: 50000 ≤ 140000 stops the axis at 50000, and a
    // contact beyond the end is never reached.
    if (c && (travel > 0 ? *c <= end : *c >= end)) {
      axes[axis] = *c;
      // Reply byte 6 reports the tripped input; the move stays open unless finishWithContact also
      // ends it in the same step.
      PutReplyByte(6);
      if (finishWithContact) FinishMove();
    } else {
      // No contact in reach: the axis stands at the end of its travel, e.g. Y 100000 from 0.
      axes[axis] = static_cast<int32_t>(end);
      FinishMove();
    }
    return true;
  }

  bool RunProbe(int32_t kind, int beats = 1500) {
    // Starts the edge finder of that kind, which must be in state 400 at once, then plays beats
    // until state 6; false when that takes more than beats.
    m().MoveToZeropoint(kind);
    EXPECT_EQ(m().ManuellZustand, 400);
    return RunUntil([&] { return m().ManuellZustand == 6; }, beats);
  }
  // The moves sent after the probe moves: return, lift, onto the edge.
  Lines Moves() const {
    Lines out;
    for (const std::string& l : Sent())
      if (l[0] == '$' && l.rfind("$E88", 0) != 0 && l.rfind("$I88", 0) != 0) out.push_back(l);
    return out;
  }

  // Maps an axis and a direction (true for plus) to the coordinate where the tip touches, or none.
  std::function<std::optional<int32_t>(int, bool)> contact;
  // When true, the trip reply and the end of the move come in the same step.
  bool finishWithContact = false;
  Lines probeLines;
};

// One single-edge kind: the probe line it must send, the moves after it and the expected final X
// and Y.
struct EdgeCase {
  int32_t kind;
  const char* probe;
  Lines moves;
  int32_t x, y;
};

TEST_P(EdgeFinder, EachEdgeEndsWithTheSpindleOverTheEdgeByHalfTheTip) {
  // A block whose edges the tip touches at X 50000 / 30000 and Y 50000 / 30000.
  contact = [](int axis, bool plus) -> std::optional<int32_t> { return plus ? 50000 : 30000; };
  // Every follow-up returns to the start, lifts by TLIFT and goes onto the edge at the contact
  // plus or minus the tip radius, e.g. 30000 − 1500 = 28500 for kind 41.
  const EdgeCase cases[] = {
      {40, "$E88,x100000\r", {"$E80,X40000,Y40000\r", "$E82,z-10000\r", "$E80,X51500\r"}, 51500, 40000},
      {41, "$E88,x-100000\r", {"$E80,X40000,Y40000\r", "$E82,z-10000\r", "$E80,X28500\r"}, 28500, 40000},
      {42, "$E88,y100000\r", {"$E81,X40000,Y40000\r", "$E82,z-10000\r", "$E81,Y51500\r"}, 40000, 51500},
      {43, "$E88,y-100000\r", {"$E81,X40000,Y40000\r", "$E82,z-10000\r", "$E81,Y28500\r"}, 40000, 28500},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.kind);
    Enter();
    At(40000, 40000, 0);
    probeLines.clear();
    // Reset so the check below sees exactly the one clearing done by this case.
    window.keepCleared = 0;
    ASSERT_TRUE(RunProbe(c.kind));
    EXPECT_EQ(probeLines, Lines{c.probe});
    EXPECT_EQ(Moves(), c.moves);
    // The probe input is queried with @I221 before anything moves.
    EXPECT_EQ(Sent().front(), "@I221\r");
    EXPECT_EQ(axes[0], c.x);
    EXPECT_EQ(axes[1], c.y);
    // The lift leaves Z at −10000 after a single-edge probe.
    EXPECT_EQ(axes[2], -10000);
    EXPECT_EQ(window.keepCleared, 1);
    // Pops the probe's state so the next case starts again from Enter.
    ZustandOp(POP, 0);
  }
}

TEST_P(EdgeFinder, ABoreIsProbedOnFourSidesAndTheSpindleEndsOverItsCentre) {
  // A bore of radius 20 mm around (10000, -5000); the tip's radius 1500 keeps it off the wall.
  const double cx = 10000, cy = -5000, reach = 20000 - 1500;
  // Where the line through the spindle along the axis meets the circle of radius reach: from Y
  // −4000 an X probe has across 1000 and half √(18500² − 1000²) ≈ 18473, so the contacts are 28473
  // and −8473, with mean 10000.
  contact = [&](int axis, bool plus) -> std::optional<int32_t> {
    const double across = axis == 0 ? axes[1] - cy : axes[0] - cx;
    const double half = std::sqrt(reach * reach - across * across);
    return static_cast<int32_t>(std::lround((axis == 0 ? cx : cy) + (plus ? half : -half)));
  };
  Enter();
  At(12000, -4000, 0);
  // 4000 beats instead of 1500 for the four probe moves.
  ASSERT_TRUE(RunProbe(44, 4000));
  EXPECT_EQ(probeLines, (Lines{"$E88,x100000\r", "$E88,x-100000\r", "$E88,y100000\r", "$E88,y-100000\r"}));
  EXPECT_EQ(Moves().back(), "$E80,X10000,Y-5000\r");
  EXPECT_NEAR(axes[0], 10000, 1);
  EXPECT_NEAR(axes[1], -5000, 1);
  EXPECT_EQ(axes[2], 0);  // a bore lifts nothing
}

TEST_P(EdgeFinder, TheBoreCentreIsTheMeanOfOppositeContactsRoundedTowardZero) {
  // Both axes sum to −1, a mean of −0.5, which must become 0.
  contact = [](int axis, bool plus) -> std::optional<int32_t> {
    if (axis == 0) return plus ? 10000 : -10001;
    return plus ? 7 : -8;
  };
  Enter();
  At(0, 0, 0);
  ASSERT_TRUE(RunProbe(44, 4000));
  EXPECT_EQ(m().EdgeProbeData.CentreX, 0);
  EXPECT_EQ(m().EdgeProbeData.CentreY, 0);
  EXPECT_EQ(Moves().back(), "$E81,X0,Y0\r");
}

TEST_P(EdgeFinder, AnActiveProbeInputOrAnOddReplyEndsWithoutMotion) {
  struct Case {
    const char* reply;
    std::vector<int32_t> errors;
  } const cases[] = {{"@I221,1\r", {13}}, {"@I999\r", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    ErrorRecorder errors;
    // The answer the played controller gives to the @I221 query.
    probeReply = c.reply;
    Enter();
    At(0, 0, 0);
    ASSERT_TRUE(RunProbe(40));
    EXPECT_EQ(errors.numbers, c.errors);
    EXPECT_TRUE(probeLines.empty());
    EXPECT_TRUE(Moves().empty());
    const Lines s = Sent();
    // Either way the last two lines sent are @PX and @PY.
    EXPECT_EQ((Lines{s.end() - 2, s.end()}), (Lines{"@PX\r", "@PY\r"}));
    ZustandOp(POP, 0);
  }
}

TEST_P(EdgeFinder, ATravelWithoutContactStaysAtItsEndWithoutReturnOrMessage) {
  ErrorRecorder errors;
  Enter();
  At(0, 0, 0);
  // No contact function is set, so the +Y probe runs its full 100000.
  ASSERT_TRUE(RunProbe(42));
  EXPECT_EQ(axes[1], 100000);
  EXPECT_TRUE(Moves().empty());
  EXPECT_TRUE(errors.numbers.empty());
}

TEST_P(EdgeFinder, ContactAndMoveEndInOneStepStillCountAsAContact) {
  finishWithContact = true;
  // Contact 5000 plus the tip radius gives the final X6500.
  contact = [](int, bool) -> std::optional<int32_t> { return 5000; };
  Enter();
  At(0, 0, 0);
  ASSERT_TRUE(RunProbe(40));
  EXPECT_EQ(Moves(), (Lines{"$E80,X0,Y0\r", "$E82,z-10000\r", "$E80,X6500\r"}));
}

TEST_P(EdgeFinder, AControllerThatStopsAtTheProbeGetsAnIMoveAndTheGuardTheSlowSpeed) {
  ControllerInputMoves = 1;
  // With the guard open the slow speed from GM2X goes out with #G88.
  GuardOpen = 1;
  contact = [](int, bool) -> std::optional<int32_t> { return 5000; };
  Enter();
  At(0, 0, 0);
  ASSERT_TRUE(RunProbe(40));
  EXPECT_EQ(probeLines, Lines{"$I88,x100000\r"});
  const Lines s = Sent();
  EXPECT_NE(std::find(s.begin(), s.end(), "#G88,700\r"), s.end());
  EXPECT_NE(std::find(s.begin(), s.end(), "@B\r"), s.end());
}

// Runs every EdgeFinder test once for each entry of kAllInstances.
INSTANTIATE_TEST_SUITE_P(BothInstances, EdgeFinder, kAllInstances);

}  // namespace
