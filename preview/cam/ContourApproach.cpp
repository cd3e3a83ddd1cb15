#include "preview/cam/ContourApproach.h"

#include <algorithm>
#include <cmath>

#include "job/JobLoadFlags.h"
#include "preview/cam/CamGeometry.h"
#include "preview/cam/CamLineEdits.h"
#include "settings/ParamKeys.h"

namespace {

constexpr double kCornerTurn = 0.5235987755982988;  // 30 degrees

double ApproachDistance() { return CamParam(P::KMANFAHR) * JobUnitsPerMillimetre() * 0.001; }
bool PlasmaInUse() { return CamParam(P::UP) != 0; }

// A zero-length lead line at F's integer start, linked in before `before`.
CamLine* NewLeadLine(const CamLine& f, int32_t idStep, CamLine* before) {
  CamLine* l = NewMarkedLine(f, idStep);
  if (!l) return nullptr;
  l->X1 = l->X2 = f.X1;
  l->Y1 = l->Y2 = f.Y1;
  l->ExactX1 = l->ExactX2 = f.ExactX1;
  l->ExactY1 = l->ExactY2 = f.ExactY1;
  LinkLineBeforeInBothRings(l, before);
  return l;
}

// The point (x, y) moved by e perpendicular to dir, to the side that the correction moved
// side's line to (side's integer points against its exact ones); flip takes the other side.
void ShiftAcross(const CamLine& dir, const CamLine& side, double e, bool flip, double& x, double& y) {
  const double sign = flip ? -1 : 1;
  if (dir.ExactSlope == kCamVerticalSlope) {
    x += sign * (side.X1 <= side.ExactX1 ? e : -e);
    return;
  }
  if (dir.ExactSlope == 0) {
    y += sign * (side.Y1 <= side.ExactY1 ? e : -e);
    return;
  }
  const double a = std::fabs(std::atan(dir.ExactSlope));
  const double sx = std::sin(a) * e, sy = std::cos(a) * e;
  const bool upper = side.Intercept <= side.ExactIntercept;
  const bool right = dir.ExactX2 > dir.ExactX1, down = dir.ExactY2 < dir.ExactY1;
  double dx = 0, dy = 0;
  if (right == down)
    dx = upper ? sx : -sx, dy = upper ? sy : -sy;
  else
    dx = upper ? -sx : sx, dy = upper ? sy : -sy;
  x += sign * dx;
  y += sign * dy;
}

double TurnInto(const CamLine& from, const CamLine& to) { return std::fabs(AngleStep(from.Direction, to.Direction)); }

// Shifts the start of a lead-in (or the end of a lead-out) across itself by e, keeping that
// side when the turn between it and the contour is not larger than before, else the other.
void SlantLead(CamLine& line, const CamLine& side, double e, bool leadIn) {
  const CamLine& other = *(leadIn ? line.ChainNext : line.ChainPrev);
  auto turn = [&] { return leadIn ? TurnInto(line, other) : TurnInto(other, line); };
  double& px = leadIn ? line.ExactX1 : line.ExactX2;
  double& py = leadIn ? line.ExactY1 : line.ExactY2;
  const double t0 = turn();
  const double x0 = px, y0 = py;
  const CamLine before = line;
  ShiftAcross(before, side, e, false, px, py);
  ComputeExactLineData(line);
  const double t1 = turn();
  if (t1 > t0) {
    px = x0, py = y0;
    ShiftAcross(before, side, e, true, px, py);
    ComputeExactLineData(line);
  }
}

}  // namespace

CamLine* AddSideApproach(CamLine* first) {
  const double e = ApproachDistance();
  CamLine& f = *first;
  CamLine* a = NewLeadLine(f, 2, first);
  if (!a) return first;
  CamLine* b = NewLeadLine(f, 1, a);
  if (!b) return first;
  a->ExactX2 = f.ExactX2, a->ExactY2 = f.ExactY2;
  ComputeExactLineData(*a);
  ComputeExactLineData(*b);
  // The side point: e across F, on the side that the correction moved F to.
  double x = a->ExactX1, y = a->ExactY1;
  ShiftAcross(*a, f, e, false, x, y);
  a->ExactX1 = b->ExactX2 = x;
  a->ExactY1 = b->ExactY2 = y;
  a->ExactX2 = f.ExactX1, a->ExactY2 = f.ExactY1;
  ComputeExactLineData(*a);
  ComputeExactLineData(*b);
  SlantLead(*a, f, e, true);
  // The lead-out, too, tries first the side that the correction moved F to.
  SlantLead(*b, f, e, false);
  if (PlasmaInUse()) {
    UnlinkLine(b);
    b->ChainPrev->ChainNext = b->ChainNext;
    b->ChainNext->ChainPrev = b->ChainPrev;
    delete b;
  }
  return a;
}

CamLine* AddCornerApproach(CamLine* first, int side) {
  double best = 0;
  CamLine* corner = nullptr;
  ForEachChainCorner(first, [&](CamLine&, CamLine& q, double t) {
    if ((side == 1 && t > best) || (side != 1 && t < best)) best = t, corner = &q;
  });
  if (!corner || std::fabs(best) <= kCornerTurn) return AddSideApproach(first);
  const double e = ApproachDistance();
  ExtendLineStart(*corner, e);
  if (!PlasmaInUse()) ExtendLineEnd(*corner->ChainPrev, e);
  return corner;
}

void AddApproachMoves() {
  for (int n = 1; n <= kCamRows && !CamCancelled; ++n) {
    CamContour* s = CamModel.Rows[n].Contours;
    for (CamContour* c = s->Next; c != s && !CamCancelled; c = c->Next) {
      CountCamStep();
      if (c->Done == -1) continue;
      const int row = std::clamp(c->First->Tool, 1, kCamRows);
      if (c->OffsetSign > 0)
        c->First = AddCornerApproach(c->First, CamModel.ToolRows[row].Left ? -1 : 1);
      else if (c->OffsetSign < 0)
        c->First = AddSideApproach(c->First);
    }
  }
}
