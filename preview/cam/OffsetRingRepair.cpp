/*
 * Checks and repairs an offset path held in the exact points and chain links, with the integer
 * points and list links as the source contour. RemoveCrossingLoops cuts the path at crossings or
 * overlaps and drops the smaller loop, possibly moving the start line. RemoveSpikes removes or
 * shortens lines that turn back sharply at both ends. CheckOffsetRing compares the path's box with
 * the contour's box and requires a clockwise path. RestoreRing undoes all of this from the integer
 * points, and MoveContourStart picks another start line for a further attempt.
 */
#include "preview/cam/OffsetRingRepair.h"

#include <algorithm>
#include <cmath>

#include "preview/cam/CamGeometry.h"
#include "preview/cam/ContourOrientation.h"
#include "preview/cam/ContourShaping.h"
#include "settings/ParamKeys.h"

namespace {

constexpr double kSpikeTurn = 2.356194490192345;  // 135 degrees

CamPoint Start(const CamLine& l) { return {l.ExactX1, l.ExactY1}; }
CamPoint End(const CamLine& l) { return {l.ExactX2, l.ExactY2}; }

bool OnOneCarrier(const CamLine& r, const CamLine& q) {
  // Exact floating-point equality of slope, intercept or coordinate; nearly equal carriers count
  // as different.
  if (r.ExactSlope == 0 && q.ExactSlope == 0) return r.ExactY1 == q.ExactY1;
  if (r.ExactSlope == kCamVerticalSlope && q.ExactSlope == kCamVerticalSlope) return r.ExactX1 == q.ExactX1;
  return r.ExactSlope == q.ExactSlope && r.ExactIntercept == q.ExactIntercept;
}

bool Overlap(const CamLine& r, const CamLine& q) {
  return SegmentsCross(Start(r), End(r), Start(q), End(q)) || (OnOneCarrier(r, q) && BoxesOverlap(r, q));
}

// Cheap rejection before the exact tests: lines whose boxes are apart can neither cross
// nor overlap.
bool BoxesApart(const CamLine& r, const CamLine& q) {
  return std::max(r.ExactX1, r.ExactX2) < std::min(q.ExactX1, q.ExactX2) ||
         std::max(q.ExactX1, q.ExactX2) < std::min(r.ExactX1, r.ExactX2) ||
         std::max(r.ExactY1, r.ExactY2) < std::min(q.ExactY1, q.ExactY2) ||
         std::max(q.ExactY1, q.ExactY2) < std::min(r.ExactY1, r.ExactY2);
}

struct Box {
  // Starts inverted so that the first Add sets both the minimum and the maximum.
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  void Add(double x, double y) {
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  double Width() const { return maxX - minX; }
  double Height() const { return maxY - minY; }
  bool Contains(const Box& b) const {
    return minX <= b.minX && minY <= b.minY && maxX >= b.maxX && maxY >= b.maxY;
  }
};

void LinkInChain(CamLine& a, CamLine& b) {
  a.ChainNext = &b;
  b.ChainPrev = &a;
}

// The lines strictly between a and b along the chain.
int LinesBetween(const CamLine& a, const CamLine& b) {
  int n = 0;
  // b must be reachable from a along the chain, or this loop does not end.
  for (const CamLine* l = a.ChainNext; l != &b; l = l->ChainNext) ++n;
  return n;
}

}  // namespace

bool BoxesOverlap(const CamLine& r, const CamLine& q) {
  const double minX = MinOf4(r.ExactX1, r.ExactX2, q.ExactX1, q.ExactX2);
  const double maxX = MaxOf4(r.ExactX1, r.ExactX2, q.ExactX1, q.ExactX2);
  const double minY = MinOf4(r.ExactY1, r.ExactY2, q.ExactY1, q.ExactY2);
  const double maxY = MaxOf4(r.ExactY1, r.ExactY2, q.ExactY1, q.ExactY2);
  return PointDistance(minX, maxX, minY, maxY) < r.ExactLength + q.ExactLength;
}

CamLine* RemoveCrossingLoops(CamLine* first) {
  for (CamLine* q = first; !CamCancelled;) {
    bool restart = false;
    // First and the last chain line are neighbours across the ring's closure, so that pair is not
    // tested.
    CamLine* r = q == first->ChainPrev ? first->ChainNext : first;
    for (; r != q && !CamCancelled; r = r->ChainNext) {
      CountCamStep();
      if (BoxesApart(*r, *q) || !Overlap(*r, *q)) continue;
      double x = 0, y = 0;
      IntersectLines(*r, *q, x, y);
      // On a 20-line chain with r the 2nd and q the 18th line, 15 lines lie between r and q and
      // only 3 between q and r. The short stretch, which holds the old first line, is dropped and
      // r becomes first.
      if (LinesBetween(*r, *q) > LinesBetween(*q, *r)) {
        // The start line lies in the stretch the cut would drop (a filled valley, say):
        // keep the larger part, which runs from r to q, and start the ring at r.
        r->ExactX1 = q->ExactX2 = x;
        r->ExactY1 = q->ExactY2 = y;
        LinkInChain(*q, *r);
        first = r;
        restart = true;
      } else {
        // Usual case: the loop strictly between r and q is dropped from the chain, although its
        // lines stay on the list ring.
        r->ExactX2 = q->ExactX1 = x;
        r->ExactY2 = q->ExactY1 = y;
        LinkInChain(*r, *q);
      }
      ComputeExactLineData(*r);
      ComputeExactLineData(*q);
      break;
    }
    if (restart) {
      q = first;
      continue;
    }
    q = q->ChainNext;
    if (q == first) break;
  }
  return first;
}

int RemoveSpikes(CamLine* first) {
  // The ChainId of the last chain line is taken as n; at most 10 means nothing is done.
  const int32_t n = first->ChainPrev->ChainId;
  if (n <= 10) return 0;
  int removed = 0;
  CamLine* p = first;
  // For n = 30 the walk takes at most 32 steps and removes at most 10 lines.
  for (int32_t walked = 0; walked < n + 2 && removed < n / 3 && !CamCancelled; ++walked) {
    CountCamStep();
    CamLine* a = p->ChainPrev;
    CamLine* b = p->ChainNext;
    CamLine* next = b;
    if (std::fabs(AngleStep(p->Direction, a->Direction)) >= kSpikeTurn &&
        std::fabs(AngleStep(p->Direction, b->Direction)) >= kSpikeTurn) {
      double x = 0, y = 0;
      const int code = IntersectLines(*a, *b, x, y);
      // The first line stays in the chain: the contour is walked from it.
      if (p != first && code != 0 && std::fabs(x - a->ExactX2) < std::fabs(a->ExactX1 - a->ExactX2) &&
          std::fabs(y - a->ExactY2) < std::fabs(a->ExactY1 - a->ExactY2)) {
        a->ExactX2 = b->ExactX1 = x;
        a->ExactY2 = b->ExactY1 = y;
        LinkInChain(*a, *b);
        ++removed;
      } else {
        // p stays in the chain but is shortened to run between the midpoints of a and b.
        a->ExactX2 = p->ExactX1 = (a->ExactX1 + a->ExactX2) / 2;
        a->ExactY2 = p->ExactY1 = (a->ExactY1 + a->ExactY2) / 2;
        p->ExactX2 = b->ExactX1 = (b->ExactX1 + b->ExactX2) / 2;
        p->ExactY2 = b->ExactY1 = (b->ExactY1 + b->ExactY2) / 2;
        ComputeExactLineData(*p);
      }
      ComputeExactLineData(*a);
      ComputeExactLineData(*b);
    }
    p = next;
  }
  return removed;
}

bool CheckOffsetRing(CamLine* first) {
  const int row = std::clamp(first->Tool, 1, kCamRows);
  const double m = CamModel.ToolRows[row].Offset;
  Box contour, path;
  const CamLine* l = first;
  do {
    contour.Add(l->X1, l->Y1);
    contour.Add(l->X2, l->Y2);
    l = l->Next;
  } while (l != first);
  l = first;
  do {
    path.Add(l->ExactX1, l->ExactY1);
    path.Add(l->ExactX2, l->ExactY2);
    l = l->ChainNext;
  } while (l != first);
  // With a contour 100 wide and m = 10, the path width must lie between 100 and 240; with m = -10
  // it must lie between 40 and 100. A zero offset skips both box tests.
  if (m > 0) {
    if (!path.Contains(contour)) return false;
    if (path.Width() > 2 * (contour.Width() + 2 * m) || path.Height() > 2 * (contour.Height() + 2 * m)) return false;
  } else if (m < 0) {
    if (!contour.Contains(path)) return false;
    if (path.Width() < 0.5 * (contour.Width() + 2 * m) || path.Height() < 0.5 * (contour.Height() + 2 * m))
      return false;
  }
  // Only a clockwise path passes, whatever the boxes show.
  return ContourIsClockwise(first, 1) == 1;
}

void RestoreRing(CamLine* first) {
  CamLine* l = first;
  do {
    CamLine* next = l->Next;
    // The first line is kept even when it is a dot: the contour hangs on it.
    if (l != first && l->X1 == l->X2 && l->Y1 == l->Y2) {
      UnlinkLine(l);
      delete l;
    }
    l = next;
  } while (l != first);
  l = first;
  do {
    l->ChainNext = l->Next;
    l->ChainPrev = l->Prev;
    // Chain and exact points are rebuilt from the list and integer points, so repairs on the chain
    // are lost.
    l->ExactX1 = l->X1, l->ExactY1 = l->Y1, l->ExactX2 = l->X2, l->ExactY2 = l->Y2;
    ComputeExactLineData(*l);
    ComputeLineData(*l);
    l = l->Next;
  } while (l != first);
}

CamLine* MoveContourStart(CamLine* first, int attempt) {
  RefreshRingData(0, first);
  // The last line's Id divided by attempt + 1 gives the lines to step: Id 40 steps 40 lines at
  // attempt 0, 20 at attempt 1 and 10 at attempt 3.
  const int32_t n = std::max<int32_t>(1, first->Prev->Id / (attempt + 1));
  CamLine* l = first;
  for (int32_t i = 0; i < n; ++i) l = l->Next;
  const int32_t oem = CamParam(P::OEM);
  // For OEM values 5 and 8 the reached line itself becomes the start; otherwise it is split and
  // its second half starts the contour.
  if (oem == 5 || oem == 8) return l;
  CamLine* second = SplitLineAtMidpoint(l);
  return second ? second : l;
}
