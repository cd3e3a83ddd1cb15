/*
 * Finds which contours, open paths and loose lines of a row lie inside which closed contours of
 * the same row. Each pair passes two tests in order. The first is a cheap check that the element's
 * integer bounding box lies strictly inside the contour's box. The second is a ray-crossing parity
 * test from the element's start point against the contour's exact chain lines. Each hit raises the
 * element's Depth and may replace its Parent; neither Depth nor ParentSize is reset here.
 */
#include "preview/cam/ContourNesting.h"

#include <algorithm>
#include <cstdint>

#include "preview/cam/CamGeometry.h"
#include "preview/cam/CamModel.h"

namespace {

struct Box {
  int32_t MaxX, MaxY, MinX, MinY;
};

// Over the integer start points along the list links.
template <typename E>
void SetBox(E& e) {
  e.MinX = e.MinY = kCamFar;
  e.MaxX = e.MaxY = -kCamFar;
  CamLine* l = e.First;
  do {
    e.MaxX = std::max(e.MaxX, l->X1);
    e.MaxY = std::max(e.MaxY, l->Y1);
    e.MinX = std::min(e.MinX, l->X1);
    e.MinY = std::min(e.MinY, l->Y1);
    l = l->Next;
  } while (l != e.First);
}

template <typename E>
Box BoxOf(const E& e) {
  return {e.MaxX, e.MaxY, e.MinX, e.MinY};
}

// Every side of c must lie strictly between d's opposite sides, so a shared edge fails and a
// contour never counts as inside itself. Example: with d spanning x 0..100 and c spanning x
// 10..50, 0<50<100 and 0<10<100 hold.
bool StrictlyInside(const Box& c, const CamContour& d) {
  return d.MinX < c.MaxX && c.MaxX < d.MaxX && d.MinX < c.MinX && c.MinX < d.MaxX && d.MinY < c.MaxY &&
         c.MaxY < d.MaxY && d.MinY < c.MinY && c.MinY < d.MaxY;
}

CamPoint Midpoint(const CamLine& l) { return {(l.ExactX1 + l.ExactX2) / 2, (l.ExactY1 + l.ExactY2) / 2}; }

// Parity of the crossings of a ray from p, through the middle of a line of d, with d's lines.
bool PointInside(CamPoint p, const CamContour& d, bool secondLineOnAxis) {
  CamPoint m = Midpoint(*d.First);
  if (secondLineOnAxis && (p.X == m.X || p.Y == m.Y)) m = Midpoint(*d.First->ChainNext);
  // The ray passes through the midpoint m and runs on to 1000 times the distance from p. Example:
  // p (0,0) and m (5,2) give q (5005,2002).
  const CamPoint q{m.X + (m.X - p.X) * 1000, m.Y + (m.Y - p.Y) * 1000};
  int crossings = 0;
  const CamLine* l = d.First;
  do {
    CountCamStep();
    if (SegmentsCross(p, q, {l->ExactX1, l->ExactY1}, {l->ExactX2, l->ExactY2})) ++crossings;
    l = l->ChainNext;
  } while (l != d.First);
  // An odd number of crossings means p is inside.
  return crossings % 2 == 1;
}

template <typename E>
void NoteContainer(E& e, const CamContour& d) {
  ++e.Depth;
  // The half-perimeter is summed in 64 bits and capped at INT32_MAX, so a huge box cannot wrap to
  // a small size. Example: a box 0..100 by 0..40 gives 140. A ParentSize of 0 means no parent yet,
  // so the first container always sets it.
  const int64_t m = static_cast<int64_t>(d.MaxX) + d.MaxY - d.MinX - d.MinY;
  const int32_t size = static_cast<int32_t>(std::min<int64_t>(m, INT32_MAX));
  if (e.ParentSize == 0 || size < e.ParentSize) {
    e.ParentSize = size;
    e.Parent = d.Id;
  }
}

void NestRow(CamRowLists& row) {
  for (CamPath* p = row.Paths->Next; p != row.Paths; p = p->Next) SetBox(*p);
  for (CamContour* c = row.Contours->Next; c != row.Contours; c = c->Next) SetBox(*c);
  // Every ordered pair of contours is tested, including c against itself, which StrictlyInside
  // rejects. Only contours get the fallback to a second midpoint when the start point shares an x
  // or y with the first.
  for (CamContour* c = row.Contours->Next; c != row.Contours && !CamCancelled; c = c->Next)
    for (CamContour* d = row.Contours->Next; d != row.Contours && !CamCancelled; d = d->Next) {
      CountCamStep();
      if (StrictlyInside(BoxOf(*c), *d) && PointInside({c->First->ExactX1, c->First->ExactY1}, *d, true))
        NoteContainer(*c, *d);
    }
  for (CamPath* p = row.Paths->Next; p != row.Paths && !CamCancelled; p = p->Next)
    for (CamContour* d = row.Contours->Next; d != row.Contours && !CamCancelled; d = d->Next) {
      CountCamStep();
      if (StrictlyInside(BoxOf(*p), *d) && PointInside({p->First->ExactX1, p->First->ExactY1}, *d, false))
        NoteContainer(*p, *d);
    }
  for (CamLine* l = row.Lines->Next; l != row.Lines && !CamCancelled; l = l->Next)
    for (CamContour* d = row.Contours->Next; d != row.Contours && !CamCancelled; d = d->Next) {
      CountCamStep();
      // A loose line has no stored box, so one is built from its two integer ends; its test point
      // is its integer start.
      const Box b{std::max(l->X1, l->X2), std::max(l->Y1, l->Y2), std::min(l->X1, l->X2), std::min(l->Y1, l->Y2)};
      if (StrictlyInside(b, *d) && PointInside({double(l->X1), double(l->Y1)}, *d, false)) NoteContainer(*l, *d);
    }
}

}  // namespace

void DetectNesting() {
  if (CamCancelled) return;
  for (int n = 1; n <= kCamRows && !CamCancelled; ++n) NestRow(CamModel.Rows[n]);
}
