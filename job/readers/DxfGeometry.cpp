/*
 * Turns stored DXF entities into 2D tool moves. Each emitter reads its inputs from the group-code
 * slots, which NextDxfVertex fills vertex by vertex through DxfCurrentMapping, multiplies drawing
 * units by 1000 to get micrometres, and writes pen-up, pen-down and move records. Lines and points
 * go out directly, while arcs, circles and ellipses become chords no longer than DxfArcStep.
 * Polyline bulges become arcs, and splines become straight pieces of Catmull-Rom or Bézier curves.
 * ReaderPosition records where the pen stopped so the next stroke can skip its pen-up move, and
 * POLYLINE, VERTEX and SEQEND share DxfPolylineState across calls, so they must arrive in that
 * order.
 */
#include "job/readers/DxfGeometry.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "job/JobEmitters.h"
#include "job/JobLoadFlags.h"
#include "job/JobRecords.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
// Positions closer than this (micrometres) count as the same point: the end of a chord
// computed with cos and sin must not lift the tool before the next segment.
constexpr double kSamePoint = 0.01;

// The vertex NextDxfVertex last returned; DxfNextVertex steps on from it, so the vertex walks of
// two entities must not interleave.
DxfVertex* vertexCursor = nullptr;

// Slot n holds the last value of group code n; callers only pass codes below 100.
double& S(int n) { return DxfSlots[n]; }

// Clamps before the cast because converting NaN or an out-of-range double to int64_t is undefined;
// NaN, the only value unequal to itself, gives 0.
int64_t ToInt(double v) {
  if (!(v == v)) return 0;
  if (v >= 9.0e18) return INT64_MAX;
  if (v <= -9.0e18) return INT64_MIN;
  return static_cast<int64_t>(v);
}

double MapX(double x) { return x * DxfCurrentMapping.ScaleX + DxfCurrentMapping.OffsetX; }
double MapY(double y) { return y * DxfCurrentMapping.ScaleY + DxfCurrentMapping.OffsetY; }

std::string EntityLogName() {
  return DxfCurrentEntity ? DxfCurrentEntity->Name : std::string("?");
}

// The pen-up move to a stroke's start (micrometres) when the pen is not already there.
void MoveToStart(double x, double y) {
  // NaN coordinates are tested on their own because every comparison with NaN is false, so the
  // distance test alone would never lift the pen for them; the forced flag is cleared once the
  // first stroke has lifted.
  if (DxfForcedPenUp || std::fabs(x - ReaderPosition.X) >= kSamePoint || std::fabs(y - ReaderPosition.Y) >= kSamePoint ||
      !(x == x) || !(y == y)) {
    PenUpMove();
    EmitMove2D(x, y);
    DxfForcedPenUp = 0;
  }
}

// A chord or sample count made whole, at least 1, and bounded.
double BoundedCount(double count) {
  // Example: 7.6 gives 7 chords and 0.3 gives 1; infinity, NaN and anything above 1048576 give
  // 1048576 plus a log line naming the entity and the point in slots 10, 20.
  if (!std::isfinite(count) || count > kDxfMaxChords) {
    WriteDxfLog("*** " + EntityLogName() + " ( " + DxfLogNumber(S(10)) + " / " + DxfLogNumber(S(20)) +
                " ) written with " + std::to_string(static_cast<int64_t>(kDxfMaxChords)) + " chords only\n");
    return kDxfMaxChords;
  }
  count = std::floor(count);
  return count < 1 ? 1 : count;
}

// Checked in every chord loop so that an aborted load or a full record table ends curves early.
bool Stopped() { return JobLoadAbort || JobRecordLimitHit; }

// Draws through EmitDxfLine, so it overwrites slots 10, 20, 11 and 21; the points are not run
// through the insert mapping again.
void LineBetween(DxfPoint2 a, DxfPoint2 b) {
  S(10) = a.X, S(20) = a.Y, S(11) = b.X, S(21) = b.Y;
  EmitDxfLine();
}

// The arc of a polyline segment from P to Q with bulge u (drawing units).
void DrawBulgeArc(DxfPoint2 p, DxfPoint2 q, double u) {
  // Theta = 4·atan(u) is the included angle and the radius follows from the chord c as r = c / (2
  // sin(theta/2)), which is negative for a negative bulge.
  const double c = std::hypot(q.X - p.X, q.Y - p.Y);
  const double theta = 4.0 * std::atan(u);
  const double r = c / (2.0 * std::sin(theta / 2.0));
  const double a = std::atan2(q.Y - p.Y, q.X - p.X);
  // (nx, ny) is the chord turned a quarter to the left, with length c, so the centre lies d·c from
  // the midpoint where d = sqrt(r²/c² − 1/4), taken as 0 when rounding makes it negative. Example:
  // u = 1, P (0,0), Q (2,0): theta = π, r = 1, d = 0, centre (1,0).
  const double nx = p.Y - q.Y, ny = q.X - p.X;
  const double root = r * r / (c * c) - 0.25;
  const double d = root > 0 ? std::sqrt(root) : 0.0;
  const double mx = (p.X + q.X) / 2, my = (p.Y + q.Y) / 2;
  double g = 0, start = 0, end = 0, sign = 1;
  // A positive bulge runs counter-clockwise from P to Q; a negative one is drawn counter-clockwise
  // from Q back to P. Trace for u = 1: a = 0, g = −π/2, start −π (point P), end 0 (point Q),
  // passing below the chord. Beyond a half circle (|u| > 1), sign moves the centre to the other
  // side.
  if (u > 0) {
    g = a - kPi / 2;
    if (g < -kPi) g += 2 * kPi;
    if (g > kPi) g -= 2 * kPi;
    start = g - theta / 2, end = g + theta / 2;
    sign = u <= 1 ? 1 : -1;
  } else {
    g = a + kPi / 2;
    if (g < -kPi) g += 2 * kPi;
    if (g > kPi) g -= 2 * kPi;
    start = g + theta / 2, end = g - theta / 2;
    sign = u >= -1 ? -1 : 1;
  }
  // Slots 10, 20 hold Q, the current vertex, which the polyline code copies to 11, 21 after this
  // call, so the centre written there is put back.
  const double saveX = S(10), saveY = S(20);
  S(10) = mx + sign * d * nx;
  S(20) = my + sign * d * ny;
  S(40) = std::fabs(r);
  S(50) = start * 180.0 / kPi;
  S(51) = end * 180.0 / kPi;
  EmitDxfArc();
  S(10) = saveX, S(20) = saveY;
}
}  // namespace

// DxfFirstX2Vertex skips to the first vertex that carries group 11, where fit points begin. A
// field the vertex lacks keeps whatever an earlier vertex or entity left in its slot, except the
// bulge, which is reset to 0.
bool NextDxfVertex(DxfVertexMode mode) {
  switch (mode) {
    case DxfFirstVertex: vertexCursor = DxfCurrentEntity ? DxfCurrentEntity->Vertices : nullptr; break;
    case DxfNextVertex: vertexCursor = vertexCursor ? vertexCursor->Next : nullptr; break;
    case DxfFirstX2Vertex:
      vertexCursor = DxfCurrentEntity ? DxfCurrentEntity->Vertices : nullptr;
      while (vertexCursor && !(vertexCursor->Fields & kDxfHasX2)) vertexCursor = vertexCursor->Next;
      break;
  }
  const DxfVertex* v = vertexCursor;
  if (!v) return false;
  if (v->Fields & kDxfHasX) S(10) = MapX(v->X);
  if (v->Fields & kDxfHasY) S(20) = MapY(v->Y);
  if (v->Fields & kDxfHasZ) S(30) = v->Z;
  if (v->Fields & kDxfHasX2) S(11) = MapX(v->X2);
  if (v->Fields & kDxfHasY2) S(21) = MapY(v->Y2);
  if (v->Fields & kDxfHasZ2) S(31) = v->Z2;
  S(42) = (v->Fields & kDxfHasBulge) ? v->Bulge : 0.0;
  return true;
}

// Used around EmitDxfLine, which draws from 10 to 11, when a segment must run from 11 to 10.
void SwapDxfEndPoints() {
  std::swap(S(10), S(11));
  std::swap(S(20), S(21));
  std::swap(S(30), S(31));
}

void SelectDxfLayerTool() {
  // The layer number is the tool; with no layer, the colour's last digit is used, e.g. colour −13
  // gives tool 3.
  int64_t tool = ToInt(S(8));
  // A negative colour is a layer switched off; its colour is the same number.
  if (tool == 0 && ToInt(S(62)) != 0) tool = std::llabs(ToInt(S(62))) % 10;
  // Values outside the int32 range fall back to 0, which selects tool 1 but is remembered as 0.
  if (tool < 0 || tool > INT32_MAX) tool = 0;
  // An unchanged tool emits nothing; a change lifts the pen before the tool is selected.
  if (tool == DxfLastTool) return;
  DxfLastTool = static_cast<int32_t>(tool);
  PenUpMove();
  SelectTool(tool == 0 ? 1 : static_cast<int32_t>(tool));
}

void EmitDxfPoint() {
  SelectDxfLayerTool();
  const double x = S(10) * 1000.0, y = S(20) * 1000.0;
  MoveToStart(x, y);
  // A point becomes a 1 µm diagonal pen-down move so that it leaves a mark, while ReaderPosition
  // keeps the point itself rather than the end of that move.
  PenDownMove();
  EmitMove2D(x + 1, y + 1);
  ReaderPosition.X = x, ReaderPosition.Y = y;
}

void EmitDxfLine() {
  SelectDxfLayerTool();
  MoveToStart(S(10) * 1000.0, S(20) * 1000.0);
  PenDownMove();
  const double x = S(11) * 1000.0, y = S(21) * 1000.0;
  EmitMove2D(x, y);
  // A following entity that starts within 0.01 µm of this end point continues without lifting the
  // pen.
  ReaderPosition.X = x, ReaderPosition.Y = y, ReaderPosition.Z = S(31) * 1000.0;
}

void EmitDxfArc() {
  const double radius = S(40);
  // The negated test also rejects a NaN radius.
  if (!(radius > 0 && radius < 1000000.0)) return;
  SelectDxfLayerTool();
  const double cx = S(10) * 1000.0, cy = S(20) * 1000.0, rho = radius * 1000.0;
  const double a = S(50) * kPi / 180.0, b = S(51) * kPi / 180.0;
  // Each chord spans asin(chord/rho). Example: rho 1000 µm and step 200 give asin(0.2) ≈ 0.2014
  // rad, so 31.2 rounds up to 32 chords per circle; rho 100 gives 4, which is raised to the floor
  // of 16, and the negated test also catches NaN.
  const double chord = rho < DxfArcStep ? rho : DxfArcStep;
  const double stepAngle = std::asin(chord / rho);
  double perCircle = std::ceil(2 * kPi / stepAngle);
  if (!(perCircle >= 16)) perCircle = 16;
  double count = 0, increment = 0;
  // An end angle not above the start wraps through 0°: 350° to 10° spans 360 − 350 + 10 = 20°,
  // which at 32 per circle is floor(1.78) = 1 chord. Equal angles take the wrapping branch too and
  // draw a full circle.
  if (b > a) {
    count = BoundedCount(std::fabs((S(51) - S(50)) * perCircle / 360.0));
    increment = (b - a) / count;
  } else {
    count = BoundedCount(std::fabs((360.0 - S(50) + S(51)) * perCircle / 360.0));
    increment = (2 * kPi - a + b) / count;
  }
  MoveToStart(cx + rho * std::cos(a), cy + rho * std::sin(a));
  PenDownMove();
  double x = cx + rho * std::cos(a), y = cy + rho * std::sin(a);
  const int64_t n = static_cast<int64_t>(count);
  // Each point is computed from the start angle rather than accumulated, so the last point lands
  // on the end angle unless the load stops first.
  for (int64_t k = 1; k <= n && !Stopped(); ++k) {
    const double angle = a + static_cast<double>(k) * increment;
    x = cx + rho * std::cos(angle), y = cy + rho * std::sin(angle);
    EmitMove2D(x, y);
  }
  ReaderPosition.X = x, ReaderPosition.Y = y, ReaderPosition.Z = S(30) * 1000.0;
}

void EmitDxfEllipse() {
  if (!NextDxfVertex(DxfFirstVertex)) return;
  const DxfEntity* e = DxfCurrentEntity;
  const DxfVertex* v = e->Vertices;
  // X2, Y2 of the first vertex give the major axis; scaled axis by axis, its length is the radius
  // unless the arc lies near the minor axis.
  const double major = std::hypot(v->X2 * DxfCurrentMapping.ScaleX, v->Y2 * DxfCurrentMapping.ScaleY);
  // The start parameter is group 41; the end is group 42, which the vertex list kept in its bulge
  // field and NextDxfVertex put into slot 42. Both are wrapped once by 2π toward [−π, π].
  double start = e->D41, end = S(42);
  auto wrap = [](double p) { return p > kPi ? p - 2 * kPi : (p < -kPi ? p + 2 * kPi : p); };
  start = wrap(start), end = wrap(end);
  const double m = std::fabs((start + end) / 2);
  const double ratio = e->D40;
  // When the middle parameter lies between 45° and 135° from the major axis on either side, the
  // minor semi-axis (major × ratio) is the radius, otherwise the major one. Example: start 0, end
  // π gives m = π/2, so radius = major × ratio.
  S(40) = (m >= kPi / 4 && m <= 3 * kPi / 4) ? major * ratio : major;
  S(50) = start * 180.0 / kPi;
  S(51) = end * 180.0 / kPi;
  if (ratio != 1.0) {
    WriteDxfLog("*** ELLIPSE ( " + DxfLogNumber(S(10)) + " / " + DxfLogNumber(S(20)) +
                " ) drawn as a circular arc, axis ratio " + DxfLogNumber(ratio) + "\n");
    NoteDxfNotApplied("ellipses are drawn as circular arcs");
  }
  EmitDxfArc();
}

void EmitDxfPolylineStart() {
  // Bit 1 of group 70 marks a closed polyline; the VERTEX entities that follow draw against this
  // state until SEQEND.
  DxfPolylineState = (ToInt(DxfCurrentEntity->D70) & 1) ? 2 : 1;
}

void EmitDxfPolylineVertex() {
  NextDxfVertex(DxfFirstVertex);
  // The first vertex only remembers its point for the closing segment; each later vertex draws
  // from the previous one (slots 11, 21, bulge in 43) to itself.
  if (DxfPolylineState < 10) {
    DxfPolylineState += 10;
    DxfFirstPolylineVertex.X = S(10), DxfFirstPolylineVertex.Y = S(20), DxfFirstPolylineVertex.Z = S(30);
    DxfFirstPolylineVertex.Bulge = S(42);
  } else {
    EmitDxfBulgeSegment();
  }
  // This vertex becomes the previous one for the next VERTEX. Its bulge moves to slot 43 because a
  // bulge shapes the segment that leaves its vertex.
  S(11) = S(10), S(21) = S(20), S(31) = S(30);
  S(43) = S(42);
  S(42) = 0;
}

void EmitDxfPolylineEnd() {
  // Only a closed polyline that has seen a vertex (state 12) gets the segment from the last vertex
  // back to the first, shaped by the last vertex's bulge.
  if (DxfPolylineState == 12) {
    S(10) = DxfFirstPolylineVertex.X, S(20) = DxfFirstPolylineVertex.Y, S(30) = DxfFirstPolylineVertex.Z;
    EmitDxfBulgeSegment();
  }
  DxfPolylineState = 0;
}

void EmitDxfBulgeSegment() {
  const double u = S(43);
  // The previous vertex is in 11, 21 and EmitDxfLine draws from 10 to 11, so the ends are swapped
  // for the call and swapped back so the current vertex stays in 10, 20.
  if (u == 0) {
    SwapDxfEndPoints();
    EmitDxfLine();
    SwapDxfEndPoints();
    return;
  }
  const DxfPoint2 p{S(11), S(21)}, q{S(10), S(20)};
  // A zero chord leaves no defined radius or centre, so such arcs are skipped.
  if (p.X == q.X && p.Y == q.Y) return;
  DrawBulgeArc(p, q, u);
  S(43) = 0;
}

void EmitDxfLwPolyline() {
  if (!NextDxfVertex(DxfFirstVertex)) return;
  // Group 90 gives the vertex count, and each step makes the current vertex the previous one and
  // then fetches the next. Example: 3 vertices, closed, draw 0→1, 1→2 and, on the last step, 2→0;
  // when open, the last step ends the loop. A vertex list shorter than the count stops at its end.
  const int64_t count = ToInt(DxfCurrentEntity->D90);
  const bool closed = (ToInt(DxfCurrentEntity->D70) & 1) != 0;
  for (int64_t i = 0; i < count && !Stopped(); ++i) {
    S(11) = S(10), S(21) = S(20), S(31) = S(30);
    S(43) = S(42);
    if (i == count - 1) {
      if (!closed) break;
      NextDxfVertex(DxfFirstVertex);
    } else if (!NextDxfVertex(DxfNextVertex)) {
      break;
    }
    EmitDxfBulgeSegment();
  }
}

// A uniform Catmull-Rom segment from p1 (t = 0) to p2 (t = 1), with p0 and p3 setting the
// tangents; t and its powers are held as float.
DxfPoint2 CatmullRomPoint(double t, DxfPoint2 p0, DxfPoint2 p1, DxfPoint2 p2, DxfPoint2 p3) {
  const float t1 = static_cast<float>(t), t2 = t1 * t1, t3 = t2 * t1;
  auto axis = [&](double a0, double a1, double a2, double a3) {
    return 0.5 * (2 * a1 + (a2 - a0) * t1 + (2 * a0 - 5 * a1 + 4 * a2 - a3) * t2 + (3 * a1 - a0 - 3 * a2 + a3) * t3);
  };
  return {axis(p0.X, p1.X, p2.X, p3.X), axis(p0.Y, p1.Y, p2.Y, p3.Y)};
}

void EmitCubicBezier(DxfPoint2 p0, DxfPoint2 p1, DxfPoint2 p2, DxfPoint2 p3, int32_t depth, int32_t maxDepth) {
  if (depth > maxDepth || (std::fabs(p0.X - p3.X) < 0.2 && std::fabs(p0.Y - p3.Y) < 0.2) || Stopped()) {
    LineBetween(p0, p3);
    return;
  }
  auto mid = [](DxfPoint2 a, DxfPoint2 b) { return DxfPoint2{(a.X + b.X) / 2, (a.Y + b.Y) / 2}; };
  const DxfPoint2 a = mid(p0, p1), b = mid(p1, p2), c = mid(p2, p3), d = mid(a, b), e = mid(b, c), m = mid(d, e);
  EmitCubicBezier(p0, a, d, m, depth + 1, maxDepth);
  EmitCubicBezier(m, e, c, p3, depth + 1, maxDepth);
}

// The same halving for a quadratic curve with its one control point.
void EmitQuadraticBezier(DxfPoint2 p0, DxfPoint2 p1, DxfPoint2 p2, int32_t depth, int32_t maxDepth) {
  if (depth > maxDepth || (std::fabs(p0.X - p2.X) < 0.2 && std::fabs(p0.Y - p2.Y) < 0.2) || Stopped()) {
    LineBetween(p0, p2);
    return;
  }
  auto mid = [](DxfPoint2 a, DxfPoint2 b) { return DxfPoint2{(a.X + b.X) / 2, (a.Y + b.Y) / 2}; };
  const DxfPoint2 a = mid(p0, p1), b = mid(p1, p2), m = mid(a, b);
  EmitQuadraticBezier(p0, a, m, depth + 1, maxDepth);
  EmitQuadraticBezier(m, b, p2, depth + 1, maxDepth);
}

namespace {
// Joints sit at every step-th point; when the point after a joint repeats it, that point is
// shifted out. Example, cubic, 8 points with P4 = P3: P4 goes, leaving 7 points, two segments
// sharing P3. The scan stops at the first joint that is not doubled.
int32_t RemoveDoubledJoints(DxfPoint2* points, int32_t count, int32_t step) {
  int32_t removed = 0;
  for (int32_t j = step; j + 1 < count; j += step) {
    if (points[j].X != points[j + 1].X || points[j].Y != points[j + 1].Y) break;
    for (int32_t k = j + 1; k + 1 < count; ++k) points[k] = points[k + 1];
    --count;
    ++removed;
  }
  return removed;
}

void FitPointSpline(const DxfEntity* e, int64_t d74) {
  std::vector<DxfPoint2> f;
  if (NextDxfVertex(DxfFirstX2Vertex)) {
    do {
      // At most group 74's count of fit points is taken.
      if (f.size() >= static_cast<size_t>(d74)) break;
      f.push_back({S(11), S(21)});
    } while (NextDxfVertex(DxfNextVertex));
  }
  if (f.size() < 3) {
    WriteDxfLog("*** SPLINE with " + std::to_string(f.size()) + " fit points drawn as straight lines\n");
    for (size_t i = 1; i < f.size(); ++i) LineBetween(f[i - 1], f[i]);
    return;
  }
  // The curve is drawn span by span through a sliding window q0..q3, each span from q1 to q2. At
  // the ends, q0 is set a third of the way from f0 toward f1, and the last q3 a third of the way
  // back from the last point toward the one before.
  DxfPoint2 q0{f[0].X + (f[1].X - f[0].X) / 3, f[0].Y + (f[1].Y - f[0].Y) / 3}, q1 = f[0], q2 = f[1], q3 = f[2];
  auto span = [&](double n) {
    DxfPoint2 previous = q1;
    const int64_t count = static_cast<int64_t>(BoundedCount(n));
    for (int64_t k = 1; k <= count && !Stopped(); ++k) {
      const DxfPoint2 p = CatmullRomPoint(static_cast<double>(k) / static_cast<double>(count), q0, q1, q2, q3);
      LineBetween(previous, p);
      previous = p;
    }
  };
  auto slide = [&](DxfPoint2 next) { q0 = q1, q1 = q2, q2 = q3, q3 = next; };
  // The first span takes twice the distance f0–f1 as its chord count and later spans twice the
  // distance between the window's outer points, at least 1: 3 units give 6 chords.
  span(2 * std::hypot(f[0].X - f[1].X, f[0].Y - f[1].Y));
  const int64_t n = static_cast<int64_t>(f.size());
  // With n fit points, the first span, n − 3 middle spans and the last one make n − 1 spans, one
  // per gap; n = 3 draws f0→f1 and then f1→f2.
  for (int64_t counter = 0; counter < n - 3 && !Stopped(); ++counter) {
    slide(f[static_cast<size_t>(counter + 3)]);
    span(2 * std::hypot(q0.X - q3.X, q0.Y - q3.Y));
  }
  slide({0, 0});
  q3 = {q2.X - (q2.X - q1.X) / 3, q2.Y - (q2.Y - q1.Y) / 3};
  span(2 * std::hypot(q0.X - q3.X, q0.Y - q3.Y));
}

void ControlPointSpline(const DxfEntity* e, int64_t d70, int64_t d71, int64_t d73) {
  std::vector<DxfPoint2> p;
  if (NextDxfVertex(DxfFirstVertex)) {
    do {
      // At most group 73's count of control points is taken; a count of 0 or less takes none.
      if (DxfCurrentEntity && p.size() >= static_cast<size_t>(d73 > 0 ? d73 : 0)) break;
      p.push_back({S(10), S(20)});
    } while (NextDxfVertex(DxfNextVertex));
  }
  int32_t count = static_cast<int32_t>(p.size());
  const bool quadratic = d71 == 2;
  const int32_t step = quadratic ? 2 : 3;
  // Doubled joints are only looked for when the count fits whole segments that each have their own
  // points, e.g. 8 cubic or 6 quadratic points.
  if (!quadratic && count % 4 == 0 && count > 4) count -= RemoveDoubledCubicJoints(p.data(), count);
  if (quadratic && count % 3 == 0 && count > 3) count -= RemoveDoubledQuadraticJoints(p.data(), count);
  // A closed spline (bit 1 of group 70) whose count does not end a segment gets its first point
  // appended: 6 cubic points become 7, two segments ending where they began.
  if (count > 0 && (d70 & 1) && count % step != 1) {
    p.resize(static_cast<size_t>(count) + 1);
    p[static_cast<size_t>(count)] = p[0];
    ++count;
  }
  // Segments share their ends, so n points make (n − 1) / step of them: 7 cubic points give 0–3
  // and 3–6, and leftover points are not drawn.
  const int32_t segments = count > 0 ? (count - 1) / step : 0;
  if (segments > 1) {
    WriteDxfLog("*** SPLINE ( " + DxfLogNumber(p[0].X) + " / " + DxfLogNumber(p[0].Y) + " ) of " +
                std::to_string(segments) + " segments: control points drawn as Bezier segments\n");
    NoteDxfNotApplied("splines of several segments are drawn through their control points as Bezier segments");
  }
  for (int32_t s = 0; s < segments && !Stopped(); ++s) {
    const DxfPoint2* q = &p[static_cast<size_t>(s * step)];
    if (quadratic)
      EmitQuadraticBezier(q[0], q[1], q[2], 0, 5);
    else
      EmitCubicBezier(q[0], q[1], q[2], q[3], 0, 5);
  }
}
}  // namespace

int32_t RemoveDoubledCubicJoints(DxfPoint2* points, int32_t count) { return RemoveDoubledJoints(points, count, 3); }
int32_t RemoveDoubledQuadraticJoints(DxfPoint2* points, int32_t count) { return RemoveDoubledJoints(points, count, 2); }

void EmitDxfSpline() {
  const DxfEntity* e = DxfCurrentEntity;
  const int64_t d74 = ToInt(e->D74);
  // A positive group 74 means fit points, a negative one draws nothing, and 0 falls through to the
  // control points.
  if (d74 > 0) {
    FitPointSpline(e, d74);
    return;
  }
  if (d74 != 0) return;
  ControlPointSpline(e, ToInt(e->D70), ToInt(e->D71), ToInt(e->D73));
}
