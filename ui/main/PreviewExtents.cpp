// The preview's world window: what the orthographic projection shows in each view mode, and
// the grid step that goes with it.
#include <cmath>
#include <cstdlib>

#include "app/ProgramGlobals.h"
#include "preview/OpenGl.h"
#include "preview/SurfaceMap3D.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"

namespace {
// A bound cut to whole millimetres.
int32_t Mm(int n) { return ParamTable[n].value / 1000; }
}  // namespace

// Rebuilds preview list 42 with the pointer rectangle offset by (dx, dy). PreviewBusy is saved,
// held at 1 while the list is built, and then restored, so a caller that already holds it keeps
// it.
void TQuorvex::BuildGridMoveList(double dx, double dy, bool wide) {
  if (!Preview) return;
  const uint8_t busy = PreviewBusy;
  PreviewBusy = 1;
  if (wide) Preview->SetLineWidth(3);
  Preview->BeginList(42);
  DrawPointerRect3D(0, 0, dx, dy);
  Preview->EndList();
  // The width goes back to 1 only when LineSwitch is off, because with LineSwitch on the preview
  // keeps width 3 for all lines.
  if (wide && !LineSwitch) Preview->SetLineWidth(1);
  PreviewBusy = busy;
}

void TQuorvex::UpdatePreviewExtents() {
  // 1: an applied grid move becomes part of the pan.
  if (GridMoveApplied) {
    // GridMoveApplied is set when a grid move ends; it is consumed here once, and the measure
    // points and list 42 go back to zero offset.
    GridMoveApplied = 0;
    // The drag's delta is folded into the pan only in ViewMode 0; other modes just drop it.
    if (ViewMode == 0) {
      PanX += MeasureEnd.X - MeasureStart.X;
      PanY += MeasureEnd.Y - MeasureStart.Y;
    }
    MeasureStart = MeasureEnd = {};
    MeasureStartView = MeasureEndView = {};
    BuildGridMoveList(0, 0, true);
  }
  // 2, 3
  double step = 0;
  if (ViewMode == 1) {
    // Mm truncates each bound from thousandths toward zero, e.g. 1234567 becomes 1234. With mx
    // 500, the window's first value is 500 + 50 = 550.
    const int32_t mx = Mm(P::MX), nx = Mm(P::NX), my = Mm(P::MY), ny = Mm(P::NY);
    AreaWindow = {double(mx + mx / 10), double(nx - nx / 10), double(my + my / 10), double(ny - ny / 10)};
    step = ChooseGridStep(AreaWindow.Right, AreaWindow.Left);
  } else if (ViewMode == 2) {
    const int32_t mx = Mm(P::ABMX), nx = Mm(P::ABNX), my = Mm(P::ABMY), ny = Mm(P::ABNY);
    // The bottom margin is taken from the X minimum too.
    const double t = std::abs(nx) * 0.1;
    // Example: nx -100 and ny -40 give t = 10, so the two bounds become -110 and -50.
    TableWindow = {double(mx + mx / 10), nx - t, double(my + my / 10), ny - t};
    step = ChooseGridStep(TableWindow.Right, TableWindow.Left);
  } else {
    const DrawnExtentSet& b = DrawnExtents[kExtentsDown];
    // Each bound is widened by a thirtieth of itself, e.g. MaxX 300 becomes 310 and MinX -60
    // becomes -62.
    JobWindow = {b.MaxX + b.MaxX / 30, b.MinX - std::fabs(b.MinX) / 30, b.MaxY + b.MaxY / 30,
                 b.MinY - std::fabs(b.MinY) / 30};
    HalfSpan.X = std::fabs(JobWindow.Left - JobWindow.Right) / 2;
    HalfSpan.Y = std::fabs(JobWindow.Bottom - JobWindow.Top) / 2;
    // HalfSpan.Z is never below 1, e.g. MaxZ 0 and MinZ -1 would give 0.5 but yield 1.
    HalfSpan.Z = std::max(1.0, (std::fabs(b.MaxZ) + std::fabs(b.MinZ)) / 2);
    GridOrigin = {(b.MaxX + b.MinX) / 2, (b.MaxY + b.MinY) / 2, (b.MaxZ + b.MinZ) / 2};
    // The grid step follows the axis with the larger absolute extent: X when it exceeds Y,
    // otherwise Y.
    const bool wide = std::max(std::fabs(b.MaxX), std::fabs(b.MinX)) > std::max(std::fabs(b.MaxY), std::fabs(b.MinY));
    step = wide ? ChooseGridStep(JobWindow.Right, JobWindow.Left) : ChooseGridStep(JobWindow.Top, JobWindow.Bottom);
  }
  GridStep = {step, step};
}

// Returns the first step, in list order, that divides the span a - b into 4 to 10 whole parts. For
// example, a span of 300 gives 50 (300/100 is 3, 300/50 is 6), and 73 gives 10. A zero, negative
// or tiny span fits no step and yields 0.
double TQuorvex::ChooseGridStep(double a, double b) const {
  static const double kJobSteps[] = {1000, 500, 200, 250, 100, 50, 40, 30, 20, 10,
                                     5,    2,   1,   0.5, 0.2, 0.1, 0.05, 0.02, 0.01};
  static const double kAreaSteps[] = {1000, 500, 200, 100, 50, 20, 10, 5, 2, 1, 0.5, 0.2, 0.1, 0.05, 0.02, 0.01};
  const double span = a - b;
  auto pick = [span](const double* steps, size_t count) {
    for (size_t i = 0; i < count; ++i) {
      const double n = std::trunc(span / steps[i]);
      if (n >= 4 && n <= 10) return steps[i];
    }
    return 0.0;
  };
  // ViewMode 0 or below uses the job list; modes 1 and 2 use the area list.
  if (ViewMode <= 0) return pick(kJobSteps, std::size(kJobSteps));
  return pick(kAreaSteps, std::size(kAreaSteps));
}

void TQuorvex::ComputeJobCentre() {
  if (!Preview) return;
  const DrawnExtentSet& b = DrawnExtents[kExtentsDown];
  // JobCentre is the midpoint of the drawn extents on each axis; nothing is computed without a
  // preview.
  JobCentre = {(b.MaxX + b.MinX) / 2, (b.MaxY + b.MinY) / 2, (b.MaxZ + b.MinZ) / 2};
}

void TQuorvex::SetAreaCentre(double right, double left, double top, double bottom) {
  if (Preview) AreaCentre = {(right + left) / 2, (top + bottom) / 2};
}
