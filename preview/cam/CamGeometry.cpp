/*
 * Computes line data, turns and intersections for the contour engine on doubles. Carrier derives
 * slope, intercept, length and direction from two points, and the Compute functions copy these
 * into a line's integer-based or exact fields. IntersectLines reads the exact slope and intercept
 * those calls stored, so a line's exact data must be refreshed after its exact points change.
 * PointTurn is the orientation test that SegmentsCross builds on.
 */
#include "preview/cam/CamGeometry.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

// The four values Carrier derives from one pair of points.
struct LineData {
  double slope, intercept, length, direction;
};

LineData Carrier(double x1, double y1, double x2, double y2) {
  LineData d{};
  // A vertical carrier gets the large sentinel slope and intercept 0, so its intercept carries no
  // meaning; IntersectLines tests the points for verticality, not the slope.
  if (x1 == x2) {
    d.slope = kCamVerticalSlope;
    d.intercept = 0;
  } else if (y1 == y2) {
    d.slope = 0;
    d.intercept = y1;
  } else {
    d.slope = (y2 - y1) / (x2 - x1);
    d.intercept = y1 - x1 * d.slope;
  }
  // PointDistance takes both x values first, then both y values.
  d.length = PointDistance(x1, x2, y1, y2);
  // A zero-length line is given direction 0 explicitly.
  d.direction = (x1 == x2 && y1 == y2) ? 0.0 : std::atan2(y2 - y1, x2 - x1);
  return d;
}

}  // namespace

// Axis-parallel pairs skip the square root and give the plain difference.
double PointDistance(double x1, double x2, double y1, double y2) {
  if (x1 == x2) return std::fabs(y1 - y2);
  if (y1 == y2) return std::fabs(x1 - x2);
  const double dx = x1 - x2, dy = y1 - y2;
  return std::sqrt(dx * dx + dy * dy);
}

double CamLineLength(const CamLine& line) {
  return PointDistance(line.ExactX1, line.ExactX2, line.ExactY1, line.ExactY2);
}

// Example: a = 3, b = -3 gives c = -6, which is at most -pi, so 2 pi is added and the result is
// about 0.28, the short left turn across the ±pi seam.
double AngleStep(double a, double b) {
  double c = b - a;
  if (c > kPi) c -= kTwoPi;
  if (c <= -kPi) c += kTwoPi;
  return c;
}

void ComputeLineData(CamLine& line) {
  const LineData d = Carrier(line.X1, line.Y1, line.X2, line.Y2);
  // ComputeLineData and ComputeExactLineData write the same Direction field, so whichever ran last
  // decides it.
  std::tie(line.Slope, line.Intercept, line.Length, line.Direction) = std::tie(d.slope, d.intercept, d.length, d.direction);
}

void ComputeExactLineData(CamLine& line) {
  const LineData d = Carrier(line.ExactX1, line.ExactY1, line.ExactX2, line.ExactY2);
  std::tie(line.ExactSlope, line.ExactIntercept, line.ExactLength, line.Direction) =
      std::tie(d.slope, d.intercept, d.length, d.direction);
}

// Walks the Next links once round the ring from first; a null ring does nothing.
void RefreshRingData(int mode, CamLine* first) {
  if (!first) return;
  CamLine* l = first;
  do {
    if (mode == 0) ComputeLineData(*l);
    else ComputeExactLineData(*l);
    l = l->Next;
  } while (l != first);
}

// The sign of the cross product of P0→P1 and P0→P2 gives the turn; the remaining tests only run
// when the three points are collinear.
int PointTurn(CamPoint p0, CamPoint p1, CamPoint p2) {
  const double d1x = p1.X - p0.X, d1y = p1.Y - p0.Y;
  const double d2x = p2.X - p0.X, d2y = p2.Y - p0.Y;
  const double a = d1x * d2y, b = d1y * d2x;
  if (a > b) return 1;
  if (a < b) return -1;
  // P2 lies on the far side of P0 from P1 in x or in y.
  if (d1x * d2x < 0 || d1y * d2y < 0) return -1;
  // P2 is further from P0 than P1 is, so beyond P1; otherwise it lies on the segment.
  if (d2x * d2x + d2y * d2y > d1x * d1x + d1y * d1y) return 1;
  return 0;
}

bool SegmentsCross(CamPoint a1, CamPoint a2, CamPoint b1, CamPoint b2) {
  // Each segment's ends must lie strictly on opposite sides of the other's carrier; a 0 from any
  // test makes its product 0 and the answer false.
  return PointTurn(a1, a2, b1) * PointTurn(a1, a2, b2) < 0 && PointTurn(b1, b2, a1) * PointTurn(b1, b2, a2) < 0;
}

double MaxOf4(double a, double b, double c, double d) { return std::max(std::max(a, b), std::max(c, d)); }
double MinOf4(double a, double b, double c, double d) { return std::min(std::min(a, b), std::min(c, d)); }

// Example: ValueBetween(5, 8, 2) is true, since the test works with either order of bounds.
bool ValueBetween(double v, double a, double b) { return a < b ? (a <= v && v <= b) : (b <= v && v <= a); }

// Each branch solves the pair for one case of vertical, horizontal or general carriers, using the
// exact points and the stored exact slope and intercept.
int IntersectLines(const CamLine& l, const CamLine& m, double& x, double& y) {
  x = y = 0;
  const bool lVertical = l.ExactX1 == l.ExactX2, mVertical = m.ExactX1 == m.ExactX2;
  const bool lHorizontal = l.ExactY1 == l.ExactY2, mHorizontal = m.ExactY1 == m.ExactY2;
  // Two carriers on one vertical or horizontal line have no single meeting point, so the midpoint
  // between l's end and m's start stands for it; distinct parallel ones return 0.
  if (lVertical && mVertical) {
    if (l.ExactX1 != m.ExactX1) return 0;
    x = l.ExactX1;
    y = (l.ExactY2 + m.ExactY1) / 2;
  } else if (lHorizontal && mHorizontal) {
    if (l.ExactY1 != m.ExactY1) return 0;
    y = l.ExactY1;
    x = (l.ExactX2 + m.ExactX1) / 2;
  } else if (lVertical) {
    x = l.ExactX1;
    y = m.ExactSlope * x + m.ExactIntercept;
  } else if (mVertical) {
    x = m.ExactX1;
    y = l.ExactSlope * x + l.ExactIntercept;
  } else if (lHorizontal) {
    y = l.ExactY1;
    x = (y - m.ExactIntercept) / m.ExactSlope;
  } else if (mHorizontal) {
    y = m.ExactY1;
    x = (y - l.ExactIntercept) / l.ExactSlope;
  } else if (l.ExactSlope != m.ExactSlope) {
    x = (m.ExactIntercept - l.ExactIntercept) / (l.ExactSlope - m.ExactSlope);
    y = l.ExactSlope * x + l.ExactIntercept;
  } else {
    // Equal slopes: distinct parallel carriers meet nowhere; identical ones again take the
    // midpoint between l's end and m's start.
    if (l.ExactIntercept != m.ExactIntercept) return 0;
    x = (l.ExactX2 + m.ExactX1) / 2;
    y = (l.ExactY2 + m.ExactY1) / 2;
  }
  // Code 2 requires the point within the x and y ranges of both segments, ends included.
  const bool on = ValueBetween(x, l.ExactX1, l.ExactX2) && ValueBetween(x, m.ExactX1, m.ExactX2) &&
                  ValueBetween(y, l.ExactY1, l.ExactY2) && ValueBetween(y, m.ExactY1, m.ExactY2);
  return on ? 2 : 1;
}
