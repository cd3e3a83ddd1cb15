/*
 * Applies the tool-radius correction to every closed contour of each row. OffsetContours sets each
 * row's signed radius and integer offset and merges short or collinear lines. OffsetContour then
 * makes up to five attempts. Each attempt orients the contour clockwise, builds the offset ring,
 * joins its lines, removes crossing loops and spikes and checks the result. A failed attempt
 * restores the ring and moves the contour's start. After the fifth failure the contour keeps a
 * self-linked chain and is counted in CamFailedContours. A high CamStepLimit skips the later
 * stages.
 */
#include "preview/cam/ContourOffset.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/host/Protocol.h"
#include "job/JobLoadFlags.h"
#include "preview/cam/CamGeometry.h"
#include "preview/cam/CamProgress.h"
#include "preview/cam/ContourOrientation.h"
#include "preview/cam/ContourShaping.h"
#include "preview/cam/OffsetRing.h"
#include "preview/cam/OffsetRingRepair.h"
#include "settings/ParamKeys.h"

int32_t CamFailedContours = 0;

namespace {

constexpr double kShortTurn = 0.785398163397448;  // 45 degrees
constexpr int kAttempts = 5;
constexpr int kSpikePasses = 4;

void SetRowRadius(int n) {
  CamToolRow& row = CamModel.ToolRows[n];
  const int32_t radius = CamParam(P::KMRADIUS1 + n - 1);
  // Row n reads KMRADIUS and KMINNEN at key offset n-1; a set KMINNEN makes the radius negative.
  row.Radius = CamParam(P::KMINNEN1 + n - 1) ? -double(radius) : double(radius);
}

// s takes over t's end and successors; t is deleted.
void Absorb(CamLine* s, CamLine* t) {
  // t must be s's list successor. The chain links are changed only when t's chain holds more than
  // t itself.
  s->X2 = t->X2, s->Y2 = t->Y2;
  s->ExactX2 = t->ExactX2, s->ExactY2 = t->ExactY2;
  s->Next = t->Next;
  t->Next->Prev = s;
  if (t->ChainNext != t) {
    s->ChainNext = t->ChainNext;
    t->ChainNext->ChainPrev = s;
  }
  delete t;
  ComputeExactLineData(*s);
  ComputeLineData(*s);
}

// The row's Offset holds the effective offset of c while f runs.
template <typename F>
auto WithEffectiveOffset(CamToolRow& row, const CamContour& c, F f) {
  const int32_t saved = row.Offset;
  // An odd Depth flips the sign, so a contour inside one other is offset the other way. Example:
  // Offset 20 at depth 1 gives -20. Restoring afterwards leaves the row's base offset for the next
  // contour.
  if (c.Depth % 2 != 0) row.Offset = -row.Offset;
  auto result = f(row.Offset);
  row.Offset = saved;
  return result;
}

// One attempt on c; true when the path passed its check (or the check is not reached).
bool OffsetAttempt(int n, CamContour& c, int32_t done) {
  CamToolRow& row = CamModel.ToolRows[n];
  SetContourOrientation(1, c.First, 0);
  ShowCamProgress(0, done);
  if (CamStepLimit < 6) {
    ResetExactFromInteger(c.First);
    WithEffectiveOffset(row, c, [&](int32_t m) {
      // The side of the offset is kept: 1 positive, -1 negative, 0 zero. AddApproachMoves picks
      // the corner or side approach from it.
      c.OffsetSign = m >= 1 ? 1 : (m < 0 ? -1 : 0);
      OffsetRing(n, c.First);
      return 0;
    });
  }
  if (CamStepLimit < 5) {
    if (!OffsetRingCollapsed(c.First)) c.First = JoinOffsetLines(c.First);
    NumberContourLines(c);
  }
  if (CamStepLimit < 4) {
    if (!OffsetRingCollapsed(c.First)) c.First = RemoveCrossingLoops(c.First);
    NumberContourLines(c);
    // RemoveSpikes is called at most four times, stopping once it removes nothing. The contour is
    // renumbered after each of the first three calls that removed something, and once more after
    // the loop.
    for (int pass = 1; RemoveSpikes(c.First) > 0 && pass < kSpikePasses; ++pass) NumberContourLines(c);
    NumberContourLines(c);
  }
  if (CamStepLimit >= 3) return true;
  return WithEffectiveOffset(row, c, [&](int32_t) { return CheckOffsetRing(c.First); });
}

void OffsetContour(int n, CamContour& c, int32_t done) {
  for (int k = 0; !CamCancelled;) {
    if (OffsetAttempt(n, c, done)) return;
    // Each failed attempt restores the ring before the next one starts from a different line
    // (MoveContourStart with k+1).
    RestoreRing(c.First);
    c.OffsetSign = 0;
    c.Done = -1;
    c.First = MoveContourStart(c.First, k + 1);
    if (k == kAttempts - 1) {
      // No corrected path: only the uncorrected copy can be written.
      c.First->ChainNext = c.First->ChainPrev = c.First;
      ++CamFailedContours;
      return;
    }
    ++k;
  }
}

}  // namespace

void MergeShortLines(CamLine* first) {
  const int n = std::clamp(first->Tool, 1, kCamRows);
  CamToolRow& row = CamModel.ToolRows[n];
  SetRowRadius(n);
  // The offset is computed here without the +1 term of OffsetContours. h is half its size.
  // Example: radius 2000 at 10 units per mm gives Offset 20 and h 10.
  row.Offset = static_cast<int32_t>(row.Radius * JobUnitsPerMillimetre() * 0.001);
  const double h = std::fabs(row.Offset * 0.5);
  // First pass: neighbours with equal Slope and Intercept are absorbed. The loop stops before
  // reaching first again, so first itself is never absorbed.
  for (CamLine* r = first; r->Next != first && !CamCancelled;) {
    CountCamStep();
    CamLine* t = r->Next;
    if (r->Slope == t->Slope && r->Intercept == t->Intercept) {
      Absorb(r, t);
      if (r->Next == first) break;
      r = r->Next;
    } else {
      r = t;
    }
  }
  CamLine* s = first;
  do {
    CountCamStep();
    CamLine* t = s->Next;
    // Second pass: two lines that are both shorter than h and turn by less than 45 degrees become
    // one. t != first keeps the first line. With h 10, lengths 4 and 6 turning 20 degrees merge;
    // turning 60 degrees they stay apart.
    if (s->Length < h && t->Length < h && t != first && std::fabs(AngleStep(s->Direction, t->Direction)) < kShortTurn) {
      Absorb(s, t);
      if (s == first) s = s->Next;
    } else {
      s = t;
    }
  } while (s != first && !CamCancelled);
}

void OffsetContours() {
  ShowCamProgress(7, 0);
  CamFailedContours = 0;
  int32_t done = 0;
  const double unitsPerMm = JobUnitsPerMillimetre();
  for (int n = 1; n <= kCamRows && !CamCancelled; ++n) {
    CamToolRow& row = CamModel.ToolRows[n];
    SetRowRadius(n);
    // Example: radius 2000 at 10 units per mm gives (20000+1)*0.001, truncated to 20. A row whose
    // offset truncates to 0 is skipped, as is a row without contours.
    row.Offset = static_cast<int32_t>((row.Radius * unitsPerMm + 1) * 0.001);
    CamContour* s = CamModel.Rows[n].Contours;
    if (s->Next == s || row.Offset == 0) continue;
    for (CamContour* c = s->Next; c != s && !CamCancelled; c = c->Next) {
      CountCamStep();
      RefreshRingData(0, c->First);
      RefreshRingData(1, c->First);
      if (CamStepLimit < 7) MergeShortLines(c->First);
      ++done;
      OffsetContour(n, *c, done);
    }
  }
  if (CamFailedContours > 0)
    ProtocolLine(("OffsetContours : " + std::to_string(CamFailedContours) + " contours without correction").c_str());
}
