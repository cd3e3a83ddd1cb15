/*
 * Checks OffsetContours and the helpers it relies on: merging short or collinear lines,
 * orientation and reversal. Each case builds contours in row 1 through qvtest::BuildContours. It
 * then runs the stage and compares the chain ring of exact points against the source outline.
 * Offset reads the value the stage stored for tool row 1, and the geometry checks use that value
 * instead of KMRADIUS1. NewJob frees the model and job lists and selects the parser, so the next
 * case starts from an empty job.
 */
#include <cmath>

#include "preview/cam/CamGeometry.h"
#include "preview/cam/ContourOffset.h"
#include "preview/cam/ContourOrientation.h"
#include "tests/preview/cam/CamCorrectionSupport.h"

namespace {

using qvtest::Pt;

class ContourOffset : public qvtest::CamTest {
 protected:
  // Expects exactly one contour record in the row. at(0) throws when there is none, so the test
  // cannot go on with a bad reference.
  static CamContour& OnlyContour(int row = 1) {
    auto records = qvtest::ContourRecords(row);
    EXPECT_EQ(records.size(), 1u);
    return *records.at(0);
  }
  static void Radius(int32_t r, bool inside = false) {
    Set(P::KMRADIUS1, r);
    Set(P::KMINNEN1, inside ? 1 : 0);
  }
  static void NewJob() {
    FreeCamModel();
    FreeAllJobLists();
    SelectJobParser();
  }
  // The square 0..100 offset by the radius.
  static CamContour& OffsetSquare(int32_t radius) {
    Square(1, 0, 0, 100);
    Radius(radius);
    qvtest::BuildContours();
    OffsetContours();
    return OnlyContour();
  }
  static int32_t Offset() { return CamModel.ToolRows[1].Offset; }
};

TEST_F(ContourOffset, ASquareOffsetOutwardGetsMiterCorners) {
  const CamContour& c = OffsetSquare(10);
  const double o = Offset();
  // The stored offset only has to be above 9 for radius 10, so the later checks use o itself.
  ASSERT_GT(o, 9);
  EXPECT_EQ(c.OffsetSign, 1);
  EXPECT_EQ(CamFailedContours, 0);
  const qvtest::Bounds b = qvtest::ChainBounds(c.First);
  // Every side moves out by exactly o. With square corners the box grows from 0..100 to -o..100+o.
  EXPECT_DOUBLE_EQ(b.minX, -o);
  EXPECT_DOUBLE_EQ(b.minY, -o);
  EXPECT_DOUBLE_EQ(b.maxX, 100 + o);
  EXPECT_DOUBLE_EQ(b.maxY, 100 + o);
  const std::vector<Pt> square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  const std::vector<Pt> miters{{-o, -o}, {100 + o, -o}, {100 + o, 100 + o}, {-o, 100 + o}};
  int corners = 0;
  for (const qvtest::ChainLine& l : qvtest::ChainOf(c.First)) {
    // A miter joins the lines directly: no bevel connector of any length.
    EXPECT_FALSE(l.dot && std::hypot(l.x2 - l.x1, l.y2 - l.y1) > 1e-9);
    for (const Pt& m : miters)
      if (std::hypot(l.x1 - m.first, l.y1 - m.second) < 1e-9) ++corners;
    // Between the corners the path runs at the radius from the square.
    EXPECT_NEAR(qvtest::OutlineDistance((l.x1 + l.x2) / 2, (l.y1 + l.y2) / 2, square), o, 1e-9);
  }
  EXPECT_EQ(corners, 4);
  // The offset ring comes out clockwise on the exact points.
  EXPECT_EQ(ContourIsClockwise(c.First, 1), 1);
}

TEST_F(ContourOffset, ASharpOuterCornerGetsABevelBetweenTheLengthenedLines) {
  // The corner at (1000, 0) turns by 150 degrees.
  Closed(1, {{0, 0}, {1000, 0}, {0, 577}});
  Radius(10);
  qvtest::BuildContours();
  OffsetContours();
  const CamContour& c = OnlyContour();
  const double o = Offset();
  // Each offset line is lengthened by 1.05·o past the corner, so the bevel starts at hypot(o,
  // 1.05·o) from (1000,0).
  const double reach = std::hypot(o, 1.05 * o);
  int bevels = 0;
  for (const qvtest::ChainLine& l : qvtest::ChainOf(c.First)) {
    if (!l.dot || std::hypot(l.x2 - l.x1, l.y2 - l.y1) < 1e-9) continue;
    // Skips dot lines near the other two corners. Only the corner at (1000,0) must have exactly
    // one bevel.
    if (std::hypot(l.x1 - 1000, l.y1) > 2 * reach) continue;
    ++bevels;
    EXPECT_NEAR(std::hypot(l.x1 - 1000, l.y1), reach, 0.05);
    EXPECT_NEAR(l.x2, 1000 + 1.05 * o, 1e-9);
    EXPECT_NEAR(l.y2, -o, 1e-9);
  }
  EXPECT_EQ(bevels, 1);
}

TEST_F(ContourOffset, CollinearPairsAndShortLowTurnsAreMergedBeforeOffsetting) {
  struct Case {
    const char* name;
    std::vector<Pt> pts;
    int32_t radius;
    int lines;
  };
  // Builds the 300 square with each side cut into `pieces` equal parts, listed in ring order. For
  // example, split(2) gives the 8 points (0,0), (150,0), (300,0) and so on.
  auto split = [](int pieces) {
    std::vector<Pt> pts;
    const Pt corners[] = {{0, 0}, {300, 0}, {300, 300}, {0, 300}};
    for (int s = 0; s < 4; ++s)
      for (int k = 0; k < pieces; ++k) {
        const Pt& a = corners[s];
        const Pt& b = corners[(s + 1) % 4];
        pts.push_back({a.first + (b.first - a.first) * k / pieces, a.second + (b.second - a.second) * k / pieces});
      }
    return pts;
  };
  const Case cases[] = {
      {"sides in two", split(2), 10, 4},
      // Three collinear lines merge only in pairs.
      {"sides in three", split(3), 10, 8},
      // Chords of 1963: merged in pairs below half an offset of 6000, not below 1500.
      {"short lines", qvtest::RegularPolygon(0, 0, 20000, 64), 6000, 32},
      {"lines not short", qvtest::RegularPolygon(0, 0, 20000, 64), 3000, 64},
  };
  for (const Case& c : cases) {
    NewJob();
    Closed(1, c.pts);
    Radius(c.radius);
    qvtest::BuildContours(false, false);
    CamContour& contour = OnlyContour();
    // Both ring kinds, 0 and 1, are refreshed before merging. The line count is then checked on
    // each of the two rings.
    RefreshRingData(0, contour.First);
    RefreshRingData(1, contour.First);
    MergeShortLines(contour.First);
    EXPECT_EQ(qvtest::RingSize(contour.First, false), c.lines) << c.name;
    EXPECT_EQ(qvtest::RingSize(contour.First, true), c.lines) << c.name;
  }
}

TEST_F(ContourOffset, NestingDecidesTheSideAndInsideCutsReverseIt) {
  struct Case {
    bool inside;
    double outer, hole;  // signed growth of each box side
  };
  // Outside cutting grows the outer square by o and shrinks its hole by o. With KMINNEN1 both
  // signs flip. OffsetSign follows the sign of that growth.
  for (const Case& k : {Case{false, 1, -1}, Case{true, -1, 1}}) {
    NewJob();
    Square(1, 0, 0, 100);
    Square(1, 40, 40, 20);
    Radius(3, k.inside);
    qvtest::BuildContours(true);
    OffsetContours();
    // abs is used because the test only relies on the size of the stored offset, not its sign.
    const double o = std::abs(Offset());
    for (CamContour* c : qvtest::ContourRecords(1)) {
      const bool hole = c->Depth == 1;
      const double grow = (hole ? k.hole : k.outer) * o;
      const double lo = hole ? 40 : 0, hi = hole ? 60 : 100;
      const qvtest::Bounds b = qvtest::ChainBounds(c->First);
      EXPECT_DOUBLE_EQ(b.minX, lo - grow) << k.inside << hole;
      EXPECT_DOUBLE_EQ(b.maxY, hi + grow) << k.inside << hole;
      EXPECT_EQ(c->OffsetSign, grow > 0 ? 1 : -1);
    }
  }
}

TEST_F(ContourOffset, ARowWithoutRadiusIsLeftAlone) {
  const CamContour& c = OffsetSquare(0);
  EXPECT_EQ(c.OffsetSign, 0);
  EXPECT_EQ(ContourIsClockwise(c.First, 0), 0);
  const CamLine* l = c.First;
  do {
    // With radius 0 nothing is offset: the chain ring is the list ring and the exact ends equal
    // the integer ends.
    EXPECT_EQ(l->ChainNext, l->Next);
    EXPECT_EQ(l->ExactX1, l->X1);
    EXPECT_EQ(l->ExactY2, l->Y2);
    l = l->Next;
  } while (l != c.First);
}

// A deep slot narrower than the tool fills in; the ring starts on a slot wall (its longest
// lines), inside the stretch that the loop cut drops, and must still come out whole.
TEST_F(ContourOffset, ASlotThatFillsInAroundTheStartLineKeepsTheOuterPath) {
  // The slot runs from x 480 to 520, 40 wide, which is less than twice the radius of 30.
  const std::vector<Pt> comb{{0, 0},     {500, 1},   {1000, 0},  {999, 500}, {1000, 1000}, {520, 1000},
                             {520, 100}, {480, 100}, {480, 1000}, {0, 1000}, {1, 500}};
  Closed(1, comb);
  Radius(30);
  qvtest::BuildContours();
  OffsetContours();
  const CamContour& c = OnlyContour();
  const double o = Offset();
  EXPECT_EQ(CamFailedContours, 0);
  EXPECT_EQ(c.Done, 0) << "no attempt failed";
  EXPECT_EQ(c.OffsetSign, 1);
  const qvtest::Bounds b = qvtest::ChainBounds(c.First);
  EXPECT_LE(b.minX, -o + 1);
  EXPECT_GE(b.maxX, 1000 + o - 1);
  EXPECT_GE(b.maxY, 1000 + o - 1);
  for (const qvtest::ChainLine& l : qvtest::ChainOf(c.First)) {
    // Each path midpoint keeps at least o - 1 from the comb, so no stretch cuts into the part.
    EXPECT_GT(qvtest::OutlineDistance((l.x1 + l.x2) / 2, (l.y1 + l.y2) / 2, comb), o - 1) << l.x1 << "," << l.y1;
    EXPECT_FALSE(l.x1 > 480 && l.x1 < 520 && l.y1 > 100 && l.y1 < 1000) << "a path point inside the slot: " << l.x1 << "," << l.y1;
  }
  EXPECT_EQ(ContourIsClockwise(c.First, 1), 1);
}

TEST_F(ContourOffset, ATooNarrowInsideCutCollapsesAndFailsFiveTimes) {
  Closed(1, {{0, 0}, {10, 0}, {10, 4}, {0, 4}});
  Radius(4, true);
  qvtest::BuildContours();
  // The line count before offsetting is kept to compare with the ring after the five failed
  // attempts.
  const int lines = qvtest::RingSize(OnlyContour().First, false);
  OffsetContours();
  const CamContour& c = OnlyContour();
  EXPECT_EQ(CamFailedContours, 1);
  EXPECT_EQ(c.Done, -1);
  EXPECT_EQ(c.OffsetSign, 0);
  // After failing, the chain ring is left as First alone.
  EXPECT_EQ(c.First->ChainNext, c.First);
  // Each attempt started the contour elsewhere; the contour itself is still whole.
  EXPECT_EQ(qvtest::RingSize(c.First, false), lines + 5);
  const CamLine* l = c.First;
  do {
    EXPECT_EQ(l->X2, l->Next->X1);
    EXPECT_EQ(l->Y2, l->Next->Y1);
    l = l->Next;
  } while (l != c.First);
}

TEST_F(ContourOffset, OrientationFollowsOffsetSideFlagAndDepth) {
  struct Case {
    int32_t offset;
    int left;
    int depth;
    int clockwise;
  };
  // For example, offset -2 with KMLINKS1 1 gives clockwise at depth 1 and counterclockwise at
  // depth 0. KMLINKS1 0 swaps this. Offset 0 takes clockwise only at depth 1. OrientContours(1, 1)
  // gives clockwise in every case.
  const Case cases[] = {
      {-2, 1, 1, 1}, {-2, 1, 0, 0}, {-2, 0, 1, 0}, {-2, 0, 0, 1},
      {2, 1, 1, 0},  {2, 1, 0, 1},  {0, 0, 1, 1},  {0, 0, 0, 0},
  };
  Square(1, 0, 0, 100);
  qvtest::BuildContours();
  CamContour& c = OnlyContour();
  for (const Case& k : cases) {
    Set(P::KMLINKS1, k.left);
    CamModel.ToolRows[1].Offset = k.offset;
    c.Depth = k.depth;
    OrientContours(0, 1);
    EXPECT_EQ(ContourIsClockwise(c.First, 1), k.clockwise) << k.offset << k.left << k.depth;
    // OrientContours copies KMLINKS1 into the tool row's Left field.
    EXPECT_EQ(CamModel.ToolRows[1].Left, k.left);
    OrientContours(1, 1);
    EXPECT_EQ(ContourIsClockwise(c.First, 1), 1);
  }
}

TEST_F(ContourOffset, ReversingKeepsFirstAndTheStartPoint) {
  // RegularPolygon rings with 3, 4 and 5 corners all start counterclockwise on both rings, so one
  // reversal must turn each to clockwise.
  for (int n : {3, 4, 5}) {
    NewJob();
    Closed(1, qvtest::RegularPolygon(0, 0, 100, n));
    qvtest::BuildContours(false, false);
    CamContour& c = OnlyContour();
    CamLine* first = c.First;
    const std::vector<qvtest::Seg> before = qvtest::RingSegs(first);
    ASSERT_EQ(ContourIsClockwise(first, 0), 0);
    ASSERT_EQ(ContourIsClockwise(first, 1), 0);
    ReverseContour(first);
    EXPECT_EQ(c.First, first);
    const std::vector<qvtest::Seg> after = qvtest::RingSegs(first);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
      const qvtest::Seg& b = before[before.size() - 1 - i];
      // Segment i after reversal is segment n-1-i from before, with its two ends swapped.
      EXPECT_EQ(after[i], (qvtest::Seg{b[2], b[3], b[0], b[1]})) << n << " " << i;
    }
    EXPECT_EQ(ContourIsClockwise(first, 0), 1);
    // The chain ring on the exact points turned too.
    EXPECT_EQ(ContourIsClockwise(first, 1), 1);
    EXPECT_EQ(first->ExactX1, first->X1);
    EXPECT_EQ(first->ExactY1, first->Y1);
  }
}

}  // namespace
