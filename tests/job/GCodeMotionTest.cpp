/*
 * Tests the motion records the reader writes: rapid and feed moves with pen lifts, incremental
 * dialect letters, the work-offset check, G53 and laser outputs, step-back segmentation, drilling
 * and peck cycles, arcs in each plane, reference returns and the printer's extruder reset. Records
 * are checked as text ("mvN" with N the axis mask, coordinates in micrometres, "up" for a lifted
 * pen). They are also walked through JobList, whose TypeWord holds the record type in its low byte
 * and the axis mask in bits 8 to 11. ReaderPosition is the reader's position after the last line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/job/GCodeTestSupport.h"

namespace {
using qvtest::GCodeTest;
using qvtest::Moves;
using qvtest::Texts;
using Lines = std::vector<std::string>;

class GCodeMotion : public GCodeTest {
 protected:
  // The Z values of the Z-only moves, in order.
  static std::vector<double> ZMoves() {
    std::vector<double> out;
    for (const JobRecord* r = JobList; r; r = r->Next)
      if ((r->TypeWord & 0xFFF) == 0x401) out.push_back(r->V3);
    return out;
  }
  static const JobRecord* FirstOfType(uint32_t type) {
    for (const JobRecord* r = JobList; r; r = r->Next)
      if ((r->TypeWord & 0xFF) == type) return r;
    return nullptr;
  }
  // The moves of the arc segments (type 1 with a non-zero mask between arc start and end, or
  // all masked moves of a helix).
  static std::vector<const JobRecord*> MaskedMoves() {
    std::vector<const JobRecord*> out;
    for (const JobRecord* r = JobList; r; r = r->Next)
      if ((r->TypeWord & 0xFF) == 1 && (r->TypeWord & 0xF00)) out.push_back(r);
    return out;
  }
};

TEST_F(GCodeMotion, RapidAndFeedMovesLiftAndLowerThePen) {
  // A feed move from a lifted pen first lowers it in place (mask 0), and a rapid move first lifts
  // it in place. The Z targets are written as Z-only moves.
  Load("G0 X1 Y2\nG1 Z-1 F100\nG0 Z5\n");
  EXPECT_EQ(Texts(), (Lines{"mv3 1000,2000,0,0 up", "feed 100", "mv0 1000,2000,0,0", "mv4 1000,2000,-1000,0",
                            "mv0 1000,2000,-1000,0 up", "mv4 1000,2000,5000,0 up"}));
  Load("G91\nG1 X1 Y1\nX1\n");
  // In G91 the records hold increments, here X 1000 and Y 0 for "X1", while ReaderPosition sums
  // them to 2000, 1000.
  EXPECT_EQ(Moves(), (Lines{"mv3 1000,1000,0,0", "mv1 1000,0,0,0"}));
  EXPECT_EQ(ReaderPosition.X, 2000);
  EXPECT_EQ(ReaderPosition.Y, 1000);
}

TEST_F(GCodeMotion, IncrementalLettersOfTheDialect) {
  ParamTable[P::KORVANIT].value = 1;
  Load("G0 U5\nG0 U5 Y1\n");
  // Each line with U writes "abs 16" first. U5 is added to X while Y1 stays absolute, so X ends at
  // 10000.
  EXPECT_EQ(Texts(), (Lines{"abs 16", "mv1 5000,0,0,0 up", "abs 16", "mv3 5000,1000,0,0 up"}));
  EXPECT_EQ(ReaderPosition.X, 10000);
  EXPECT_EQ(ReaderPosition.Y, 1000);
}

TEST_F(GCodeMotion, AMoveRightAfterAWorkOffsetNeedsBothXAndY) {
  ParamTable[P::KORVANIT].value = 1;
  // After G54 the Z-only move passes, but the first move naming X without Y shows box 67 and
  // aborts.
  auto run = Load("G54\nG0 Z5\nG0 X1\n");
  EXPECT_EQ(boxes_.Shown(), (std::vector<int32_t>{67}));
  EXPECT_TRUE(run.aborted);
  boxes_.Clear();
  run = Load("G54\nG0 X1 Y1\nG0 Z5\n");
  EXPECT_TRUE(boxes_.Shown().empty());
  EXPECT_FALSE(run.aborted);
}

TEST_F(GCodeMotion, MachineZOfG53AndTheLaserOfG0AndG1) {
  ParamTable[P::REFPOSZ].value = 50000;
  ParamTable[P::UZ].value = 10000;
  Load("G0 X3\nG53 G0 Z0\n");
  // Machine Z is the reference Z less UZ: 50000 - 10000 = 40000.
  EXPECT_EQ(Moves().back(), "mv4 3001,0,40000,0 up");
  ParamTable[P::UZ].value = 0;
  ParamTable[P::UL].value = 1;
  ParamTable[P::AUTOLASGX].value = 1;
  Load("G0 X1\nG1 X2\nG2 X4 I1\n");
  // With the laser set, G0 writes "out -3", and G1 and G2 write "out 3" before their motion.
  EXPECT_EQ(qvtest::NonMoves(), (Lines{"out -3", "out 3", "out 3", "arc 1000,0,-1 -3.1416", "arcend"}));
}

TEST_F(GCodeMotion, TheStepBackMoveCutsAFeedMoveIntoSegments) {
  ParamTable[P::KORVANIT].value = 1;
  // With P1 and R0.5, the move from X0 to X2 is cut every 1 mm and steps back 0.5 mm after each
  // cut, then ends at X2: 1000, 500, 2000, 1500, 2000. The next line, without M188, is a plain
  // move.
  Load("M188\nG1 X2 Y0 P1 R0.5\nG1 X3 Y0\n");
  EXPECT_EQ(Texts(), (Lines{"mv3 1000,0,0,0", "mv3 500,0,0,0", "mv3 2000,0,0,0", "mv3 1500,0,0,0",
                            "mv3 2000,0,0,0", "abs 0", "mv3 3000,0,0,0"}));
  // Nothing to cut: only the final move.
  Load("M188\nG1 X0 Y0 P1\n");
  EXPECT_EQ(Texts(), (Lines{"mv3 0,0,0,0"}));
  // In G91, the increment after each step back first returns to the cut point: +1, -0.5, +0.5, +1,
  // -0.5, +0.5, then 0 for the end.
  Load("G91\nM188\nG1 X2 Y0 P1 R0.5\n");
  EXPECT_EQ(Moves(), (Lines{"mv3 1000,0,0,0", "mv3 -500,0,0,0", "mv3 500,0,0,0", "mv3 1000,0,0,0",
                            "mv3 -500,0,0,0", "mv3 500,0,0,0", "mv3 0,0,0,0"}));
}

TEST_F(GCodeMotion, DrillingCyclesAndTheirRepetition) {
  Load("G81 X10 Y10 Z-5 R2 P1\nX20\nG80\n");
  // One hole: rapid to R, lower the pen, plunge to Z, dwell P1 as 1000, lift, and rapid back to R.
  const Lines hole = {"mv4 10000,10000,2000,0 up", "mv0 10000,10000,2000,0", "mv4 10000,10000,-5000,0", "dwell 1000",
                      "mv0 10000,10000,-5000,0 up", "mv4 10000,10000,2000,0 up"};
  const Lines t = Texts();
  ASSERT_GE(t.size(), 14u);
  EXPECT_EQ(t[0], "mv3 10000,10000,0,0 up");
  EXPECT_EQ(Lines(t.begin() + 1, t.begin() + 7), hole);
  // The X20 line repeats the cycle from R height with the same hole pattern.
  EXPECT_EQ(t[7], "mv3 20000,10000,2000,0 up");
  EXPECT_EQ(t[11], "dwell 1000");
  EXPECT_EQ(t[13], "mv4 20000,10000,2000,0 up");
  // The cancel line goes on as a rapid move to its R, 0 when it gives none.
  EXPECT_EQ(t.back(), "mv0 20000,10000,0,0 up");
}

struct PeckCase {
  const char* line;
  bool zinv;
  std::vector<double> z;
};

TEST_F(GCodeMotion, PeckDrillingStepsTowardTheDepthOnEitherSide) {
  // With R2 and K2, the pecks reach 0, -2, -4, -6, -8 and -10. Between pecks the tool goes back to
  // R and comes down to half a peck above the last depth, as 2000 then 1000 before the -2000 peck.
  // ZINV flips every sign. K-3 is used by its size: from R1 it pecks to -2 and -5, re-entering 1.5
  // mm above -2.
  const PeckCase cases[] = {
      {"G83 X0 Y0 Z-10 R2 K2", true,
       {-2000, -2000, 0, -2000, -1000, 2000, -2000, 1000, 4000, -2000, 3000, 6000, -2000, 5000, 8000, -2000, 7000, 10000,
        -2000}},
      {"G83 X0 Y0 Z-10 R2 K2", false,
       {2000, 2000, 0, 2000, 1000, -2000, 2000, -1000, -4000, 2000, -3000, -6000, 2000, -5000, -8000, 2000, -7000, -10000,
        2000}},
      {"G83 X0 Y0 Z-5 R1 K-3", false, {1000, 1000, -2000, 1000, -500, -5000, 1000}},
      {"G83 X0 Y0 Z-10 R2", false, {2000, -10000, 2000}},  // no K: one plunge
  };
  for (const PeckCase& c : cases) {
    ParamTable[P::ZINV].value = c.zinv;
    const auto run = Load(std::string(c.line) + "\n");
    EXPECT_FALSE(run.overBudget) << c.line;
    EXPECT_EQ(ZMoves(), c.z) << c.line << (c.zinv ? " ZINV" : "");
  }
}

TEST_F(GCodeMotion, APeckCountBeyondTheBoundIsCut) {
  // With a bound of 4, the tiny K gives four pecks of (2 + 10) / 4 = 3 mm, to -1, -4, -7 and -10,
  // each re-entry 1.5 mm above the last depth.
  SetGCodeSegmentLimitForTest(4);
  Load("G83 X0 Y0 Z-10 R2 K0.001\n");
  EXPECT_EQ(ZMoves(), (std::vector<double>{2000, 2000, -1000, 2000, 500, -4000, 2000, -2500, -7000, 2000, -5500,
                                           -10000, 2000}));
}

struct ArcCase {
  const char* job;
  const char* arc;  // the arc record, or "" for none
  uint32_t mask;    // of the segments
  const char* last; // the last segment
};

TEST_F(GCodeMotion, ArcsInEachPlaneAndForm) {
  // R4.95 is taken like R5 for a 10 mm chord, and a full turn sweeps 2π. G18 and G19 give masks 5
  // and 6. A Z change makes a helix with no arc record and mask 7.
  const ArcCase cases[] = {
      {"G2 X10 Y0 I5 J0\n", "arc 5000,0,-1 -3.1416", 3, "mv3 10000,0,0,0"},
      {"G2 X10 Y0 R5\n", "arc 5000,0,-1 -3.1416", 3, "mv3 10000,0,0,0"},
      {"G2 X10 Y0 R4.95\n", "arc 5000,0,-1 -3.1416", 3, "mv3 10000,0,0,0"},
      {"G0 X0 Y0\nG3 X0 Y0 I5 J0\n", "arc 5000,0,-1 6.2832", 3, "mv3 0,0,0,0"},
      {"G18 G2 X10 Z0 I5 K0\n", "arc 5000,-1,0 -3.1416", 5, "mv5 10000,0,0,0"},
      {"G19 G3 Y10 Z0 J5 K0\n", "arc -1,5000,0 3.1416", 6, "mv6 0,10000,0,0"},
      {"G2 X10 Y0 Z-1 I5 J0\n", "", 7, "mv7 10000,0,-1000,0"},
      {"G0 X2 Y0\nG2 X12 Y0 I7 J0\n", "arc 7000,0,-1 -3.1416", 3, "mv3 16000,0,0,0"},
  };
  for (const ArcCase& c : cases) {
    Load(c.job);
    const JobRecord* arc = FirstOfType(JrArcStart);
    EXPECT_EQ(arc ? qvtest::RecordText(*arc) : "", c.arc) << c.job;
    // An arc start record and an arc end record come together or not at all.
    EXPECT_EQ(FirstOfType(JrArcEnd) != nullptr, arc != nullptr) << c.job;
    const auto segments = MaskedMoves();
    ASSERT_FALSE(segments.empty()) << c.job;
    for (const JobRecord* r : segments) EXPECT_EQ((r->TypeWord >> 8) & 0xF, c.mask) << c.job;
    EXPECT_EQ(qvtest::RecordText(*segments.back()), c.last) << c.job;
  }
}

TEST_F(GCodeMotion, AHalfCircleRunsClockwiseThroughItsTopInShortSegments) {
  Load("G2 X10 Y0 I5 J0\n");
  const auto segments = MaskedMoves();
  ASSERT_EQ(segments.size(), 79u);  // pi / asin(200 / 5000), rounded up
  double px = 0, py = 0, top = 0;
  for (const JobRecord* r : segments) {
    // Each segment chord stays within 201 µm. Going clockwise from X0 around X5, every point stays
    // at Y ≥ 0 and passes the top at Y 5000.
    EXPECT_LE(std::hypot(r->V1 - px, r->V2 - py), 201) << r->V1 << "," << r->V2;
    EXPECT_GE(r->V2, 0);
    top = std::max(top, r->V2);
    px = r->V1, py = r->V2;
  }
  EXPECT_NEAR(top, 5000, 2);
  EXPECT_EQ(ReaderPosition.X, 10000);
  EXPECT_EQ(ReaderPosition.Y, 0);
}

TEST_F(GCodeMotion, TheRadiusFormPicksItsSideByTheRadiusSetting) {
  // From (0,0) to (5,5) with R5, the centre is either (5,0) or (0,5). With the setting as the
  // fixture leaves it, the reader takes (5,0) and a sweep of -π/2. With INVDINR at 0, it takes
  // (0,5) and -3π/2.
  Load("G2 X5 Y5 R5\n");
  const JobRecord* arc = FirstOfType(JrArcStart);
  ASSERT_NE(arc, nullptr);
  EXPECT_NEAR(arc->V1, 5000, 1e-6);
  EXPECT_NEAR(arc->V2, 0, 1e-6);
  EXPECT_NEAR(arc->V4, -M_PI / 2, 1e-4);
  ParamTable[P::INVDINR].value = 0;
  Load("G2 X5 Y5 R5\n");
  arc = FirstOfType(JrArcStart);
  ASSERT_NE(arc, nullptr);
  EXPECT_NEAR(arc->V1, 0, 1e-6);
  EXPECT_NEAR(arc->V2, 5000, 1e-6);
  EXPECT_NEAR(arc->V4, -3 * M_PI / 2, 1e-4);
}

TEST_F(GCodeMotion, ARadiusTooSmallForItsArcEndsTheLoad) {
  // A 10 mm chord needs R ≥ 5, so R4 shows box 15, aborts and writes no arc.
  const auto run = Load("G2 X10 Y0 R4\nG1 X20\n");
  EXPECT_EQ(boxes_.Shown(), (std::vector<int32_t>{15}));
  EXPECT_TRUE(run.aborted);
  EXPECT_EQ(FirstOfType(JrArcStart), nullptr);
}

TEST_F(GCodeMotion, ArcCentresGivenAbsolutely) {
  ParamTable[P::VARNO].value = 1;
  // With VARNO set, I7 is the absolute centre X7, 5 mm from the start at X2, and the record holds
  // that offset, 5000.
  Load("G0 X2 Y0\nG2 X12 Y0 I7 J0\n");
  EXPECT_EQ(qvtest::RecordText(*FirstOfType(JrArcStart)), "arc 5000,0,-1 -3.1416");
  EXPECT_EQ(ReaderPosition.X, 12000);
}

TEST_F(GCodeMotion, ASteepArcWithAFarCentreBecomesOneFeedMove) {
  // The 10 µm chord around a centre 100 mm away with a 5 mm drop is written as one feed move with
  // mask 7.
  Load("G2 X0.01 Y0 Z-5 I0 J100\n");
  EXPECT_EQ(Texts(), (Lines{"mv7 10,0,-5000,0"}));
  EXPECT_EQ(ReaderPosition.Z, -5000);
}

TEST_F(GCodeMotion, AnArcWithoutCentreOrRadiusWritesNothing) {
  Load("G0 X1\nG2 X5 Y0\n");
  // Only the pen goes down where it stands.
  EXPECT_EQ(Texts(), (Lines{"mv1 1000,0,0,0 up", "mv0 1000,0,0,0"}));
  // The arc is dropped, and the position stays at X1.
  EXPECT_EQ(ReaderPosition.X, 1000);
}

TEST_F(GCodeMotion, ArcSegmentsBeyondTheBoundAreCut) {
  SetGCodeSegmentLimitForTest(8);
  Load("G2 X10 Y0 I5 J0\n");
  const auto segments = MaskedMoves();
  // With a bound of 8, the half circle is cut to 8 segments, the last still ending at X10.
  ASSERT_EQ(segments.size(), 8u);
  EXPECT_EQ(qvtest::RecordText(*segments.back()), "mv3 10000,0,0,0");
}

TEST_F(GCodeMotion, ReferenceReturnInBothModes) {
  ParamTable[P::UZ].value = 10000;
  Load("G28 Z0\n");
  // G28 Z0 first goes to the named point, then to the reference at minus UZ, -10000.
  EXPECT_EQ(Moves(), (Lines{"mv7 0,0,0,0 up", "mv4 0,0,-10000,0 up"}));
  Load("G91\nG28 Z5\n");
  // In G91, Z5 is an increment of 5000, and the step to the reference is written as the increment
  // -15000 from there.
  EXPECT_EQ(Moves(), (Lines{"mv4 0,0,5000,0 up", "mv4 0,0,-15000,0 up"}));
  ParamTable[P::UZ].value = 0;
  ParamTable[P::UX].value = 1000;
  ParamTable[P::UY].value = 2000;
  Load("G28 X1 Y2\n");
  // The reference X and Y lie at minus UX and minus UY.
  EXPECT_EQ(Moves(), (Lines{"mv3 1000,2000,0,0 up", "mv3 -1000,-2000,0,0 up"}));
}

TEST_F(GCodeMotion, ThePrinterResetsItsExtruderWithG92) {
  Printing3DActive = 1;
  FourthAxisOn = 1;
  ParamTable[P::X4PROG].value = 6;  // E
  Load("G1 E5\nG92 E0\nG1 E2\n");
  // After G92 E0, the next E2 is written at 7000, going on from the 5000 reached before the reset.
  EXPECT_EQ(Moves(), (Lines{"mv8 0,0,0,5000", "mv8 0,0,0,7000"}));
}

}  // namespace
