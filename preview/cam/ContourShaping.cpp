/*
 * Reshapes the closed contours of every CAM row: nearly collinear neighbours are merged, each
 * contour's start is moved to its longest line or to where it first meets another element, the
 * middle line of crossing triples is cut out, and contours, paths and lines are numbered. The
 * whole-model stages walk rows 1 to kCamRows and each row's sentinel-headed contour ring through
 * ForEachContour, which stops once CamCancelled is set and counts one step per contour. Lines sit
 * in two rings, Next/Prev and ChainNext/ChainPrev, and the edits here relink both.
 */
#include "preview/cam/ContourShaping.h"

#include <cmath>

#include "preview/cam/CamGeometry.h"
#include "preview/cam/CamModel.h"
#include "settings/ParamKeys.h"

namespace {

// True only in OEM modes 5 and 8. Only these modes merge collinear lines and start at touch
// points, and in them a contour starts at its longest line instead of that line's midpoint.
bool OemShapesContours() {
  const int32_t oem = CamParam(P::OEM);
  return oem == 5 || oem == 8;
}

template <typename F>
void ForEachContour(F f) {
  for (int n = 1; n <= kCamRows && !CamCancelled; ++n) {
    CamContour* s = CamModel.Rows[n].Contours;
    for (CamContour* c = s->Next; c != s && !CamCancelled; c = c->Next) {
      CountCamStep();
      f(n, *c);
    }
  }
}

void CopyLineMarks(CamLine& to, const CamLine& from) {
  to.Tool = from.Tool;
  to.Id = from.Id;
  to.ChainId = from.ChainId;
  to.Used = from.Used;
  to.Depth = from.Depth;
  to.Parent = from.Parent;
}

void SetExactFromInteger(CamLine& l) {
  l.ExactX1 = l.X1, l.ExactY1 = l.Y1, l.ExactX2 = l.X2, l.ExactY2 = l.Y2;
}

// The first line met by l among the other contours, the paths and the single lines of the row.
bool FindTouch(int row, const CamContour& own, CamLine& l, double& x, double& y) {
  // Both lines get fresh exact data before every test. Only an IntersectLines result of 2 counts
  // as a touch, and the caller then takes x and y as the meeting point.
  auto test = [&](CamLine& other) {
    CountCamStep();
    ComputeExactLineData(l);
    ComputeExactLineData(other);
    return IntersectLines(l, other, x, y) == 2;
  };
  const CamRowLists& lists = CamModel.Rows[row];
  for (CamContour* c = lists.Contours->Next; c != lists.Contours && !CamCancelled; c = c->Next) {
    // The contour itself and any contour without a first line are skipped. Other contours are
    // walked along their chain ring, paths along Next, and single lines one by one.
    if (c == &own || !c->First) continue;
    CamLine* m = c->First;
    do {
      if (test(*m)) return true;
      m = m->ChainNext;
    } while (m != c->First);
  }
  for (CamPath* p = lists.Paths->Next; p != lists.Paths && !CamCancelled; p = p->Next) {
    CamLine* m = p->First;
    do {
      if (test(*m)) return true;
      m = m->Next;
    } while (m != p->First);
  }
  for (CamLine* m = lists.Lines->Next; m != lists.Lines && !CamCancelled; m = m->Next)
    if (test(*m)) return true;
  return false;
}

}  // namespace

void MergeCollinearLines(CamContour& c) {
  RefreshRingData(0, c.First);
  CamLine* p = c.First;
  // The loop stops when p's successor is c.First, so the first line is never deleted and the
  // last-to-first pair is never merged.
  while (p->Next != c.First && !CamCancelled) {
    CountCamStep();
    CamLine* next = p->Next;
    // Directions closer than 0.01 merge: 1.000 and 1.005 become one line, while 1.00 and 1.02 stay
    // two. After a merge p is not advanced, so its new successor is compared with the same line.
    if (std::fabs(p->Direction - next->Direction) >= 0.01) {
      p = next;
      continue;
    }
    // p takes next's integer and exact end, then next is unlinked from both the Next and the
    // ChainNext ring and deleted.
    p->X2 = next->X2, p->Y2 = next->Y2;
    p->ExactX2 = next->ExactX2, p->ExactY2 = next->ExactY2;
    p->Next = next->Next;
    next->Next->Prev = p;
    p->ChainNext = next->ChainNext;
    next->ChainNext->ChainPrev = p;
    delete next;
    ComputeExactLineData(*p);
  }
}

void MergeContoursCollinear() {
  if (CamCancelled || !OemShapesContours()) return;
  ForEachContour([](int, CamContour& c) { MergeCollinearLines(c); });
}

void StartAtLongestLine(CamContour& c) {
  RefreshRingData(0, c.First);
  double longest = 0;
  CamLine* l = c.First;
  do {
    if (l->Length > longest) longest = l->Length;
    l->ChainNext = l->Next;
    l->ChainPrev = l->Prev;
    l = l->Next;
  } while (l != c.First);
  CamLine* split = c.First;
  while (split->Length < longest) split = split->Next;
  if (OemShapesContours()) {
    c.First = split;
    return;
  }
  // In the other modes the longest line is split and the contour starts at its second half, that
  // is at its midpoint. If the split fails, the start stays where it was.
  if (CamLine* second = SplitLineAtMidpoint(split)) c.First = second;
}

CamLine* SplitLineAtMidpoint(CamLine* split) {
  CamLine* half = NewCamLine();
  if (!half) return nullptr;
  // 64-bit arithmetic keeps X2 - X1 in range. Halving truncates toward zero, so X1=0, X2=5 gives
  // 2, while X1=5, X2=0 gives 3.
  const int32_t mx = static_cast<int32_t>(split->X1 + (static_cast<int64_t>(split->X2) - split->X1) / 2);
  const int32_t my = static_cast<int32_t>(split->Y1 + (static_cast<int64_t>(split->Y2) - split->Y1) / 2);
  CopyLineMarks(*half, *split);
  half->X1 = split->X1, half->Y1 = split->Y1, half->X2 = mx, half->Y2 = my;
  LinkLineBeforeInBothRings(half, split);
  split->X1 = mx, split->Y1 = my;
  for (CamLine* h : {half, split}) {
    // The exact coordinates of both halves are reset from the integer ones.
    SetExactFromInteger(*h);
    ComputeExactLineData(*h);
    ComputeLineData(*h);
  }
  return split;
}

void StartContoursAtLongest() {
  if (CamCancelled) return;
  ForEachContour([](int, CamContour& c) { StartAtLongestLine(c); });
}

void StartAtTouchPoint(int row, CamContour& c) {
  CamLine* l = c.First;
  double x = 0, y = 0;
  do {
    if (FindTouch(row, c, *l, x, y)) {
      CamLine* n = NewCamLine();
      if (!n) return;
      CopyLineMarks(*n, *l);
      // n runs from the touch point to l's old exact end, and l is cut at the touch point. n's
      // integer start and end both collapse to l's end point, so only the exact values record the
      // cut.
      n->ExactX1 = x, n->ExactY1 = y, n->ExactX2 = l->ExactX2, n->ExactY2 = l->ExactY2;
      n->X1 = n->X2 = l->X2;
      n->Y1 = n->Y2 = l->Y2;
      LinkLineAfterInBothRings(n, l);
      l->ExactX2 = x, l->ExactY2 = y;
      for (CamLine* h : {l, n}) {
        ComputeExactLineData(*h);
        ComputeLineData(*h);
      }
      // Only the first touching line is used, and the contour now starts at the touch point.
      c.First = n;
      return;
    }
    l = l->Next;
  } while (l != c.First && !CamCancelled);
}

void StartContoursAtTouch() {
  if (CamCancelled || !OemShapesContours()) return;
  ForEachContour([](int row, CamContour& c) { StartAtTouchPoint(row, c); });
}

void CutSmallLoops(CamContour& c) {
  RefreshRingData(0, c.First);
  CamLine* p = c.First;
  // The loop ends when r would be c.First, so a triple never wraps round the ring, and r != p
  // skips a two-line ring. When p and r cross by integer coordinates, p ends at r's start, the
  // middle line is deleted, and p then moves on to r.
  while (p->Next->Next != c.First && !CamCancelled) {
    CountCamStep();
    CamLine* middle = p->Next;
    CamLine* r = middle->Next;
    if (r != p && SegmentsCross({double(p->X1), double(p->Y1)}, {double(p->X2), double(p->Y2)},
                                {double(r->X1), double(r->Y1)}, {double(r->X2), double(r->Y2)})) {
      p->X2 = r->X1, p->Y2 = r->Y1;
      p->ExactX2 = r->ExactX1, p->ExactY2 = r->ExactY1;
      p->Next = p->ChainNext = r;
      r->Prev = r->ChainPrev = p;
      delete middle;
      ComputeExactLineData(*p);
    }
    p = p->Next;
  }
}

void SimplifyContours() {
  if (CamCancelled) return;
  ForEachContour([](int, CamContour& c) { CutSmallLoops(c); });
}

namespace {

void NumberRing(CamLine* first, int32_t CamLine::*field, CamLine* CamLine::*link) {
  int32_t id = 1;
  CamLine* l = first;
  do {
    l->*field = id++;
    l = l->*link;
  } while (l != first);
}

}  // namespace

void NumberContourLines(CamContour& c) {
  NumberRing(c.First, &CamLine::Id, &CamLine::Next);
  NumberRing(c.First, &CamLine::ChainId, &CamLine::ChainNext);
}

void NumberPathLines(CamPath& p) { NumberRing(p.First, &CamLine::Id, &CamLine::Next); }

void NumberCamElements() {
  // Contour ids and path ids each restart at 1 in every row. CamCancelled is tested only once,
  // before the first row.
  if (CamCancelled) return;
  for (int n = 1; n <= kCamRows; ++n) {
    const CamRowLists& row = CamModel.Rows[n];
    int32_t id = 1;
    for (CamContour* c = row.Contours->Next; c != row.Contours; c = c->Next) {
      c->Id = id++;
      NumberContourLines(*c);
    }
    id = 1;
    for (CamPath* p = row.Paths->Next; p != row.Paths; p = p->Next) {
      p->Id = id++;
      NumberPathLines(*p);
    }
  }
}
