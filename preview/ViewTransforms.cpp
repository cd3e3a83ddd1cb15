/*
 * Converts between preview coordinates and machine coordinates in millimetres. The zero points UX,
 * UY and UZ are stored in thousandths, and the origin mode NP chooses the X and Y correction: the
 * first copy's minimum, half its extent or the preview shift. View to machine applies the
 * correction only when ViewMode is 0, while machine to view always applies it. Z uses the zero
 * point alone, with a second rule for several work offsets.
 */
#include "preview/ViewTransforms.h"

#include <cmath>

#include "preview/PreviewFields.h"
#include "preview/PreviewViewState.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"

double AppliedWorkOffsetZ = 0;

namespace {
// A stored 12500 gives 12.5 mm.
double Zero(int axis) { return ParamTable[P::UX + axis].value / 1000.0; }
int32_t OriginMode() { return ParamTable[P::NP].value; }

struct AxisRange {
  double min, half;
};
AxisRange Range(bool x) {
  const DrawnExtentSet& c = PreviewFields().DrawnExtents[kExtentsFirstCopy];
  const double lo = x ? c.MinX : c.MinY, hi = x ? c.MaxX : c.MaxY;
  // The half extent adds the magnitudes: lo -10 and hi 30 give 20.
  return {lo, (std::fabs(lo) + std::fabs(hi)) / 2};
}

// Of the job's origin modes, which axis term each uses: 0 none, 1 the minimum, 2 the shift,
// 3 the half extent.
double ViewTerm(bool x, double v) {
  const AxisRange r = Range(x);
  const double u = Zero(x ? 0 : 1);
  const double s = PreviewFields().PreviewShift[x ? 0 : 1];
  switch (OriginMode()) {
    // Mode 0 with v 5, u 12.5 and minimum -10 gives 27.5; modes 2 and above 5 use the zero point
    // alone.
    case 0: return v + u - r.min;
    case 1: return v + u - s;
    case 3: return x ? v + u - r.half : v + u - r.min;
    case 4: return x ? v + u - r.half : v + u;
    case 5: return x ? v + u - r.min : v + u - r.half;
    default: return v + u;
  }
}

double MachineTerm(bool x, double m) {
  const AxisRange r = Range(x);
  const double u = Zero(x ? 0 : 1);
  const double s = PreviewFields().PreviewShift[x ? 0 : 1];
  switch (OriginMode()) {
    case 0: return m - u - r.half;
    case 1: return m - u + s;
    case 3: return x ? m - u + r.half : m - u - r.half;
    case 4: return x ? m - u + r.half : m - u;
    case 5: return x ? m - u - r.half : m - u + r.half;
    default: return m - u;
  }
}

bool SetPositionPickOn() { return Quorvex && Quorvex->SetPositionMode; }
}  // namespace

double ViewToMachineX(double v) { return ViewMode == 0 ? ViewTerm(true, v) : v; }
double ViewToMachineY(double v) { return ViewMode == 0 ? ViewTerm(false, v) : v; }

double ViewToMachineZ(double v) {
  if (OriginMode() == 1 && ParamTable[P::USEMULTIPLE0].value && !SetPositionPickOn())
    return v - 2 * AppliedWorkOffsetZ + Zero(2);
  return v - Zero(2);
}

double MachineToViewX(double m) { return MachineTerm(true, m); }
double MachineToViewY(double m) { return MachineTerm(false, m); }
double MachineToViewZ(double m) { return m - Zero(2); }
