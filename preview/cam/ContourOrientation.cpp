/*
 * Finds and sets the direction of travel of closed contours. A contour's lines form two rings: the
 * list ring on integer points and the chain ring on exact points. RingView lets one walk read
 * either ring through member pointers. ContourIsClockwise sums the signed turns between successive
 * lines of non-zero length. ReverseContour swaps end points pairwise along each ring.
 * OrientContours picks the wanted direction per contour from its row's offset sign, side flag and
 * nesting depth.
 */
#include "preview/cam/ContourOrientation.h"

#include <cmath>
#include <utility>

#include "preview/cam/CamGeometry.h"
#include "settings/ParamKeys.h"

namespace {

// The links and fields of one of the two rings, so that one walk serves both.
struct RingView {
  CamLine* CamLine::*next;
  CamLine* CamLine::*prev;
  bool exact;
};

constexpr RingView kListRing{&CamLine::Next, &CamLine::Prev, false};
constexpr RingView kChainRing{&CamLine::ChainNext, &CamLine::ChainPrev, true};

bool ZeroLength(const CamLine& l, bool exact) {
  return exact ? (l.ExactX1 == l.ExactX2 && l.ExactY1 == l.ExactY2) : (l.X1 == l.X2 && l.Y1 == l.Y2);
}

double DirectionOf(const CamLine& l, bool exact) {
  // A zero-length line gets direction 0; the turn sum skips it.
  if (ZeroLength(l, exact)) return 0;
  return exact ? std::atan2(l.ExactY2 - l.ExactY1, l.ExactX2 - l.ExactX1)
               : std::atan2(double(l.Y2) - l.Y1, double(l.X2) - l.X1);
}

void SwapEnds(CamLine& s, CamLine& r, bool exact) {
  if (&s == &r) {
    if (exact)
      std::swap(s.ExactX1, s.ExactX2), std::swap(s.ExactY1, s.ExactY2);
    else
      std::swap(s.X1, s.X2), std::swap(s.Y1, s.Y2);
    return;
  }
  if (exact) {
    // s and r exchange reversed ends: s (A→B) and r (C→D) become s (D→C) and r (B→A), and their
    // lengths follow.
    std::swap(s.ExactX1, r.ExactX2), std::swap(s.ExactY1, r.ExactY2);
    std::swap(s.ExactX2, r.ExactX1), std::swap(s.ExactY2, r.ExactY1);
    std::swap(s.ExactLength, r.ExactLength);
  } else {
    std::swap(s.X1, r.X2), std::swap(s.Y1, r.Y2);
    std::swap(s.X2, r.X1), std::swap(s.Y2, r.Y1);
    std::swap(s.Length, r.Length);
  }
}

// s walks forward from the first line and r backward from the line before it, each pair
// exchanging its ends, until they meet.
void ReverseRing(CamLine* first, const RingView& ring) {
  CamLine* s = first;
  CamLine* r = first->*ring.prev;
  while (true) {
    SwapEnds(*s, *r, ring.exact);
    // The walk stops when both walkers stand on one line, which is then reversed alone, or when
    // they are neighbours. Example: lines a b c d give pairs (a,d), (b,c); a b c gives (a,c), then
    // b alone.
    if (s == r || s->*ring.next == r) return;
    s = s->*ring.next;
    r = r->*ring.prev;
  }
}

}  // namespace

int ContourIsClockwise(CamLine* first, int mode) {
  const RingView& ring = mode == 0 ? kListRing : kChainRing;
  CamLine* l = first;
  do {
    l->Direction = DirectionOf(*l, ring.exact);
    l = l->*ring.next;
  } while (l != first);
  // previous starts at the last line's direction, so the turn into the first line is counted too.
  double previous = (first->*ring.prev)->Direction;
  double sum = 0;
  l = first;
  do {
    if (!ZeroLength(*l, ring.exact)) {
      sum += AngleStep(previous, l->Direction);
      previous = l->Direction;
    }
    l = l->*ring.next;
  } while (l != first);
  return sum < 0 ? 1 : 0;
}

void ReverseContour(CamLine* first) {
  ReverseRing(first, kListRing);
  ReverseRing(first, kChainRing);
}

void SetContourOrientation(int wanted, CamLine* first, int mode) {
  if (ContourIsClockwise(first, mode) != wanted) ReverseContour(first);
  // Both rings' line data are refreshed whether or not the contour was reversed.
  RefreshRingData(0, first);
  RefreshRingData(1, first);
}

void OrientContours(int flag, int mode) {
  for (int n = 1; n <= kCamRows && !CamCancelled; ++n) {
    CamToolRow& row = CamModel.ToolRows[n];
    // Left comes from KMLINKS for row n, and the corner approach reads it later.
    row.Left = CamParam(P::KMLINKS1 + n - 1) > 0 ? 1 : 0;
    CamContour* s = CamModel.Rows[n].Contours;
    for (CamContour* c = s->Next; c != s && !CamCancelled; c = c->Next) {
      CountCamStep();
      const bool odd = (c->Depth % 2) != 0;
      // Outside cuts run against the side flag, inside cuts with it; a hole is the reverse.
      int wanted = 1;
      // With flag 0 the result depends on whether the offset's sign matches the side flag. When
      // the offset is negative and Left is set, or non-negative and Left is clear, depth 0 gets 0
      // and depth 1 gets 1; otherwise it is the reverse. Example: Offset -20, Left 1, Depth 0
      // gives 0.
      if (!flag) wanted = ((row.Offset < 0) == (row.Left != 0)) ? odd : !odd;
      SetContourOrientation(wanted, c->First, mode);
    }
  }
}
