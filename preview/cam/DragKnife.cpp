/*
 * Applies the drag-knife correction to every closed contour along its chain ring.
 * DragKnifeCorrection sets each row's knife angle and hands each contour to DragKnifeRing.
 * DragKnifeRing starts after the sharpest corner, merges tiny segments, lengthens lines by the
 * knife offset and walks the corners. A turn beyond the row's knife angle gets a swivel of
 * inserted point lines about the old corner; a smaller turn is blended by moving line ends. Swivel
 * marks the line it leads into as Used, and Blend reads that mark.
 */
#include "preview/cam/DragKnife.h"

#include <algorithm>
#include <cmath>

#include "job/JobLoadFlags.h"
#include "preview/cam/CamGeometry.h"
#include "preview/cam/CamLineEdits.h"
#include "settings/ParamKeys.h"

namespace {

constexpr double kDegree = 0.017453292519943295;
constexpr double kTinyTurn = 0.17453292519943295;   // 10 degrees
constexpr double kSmallTurn = 0.3490658503988659;   // 20 degrees
constexpr double kStepsPerRadian = 5.88235294117647;  // one swivel step per 0.17 rad

// Example: a parameter of 500 in a job of 100 units per millimetre gives an offset of 500 * 100 *
// 0.001 = 50 units.
double KnifeOffset() { return CamParam(P::KMSCHLEPPWEG) * JobUnitsPerMillimetre() * 0.001; }

// An out-of-range tool number is clamped to row 1 or row kCamRows.
double KnifeAngleOf(const CamLine& l) { return CamModel.ToolRows[std::clamp(l.Tool, 1, kCamRows)].KnifeAngle; }

// Clears Used on every line and keeps the line after the largest absolute turn. When no turn is
// above 0, the start stays at first.
CamLine* SharpestCornerStart(CamLine* first) {
  double best = 0;
  CamLine* start = first;
  ForEachChainCorner(first, [&](CamLine& p, CamLine& q, double t) {
    p.Used = 0;
    if (std::fabs(t) > best) best = std::fabs(t), start = &q;
  });
  return start;
}

bool MergesInto(const CamLine& p, const CamLine& q, double d) {
  const double h = d / 2;
  const double t = std::fabs(AngleStep(p.Direction, q.Direction));
  if (t == 0) return true;
  const double shorter = std::min(p.ExactLength, q.ExactLength);
  const double longer = std::max(p.ExactLength, q.ExactLength);
  // Example with d = 1: lengths 0.1 and 0.8 at 15 degrees fail the 10-degree rule but merge by the
  // 20-degree one, since the ratio is 8, 0.1 < 0.5 and 0.8 < 3. A zero-length shorter line counts
  // as an infinite ratio.
  if (t < kTinyTurn && longer < h) return true;
  const double ratio = shorter > 0 ? longer / shorter : HUGE_VAL;
  return t < kSmallTurn && ratio > 5 && shorter < h && longer < 3 * d;
}

void MergeTinySegments(CamLine* s, double d) {
  CamLine* p = s;
  // Ends when q's successor is s, so neither s nor the line just before it is ever absorbed.
  while (p->ChainNext->ChainNext != s && !CamCancelled) {
    CountCamStep();
    CamLine* q = p->ChainNext;
    if (!MergesInto(*p, *q, d)) {
      p = q;
      continue;
    }
    p->ExactX2 = q->ExactX2, p->ExactY2 = q->ExactY2;
    p->ChainNext = q->ChainNext;
    q->ChainNext->ChainPrev = p;
    // q leaves only the chain ring and points to itself there. It is not deleted and stays in the
    // Next ring.
    q->ChainNext = q->ChainPrev = q;
    ComputeExactLineData(*p);
  }
}

void SetStartToEndOf(CamLine& q, const CamLine& p) { q.ExactX1 = p.ExactX2, q.ExactY1 = p.ExactY2; }

// A connector after p from its end to q's start.
void Connect(CamLine& p, const CamLine& q) {
  CamLine* c = InsertPointLine(p);
  if (!c) return;
  c->ExactX2 = q.ExactX1, c->ExactY2 = q.ExactY1;
  ComputeExactLineData(*c);
}

// The holder turns about the old corner from p's direction into q's, in steps of 0.17 rad.
void Swivel(CamLine& p, CamLine& q, double t, double d, double cornerX, double cornerY) {
  // The step count is the absolute turn times 5.88, truncated, with a minimum of 1; a turn of 1
  // rad gives 5 steps. The last point lies at p.Direction + t on the circle of radius d about the
  // old corner, and q starts there. A failed allocation stops early and leaves q unchanged.
  const int n = std::max(1, std::abs(static_cast<int>(t * kStepsPerRadian)));
  CamLine* at = &p;
  for (int k = 1; k <= n; ++k) {
    CamLine* s = InsertPointLine(*at);
    if (!s) return;
    const double a = p.Direction + k * t / n;
    s->ExactX2 = cornerX + d * std::cos(a);
    s->ExactY2 = cornerY + d * std::sin(a);
    ComputeExactLineData(*s);
    at = s;
  }
  SetStartToEndOf(q, *at);
  q.Used = 1;
}

// p's end is drawn back and q's start forward, with a connector between.
void DrawTogether(CamLine& p, CamLine& q, double s, double d) {
  ExtendLineEnd(p, s);
  ShortenLineEnd(p, d);
  ShortenLineStart(q, 2 * s);
  Connect(p, q);
}

// A corner the holder takes without swivelling: the blade's ends are drawn together.
void Blend(CamLine& p, CamLine& q, double t, double d) {
  const double h = d / 2;
  const double s = ScaleRatio(std::fabs(t), KnifeAngleOf(p), d * 0.5);
  const double pLength = p.ExactLength, qLength = q.ExactLength;
  // pLength and qLength are taken before q is extended by d; l is q's length afterwards.
  ExtendLineEnd(q, d);
  const double l = q.ExactLength;
  // A length of exactly d passes neither the < d nor the > d test and falls to the last branch.
  if (pLength < d && qLength < d) {
    SetStartToEndOf(q, p);
  } else if (pLength < d && qLength > d && q.Used) {
    if (l > 2 * d) {
      ShortenLineStart(q, 2 * d);
      Connect(p, q);
    } else {
      SetStartToEndOf(q, p);
    }
  } else if (pLength < d && qLength > d) {
    if (l > d && s > 0) {
      DrawTogether(p, q, s, d);
    } else {
      ShortenLineStart(q, d);
      p.ExactX2 = q.ExactX1, p.ExactY2 = q.ExactY1;
    }
  } else if (pLength > d && qLength > d) {
    if (l >= d && s != 0) {
      DrawTogether(p, q, s, d);
    } else {
      SetStartToEndOf(q, p);
    }
  } else {
    if (p.ExactLength > h) {
      ExtendLineEnd(p, h);
      ShortenLineEnd(p, d);
    }
    SetStartToEndOf(q, p);
  }
}

}  // namespace

CamLine* DragKnifeRing(CamLine* first) {
  const double d = KnifeOffset();
  CamLine* s = SharpestCornerStart(first);
  MergeTinySegments(s, d);
  ExtendLineStart(*s, d);
  // The corner is read after the start is extended and before the end is, so it holds s's end
  // before lengthening.
  double cornerX = s->ExactX2, cornerY = s->ExactY2;
  ExtendLineEnd(*s, d);
  for (CamLine* p = s; p->ChainNext != s && !CamCancelled;) {
    CountCamStep();
    CamLine* q = p->ChainNext;
    const double t = AngleStep(p->Direction, q->Direction);
    if (std::fabs(t) > KnifeAngleOf(*p)) {
      const double oldX = cornerX, oldY = cornerY;
      // The next corner is q's end before q is extended, while the swivel turns about the previous
      // corner.
      cornerX = q->ExactX2, cornerY = q->ExactY2;
      ExtendLineEnd(*q, d);
      ShortenLineStart(*q, d);
      Swivel(*p, *q, t, d, oldX, oldY);
    } else {
      cornerX = q->ExactX2, cornerY = q->ExactY2;
      Blend(*p, *q, t, d);
    }
    p = q;
  }
  CamLine* l = s;
  do {
    ComputeExactLineData(*l);
    l = l->ChainNext;
  } while (l != s);
  return s;
}

void DragKnifeCorrection() {
  for (int n = 1; n <= kCamRows && !CamCancelled; ++n) {
    // Parameter WBD1 + n - 1 gives row n's angle in degrees, converted to radians; for example, 30
    // becomes 0.524.
    CamModel.ToolRows[n].KnifeAngle = CamParam(P::WBD1 + n - 1) * kDegree;
    CamContour* s = CamModel.Rows[n].Contours;
    for (CamContour* c = s->Next; c != s && !CamCancelled; c = c->Next) {
      CountCamStep();
      c->First = DragKnifeRing(c->First);
    }
  }
}
