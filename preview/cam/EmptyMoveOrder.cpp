/*
 * Orders each row's lines, paths and contours into its order-entry list so that the moves with the
 * tool up stay short. A position shared across rows starts at the origin and moves to the end of
 * each element placed. The next element is the free one with an end nearest that position. With
 * KMEFERTIG set, contours join the same search and the placed entries are then regrouped by
 * nesting; otherwise lines and paths come first, then contours level by level from the deepest
 * depth down to 0. Used and Done mark an element as free (0), placed (1) or grouped (2).
 */
#include "preview/cam/EmptyMoveOrder.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "preview/cam/CamProgress.h"
#include "settings/ParamKeys.h"

namespace {

constexpr double kNoCandidate = 9999999999.9;

double positionX = 0, positionY = 0;
int32_t entriesMade = 0;

double DistanceTo(int32_t x, int32_t y) {
  const double dx = std::fabs(x - positionX), dy = std::fabs(y - positionY);
  return std::sqrt(dx * dx + dy * dy);
}

void MoveTo(int32_t x, int32_t y) { positionX = x, positionY = y; }

struct Nearest {
  // A Nearest holds no element until it receives an offer below this distance.
  double distance = kNoCandidate;
  void* element = nullptr;
  void Offer(double d, void* e) {
    if (d < distance) distance = d, element = e;
  }
};

CamOrderEntry* AppendEntry(int row) {
  CamOrderEntry* e = NewCamOrderEntry();
  if (e) AppendOrderEntry(row, e);
  return e;
}

int32_t& StateOf(CamOrderEntry* e) {
  if (e->Line) return e->Line->Used;
  if (e->Path) return e->Path->Done;
  return e->Contour->Done;
}
int32_t DepthOf(CamOrderEntry* e) { return e->Line ? e->Line->Depth : e->Path ? e->Path->Depth : e->Contour->Depth; }
int32_t ParentOf(CamOrderEntry* e) {
  return e->Line ? e->Line->Parent : e->Path ? e->Path->Parent : e->Contour->Parent;
}

// One pick among the free lines, paths and (with contours) contours: false when none is left.
bool PlaceNearest(int row, bool withContours, bool detach) {
  CamRowLists& lists = CamModel.Rows[row];
  // The five slots are line start, line end, path start, path end and contour start. The nearest
  // slot fixes both the element and the end it is entered from.
  Nearest a[5];
  for (CamLine* l = lists.Lines->Next; l != lists.Lines; l = l->Next) {
    CountCamStep();
    if (l->Used != 0) continue;
    a[0].Offer(DistanceTo(l->X1, l->Y1), l);
    a[1].Offer(DistanceTo(l->X2, l->Y2), l);
  }
  for (CamPath* p = lists.Paths->Next; p != lists.Paths; p = p->Next) {
    CountCamStep();
    if (p->Done != 0) continue;
    a[2].Offer(DistanceTo(p->First->X1, p->First->Y1), p);
    a[3].Offer(DistanceTo(p->First->Prev->X2, p->First->Prev->Y2), p);
  }
  if (withContours)
    for (CamContour* c = lists.Contours->Next; c != lists.Contours; c = c->Next) {
      CountCamStep();
      if (c->Done != 0) continue;
      a[4].Offer(DistanceTo(c->First->X1, c->First->Y1), c);
    }
  int best = -1;
  for (int i = 0; i < 5; ++i)
    if (a[i].element && (best < 0 || a[i].distance < a[best].distance)) best = i;
  if (best < 0) return false;
  CamOrderEntry* e = AppendEntry(row);
  if (!e) return false;
  if (best <= 1) {
    CamLine* l = static_cast<CamLine*>(a[best].element);
    if (detach) UnlinkLine(l);
    // A line entered from its end is reversed to run from there, and the position moves to its far
    // end.
    if (best == 1) ReverseLine(*l);
    l->Used = 1;
    e->Line = l;
    MoveTo(l->X2, l->Y2);
  } else if (best <= 3) {
    CamPath* p = static_cast<CamPath*>(a[best].element);
    if (detach) UnlinkPath(p);
    if (best == 3) ReversePath(*p);
    p->Done = 1;
    e->Path = p;
    MoveTo(p->First->Prev->X2, p->First->Prev->Y2);
  } else {
    CamContour* c = static_cast<CamContour*>(a[best].element);
    c->Done = 1;
    e->Contour = c;
    // After a contour, the position is its first line's start.
    MoveTo(c->First->X1, c->First->Y1);
  }
  return true;
}

// The contours of one level, nearest first; false when the level has none left.
bool PlaceNearestContour(int row, int32_t level) {
  CamRowLists& lists = CamModel.Rows[row];
  Nearest best;
  for (CamContour* c = lists.Contours->Next; c != lists.Contours; c = c->Next) {
    CountCamStep();
    if (c->Done == 0 && c->Depth == level) best.Offer(DistanceTo(c->First->X1, c->First->Y1), c);
  }
  if (!best.element) return false;
  CamOrderEntry* e = AppendEntry(row);
  if (!e) return false;
  auto* c = static_cast<CamContour*>(best.element);
  c->Done = 1;
  e->Contour = c;
  MoveTo(c->First->X1, c->First->Y1);
  return true;
}

void OrderRow(int row, int32_t& deepest) {
  CamRowLists& lists = CamModel.Rows[row];
  for (CamContour* c = lists.Contours->Next; c != lists.Contours; c = c->Next)
    c->Done = 0, deepest = std::max(deepest, c->Depth);
  for (CamPath* p = lists.Paths->Next; p != lists.Paths; p = p->Next) p->Done = 0, deepest = std::max(deepest, p->Depth);
  for (CamLine* l = lists.Lines->Next; l != lists.Lines; l = l->Next) l->Used = 0, deepest = std::max(deepest, l->Depth);
  if (CamParam(P::KMEFERTIG)) {
    while (!CamCancelled && PlaceNearest(row, true, true)) {
    }
    // Grouping repeats from depth 0 and parent key 0 until a pass moves nothing.
    while (!CamCancelled && GroupNestedEntries(row, 0, 0)) {
    }
    return;
  }
  while (!CamCancelled && PlaceNearest(row, false, false)) ShowCamProgress(0, ++entriesMade);
  // Each level is emptied nearest-first before the next lower one: with depths 0 and 1, every
  // depth-1 contour precedes every depth-0 contour.
  int32_t level = deepest;
  while (!CamCancelled) {
    if (PlaceNearestContour(row, level)) {
      ShowCamProgress(0, ++entriesMade);
      continue;
    }
    if (level <= 0) break;
    --level;
  }
  deepest = 0;
}

}  // namespace

void ReverseLine(CamLine& line) {
  std::swap(line.X1, line.X2);
  std::swap(line.Y1, line.Y2);
}

void ReversePath(CamPath& path) {
  CamLine* last = path.First->Prev;
  CamLine* l = path.First;
  do {
    // next is saved first because the swap changes l->Next. The old last line becomes First.
    CamLine* next = l->Next;
    ReverseLine(*l);
    std::swap(l->Next, l->Prev);
    l = next;
  } while (l != path.First);
  path.First = last;
}

bool GroupNestedEntries(int row, int depth, int key) {
  CamOrderEntry* s = CamModel.Rows[row].Orders;
  bool moved = false;
  for (CamOrderEntry* e = s->Next; e != s && !CamCancelled;) {
    CountCamStep();
    if (DepthOf(e) != depth || ParentOf(e) != key || StateOf(e) != 1) {
      e = e->Next;
      continue;
    }
    // The entry goes to the list's front and gets state 2, so it is never moved again. For a
    // contour, the recursion then moves its children (depth + 1, with its Id as parent) ahead of
    // it.
    UnlinkOrderEntry(e);
    e->Next = s->Next;
    e->Prev = s;
    s->Next->Prev = e;
    s->Next = e;
    StateOf(e) = 2;
    moved = true;
    if (e->Contour)
      while (!CamCancelled && GroupNestedEntries(row, depth + 1, e->Contour->Id)) {
      }
    // The walk resumes after e's new place at the front, so it passes again over entries that
    // preceded e; entries already grouped are skipped by their state.
    e = e->Next;
  }
  return moved;
}

void OrderEmptyMoves() {
  if (CamCancelled) return;
  ShowCamProgress(5, 0);
  // The position and the progress count restart for each run.
  positionX = positionY = 0;
  entriesMade = 0;
  int32_t deepest = 0;
  for (int n = 1; n <= kCamRows && !CamCancelled; ++n) OrderRow(n, deepest);
  ShowCamProgress(0, -1);
}
