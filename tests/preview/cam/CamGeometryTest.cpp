/*
 * Table-driven checks of the plane geometry helpers used by the contour engine: segment crossing,
 * the turn of three points, angle steps wrapped into (-pi, pi], line intersection result codes,
 * and the derived per-line data. Exact builds a line from double end points, so that
 * IntersectLines works on the exact fields.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "preview/cam/CamGeometry.h"

namespace {

// Zero-initialised, so the integer fields stay 0 and only the exact ends and the data derived from
// them are set.
CamLine Exact(double x1, double y1, double x2, double y2) {
  CamLine l{};
  l.ExactX1 = x1, l.ExactY1 = y1, l.ExactX2 = x2, l.ExactY2 = y2;
  ComputeExactLineData(l);
  return l;
}

TEST(CamGeometry, OnlyAProperCrossingCounts) {
  struct Case {
    const char* name;
    CamPoint a1, a2, b1, b2;
    bool want;
  };
  // Only interiors that cross count. Touching in the middle, a shared end point and a collinear
  // overlap all give false.
  const Case cases[] = {
      {"crossing", {0, 0}, {10, 10}, {0, 10}, {10, 0}, true},
      {"touching in the middle", {0, 0}, {10, 0}, {5, 0}, {5, 5}, false},
      {"shared end point", {0, 0}, {10, 0}, {10, 0}, {10, 10}, false},
      {"collinear overlap", {0, 0}, {10, 0}, {5, 0}, {15, 0}, false},
      {"apart", {0, 0}, {10, 0}, {0, 1}, {10, 1}, false},
      {"short of the other", {0, 0}, {4, 0}, {5, -5}, {5, 5}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SegmentsCross(c.a1, c.a2, c.b1, c.b2), c.want) << c.name;
    // Swapping the segments must give the same answer.
    EXPECT_EQ(SegmentsCross(c.b1, c.b2, c.a1, c.a2), c.want) << c.name << " (swapped)";
  }
}

TEST(CamGeometry, PointTurnOnOneLineTellsBehindBeyondAndBetween) {
  struct Case {
    CamPoint p2;
    int want;
  };
  // P0 (0, 0), P1 (10, 0).
  const Case cases[] = {{{5, 5}, 1}, {{5, -5}, -1}, {{-3, 0}, -1}, {{15, 0}, 1}, {{5, 0}, 0}, {{10, 0}, 0}};
  // Going from (0, 0) to (10, 0), a point to the left gives 1 and one to the right gives -1.
  // Collinear points give -1 behind P0, 1 beyond P1, and 0 between the two or on an end.
  for (const Case& c : cases) EXPECT_EQ(PointTurn({0, 0}, {10, 0}, c.p2), c.want) << c.p2.X << "," << c.p2.Y;
}

TEST(CamGeometry, AngleStepLiesInMinusPiToPi) {
  const double pi = 3.141592653589793;
  struct Case {
    double a, b, want;
  };
  // Each step is b - a wrapped into (-pi, pi]. From -3 to 3 the raw 6 exceeds pi, so it becomes 6
  // - 2pi, about -0.283. From 0 to -pi the result is pi, because -pi is outside the range. The
  // case 0.5 to 0.25 gives -0.25, which fixes the sign as b minus a.
  const Case cases[] = {{0, pi, pi},           {pi, 0, pi},
                        {0, -pi, pi},          {-3, 3, 6 - 2 * pi},
                        {3, -3, -6 + 2 * pi},  {0.5, 0.25, -0.25}};
  for (const Case& c : cases) {
    const double s = AngleStep(c.a, c.b);
    EXPECT_GT(s, -pi) << c.a << " " << c.b;
    EXPECT_LE(s, pi) << c.a << " " << c.b;
    EXPECT_NEAR(s, c.want, 1e-12) << c.a << " " << c.b;
  }
}

TEST(CamGeometry, IntersectLinesCodes) {
  struct Case {
    const char* name;
    CamLine l, m;
    int code;
    double x, y;
  };
  // Parallel lines on distinct carriers give 0. A point on both segments gives 2. Any other
  // intersection gives 1, as with (20, 0), which lies beyond the first line. For a shared carrier
  // these cases expect the midpoint of the inner ends: 10 and 20 give 15, 10 and 10 give 10.
  const Case cases[] = {
      {"crossing diagonals", Exact(0, 0, 10, 10), Exact(0, 10, 10, 0), 2, 5, 5},
      {"vertical and horizontal", Exact(5, -5, 5, 5), Exact(0, 0, 10, 0), 2, 5, 0},
      {"meeting outside one", Exact(0, 0, 10, 0), Exact(20, -5, 20, 5), 1, 20, 0},
      {"parallel verticals", Exact(0, 0, 0, 10), Exact(1, 0, 1, 10), 0, 0, 0},
      {"parallel horizontals", Exact(0, 0, 10, 0), Exact(0, 1, 10, 1), 0, 0, 0},
      {"same vertical carrier", Exact(0, 0, 0, 10), Exact(0, 20, 0, 30), 1, 0, 15},
      {"parallel diagonals", Exact(0, 0, 10, 10), Exact(0, 1, 10, 11), 0, 0, 0},
      {"same diagonal carrier", Exact(0, 0, 10, 10), Exact(10, 10, 20, 20), 2, 10, 10},
  };
  for (const Case& c : cases) {
    double x = -1, y = -1;
    EXPECT_EQ(IntersectLines(c.l, c.m, x, y), c.code) << c.name;
    // Coordinates are checked only when a point is reported; for code 0 the outputs are left
    // unchecked.
    if (c.code != 0) {
      EXPECT_NEAR(x, c.x, 1e-9) << c.name;
      EXPECT_NEAR(y, c.y, 1e-9) << c.name;
    }
  }
}

TEST(CamGeometry, LineDataMarksVerticalAndHorizontalCarriers) {
  CamLine v{};
  v.X1 = 3, v.Y1 = 0, v.X2 = 3, v.Y2 = -4;
  // Vertical lines get the kCamVerticalSlope marker instead of a slope. Here the length is 4 and
  // the direction is atan2(-4, 0), which is -pi/2.
  ComputeLineData(v);
  EXPECT_EQ(v.Slope, kCamVerticalSlope);
  EXPECT_EQ(v.Length, 4);
  EXPECT_NEAR(v.Direction, -3.141592653589793 / 2, 1e-12);
  CamLine d{};
  d.X1 = 1, d.Y1 = 1, d.X2 = 4, d.Y2 = 5;
  // From (1, 1) to (4, 5): slope 4/3, intercept y1 - slope * x1 = 1 - 4/3, and length 5 from the
  // 3-4-5 triangle.
  ComputeLineData(d);
  EXPECT_NEAR(d.Slope, 4.0 / 3, 1e-12);
  EXPECT_NEAR(d.Intercept, 1 - 4.0 / 3, 1e-12);
  EXPECT_EQ(d.Length, 5);
  CamLine dot{};
  dot.X1 = dot.X2 = 2, dot.Y1 = dot.Y2 = 2;
  // A zero-length line gets direction 0.
  ComputeLineData(dot);
  EXPECT_EQ(dot.Direction, 0);
  EXPECT_TRUE(ValueBetween(5, 10, 0));
  EXPECT_FALSE(ValueBetween(11, 10, 0));
  EXPECT_EQ(MaxOf4(1, 7, -2, 3), 7);
  EXPECT_EQ(MinOf4(1, 7, -2, 3), -2);
}

}  // namespace
