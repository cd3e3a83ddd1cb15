/*
 * Builds the offset path of one closed contour in the lines' exact coordinates and leaves the
 * integer points alone. OffsetRing moves every line sideways by the row's Offset through
 * OffsetLine, or zeroes the ring when an inside offset cannot fit, which OffsetRingCollapsed
 * detects. JoinOffsetLines then walks the list ring once and joins each moved line to the one
 * before it by trimming, by lengthening and trimming, or by an inserted connector.
 * ResetExactFromInteger puts the exact points and chain links back to the integer points and list
 * links.
 */
#include "preview/cam/OffsetRing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "preview/cam/CamGeometry.h"
#include "preview/cam/CamLineEdits.h"

namespace {

// Corners that turn by more than this get their lengthening stored on the lines; flatter corners
// only try it on unstored points.
constexpr double kMiterTurn = 0.785398163397448;  // 45 degrees

CamPoint Start(const CamLine& l) { return {l.ExactX1, l.ExactY1}; }
CamPoint End(const CamLine& l) { return {l.ExactX2, l.ExactY2}; }

// The exact points of l lengthened by q at the start (sign -1) or the end (sign +1), unstored.
CamPoint Lengthened(const CamLine& l, double q, int sign) {
  const double length = CamLineLength(l);
  // A zero-length line has no direction to lengthen along, so the plain endpoint is returned.
  if (length <= 0) return sign > 0 ? End(l) : Start(l);
  const double ux = (l.ExactX2 - l.ExactX1) / length, uy = (l.ExactY2 - l.ExactY1) / length;
  return sign > 0 ? CamPoint{l.ExactX2 + q * ux, l.ExactY2 + q * uy}
                  : CamPoint{l.ExactX1 - q * ux, l.ExactY1 - q * uy};
}

// A bevel between p's end and r's start, linked in before r in both rings.
CamLine* InsertConnector(CamLine& p, CamLine& r) {
  CamLine* c = NewCamLine();
  // On a failed allocation nothing is linked and the null result makes JoinOffsetLines skip its
  // refresh.
  if (!c) return nullptr;
  c->Tool = p.Tool;
  c->Id = p.Id;
  c->ChainId = p.ChainId;
  // The integer points of the connector all sit on r's start, so it is a dot in integer
  // coordinates and spans the gap only in exact ones.
  c->X1 = c->X2 = r.X1;
  c->Y1 = c->Y2 = r.Y1;
  c->ExactX1 = p.ExactX2, c->ExactY1 = p.ExactY2;
  c->ExactX2 = r.ExactX1, c->ExactY2 = r.ExactY1;
  LinkLineBeforeInBothRings(c, &r);
  return c;
}

// Trims p and r back to the meeting point of their carriers.
void Trim(CamLine& p, CamLine& r) {
  double x = 0, y = 0;
  // When IntersectLines reports 0, neither line is changed; r's data are refreshed by the caller
  // through the line JoinCorner returns.
  if (IntersectLines(p, r, x, y) == 0) return;
  p.ExactX2 = r.ExactX1 = x;
  p.ExactY2 = r.ExactY1 = y;
  ComputeExactLineData(p);
}

// One corner, between p and r; returns the line whose data are refreshed last.
CamLine* JoinCorner(CamLine& p, CamLine& r, double q) {
  // Segments that already cross only need trimming back to their meeting point.
  if (!SegmentsCross(Start(p), End(p), Start(r), End(r))) {
    const double t = std::fabs(AngleStep(p.Direction, r.Direction));
    if (t > kMiterTurn) {
      if (p.ExactLength > 0) ExtendLineEnd(p, q);
      if (r.ExactLength > 0) ExtendLineStart(r, q);
      ComputeExactLineData(p);
      ComputeExactLineData(r);
      // Still apart after the stored lengthening: the connector bridges the lengthened ends.
      if (!SegmentsCross(Start(p), End(p), Start(r), End(r))) return InsertConnector(p, r);
    } else {
      const CamPoint pEnd = p.ExactLength > 0 ? Lengthened(p, q, 1) : End(p);
      const CamPoint rStart = r.ExactLength > 0 ? Lengthened(r, q, -1) : Start(r);
      // The lengthened points serve only this test; the connector joins the unlengthened ends.
      if (!SegmentsCross(Start(p), pEnd, rStart, End(r))) return InsertConnector(p, r);
    }
  }
  Trim(p, r);
  return &r;
}

}  // namespace

void ResetExactFromInteger(CamLine* first) {
  CamLine* l = first;
  do {
    l->ExactX1 = l->X1, l->ExactY1 = l->Y1, l->ExactX2 = l->X2, l->ExactY2 = l->Y2;
    l->ChainNext = l->Next;
    l->ChainPrev = l->Prev;
    l = l->Next;
  } while (l != first);
  RefreshRingData(1, first);
}

void OffsetLine(CamLine& line, int32_t d) {
  const double x1 = line.X1, y1 = line.Y1, x2 = line.X2, y2 = line.Y2;
  double dx = 0, dy = 0;
  // Positive d moves left of travel, negative d right. For the diagonal branch, a line from (0,0)
  // to (100,100) with d = 10 gives a = 45 degrees, sx = sy = 7.07, then dx = -7.07 and dy = 7.07.
  if (line.X1 == line.X2) {
    dx = line.Y2 > line.Y1 ? -d : d;
  } else if (line.Y1 == line.Y2) {
    dy = line.X2 > line.X1 ? d : -d;
  } else {
    const double a = std::fabs(std::atan(line.Slope));
    const double sx = std::sin(a) * d, sy = std::cos(a) * d;
    const bool right = line.X2 > line.X1, up = line.Y2 > line.Y1;
    dx = up ? -sx : sx;
    dy = right ? sy : -sy;
  }
  line.ExactX1 = x1 + dx, line.ExactY1 = y1 + dy;
  line.ExactX2 = x2 + dx, line.ExactY2 = y2 + dy;
}

void OffsetRing(int row, CamLine* first) {
  int32_t minX = first->X1, maxX = first->X1, minY = first->Y1, maxY = first->Y1;
  CamLine* l = first;
  do {
    minX = std::min({minX, l->X1, l->X2}), maxX = std::max({maxX, l->X1, l->X2});
    minY = std::min({minY, l->Y1, l->Y2}), maxY = std::max({maxY, l->Y1, l->Y2});
    l = l->Next;
  } while (l != first);
  const int32_t offset = CamModel.ToolRows[row].Offset;
  const int64_t width = int64_t(maxX) - minX, height = int64_t(maxY) - minY;
  const int64_t size = std::llabs(int64_t(offset));
  // Outside offsets always fit. For an inside offset of -50 on an 80 by 40 contour, 50 is not
  // below the height 40, so every exact point becomes 0.
  const bool fits = offset > 0 || (size < width && size < height);
  l = first;
  do {
    CountCamStep();
    if (fits)
      OffsetLine(*l, offset);
    else
      l->ExactX1 = l->ExactY1 = l->ExactX2 = l->ExactY2 = 0;
    l = l->Next;
  } while (l != first);
  RefreshRingData(1, first);
}

bool OffsetRingCollapsed(const CamLine* first) {
  for (const CamLine* l : {first, static_cast<const CamLine*>(first->Next)})
    if (l->ExactX1 != 0 || l->ExactY1 != 0 || l->ExactX2 != 0 || l->ExactY2 != 0) return false;
  return true;
}

CamLine* JoinOffsetLines(CamLine* first) {
  const int row = std::clamp(first->Tool, 1, kCamRows);
  // Lengthening by 5 percent more than the offset: an offset of -20 gives q = 21.
  const double q = 1.05 * std::fabs(double(CamModel.ToolRows[row].Offset));
  CamLine* r = first;
  do {
    CountCamStep();
    // Next is read before the join, since a connector may be linked in before r.
    CamLine* next = r->Next;
    CamLine* p = r->Prev;
    if (r == first) {
      // The ring closes here without a corner join.
      p->ExactX2 = r->ExactX1, p->ExactY2 = r->ExactY1;
      ComputeExactLineData(*p);
      ComputeExactLineData(*r);
    } else if (CamLine* last = JoinCorner(*p, *r, q)) {
      ComputeExactLineData(*last);
    }
    r = next;
  } while (r != first && !CamCancelled);
  return first;
}
