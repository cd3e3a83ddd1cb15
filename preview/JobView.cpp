/*
 * FitJobView derives the drawing origin, the scale and the view box from the parameter table, the
 * work offset range and the job's bounding box, then hands over to SetupJobView with keepBox 0.
 * SetupJobView reads PreviewViewBox, picks a grid step from its width and sets the plot's ranges,
 * snapping lower ends by keepBox and the view mode, before redrawing the grid. FitJobView must run
 * after the job's bounding box and scale parameters are known, since it overwrites JobViewOrigin,
 * JobScale, PreviewAspect and PreviewViewBox. Both finish by enabling or disabling the CAM
 * commands.
 */
#include "preview/JobView.h"

#include <QAction>

#include <cmath>
#include <cstdint>
#include <string>

#include "app/UnitArithmetic.h"
#include "app/ProgramGlobals.h"
#include "components/Koordinaten.h"
#include "components/SpeedButton.h"
#include "job/JobLoadFlags.h"
#include "job/JobPostPasses.h"
#include "job/JobRecords.h"
#include "preview/PreviewViewState.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"

namespace {
int64_t Prm(int n) { return ParamTable[n].value; }

// Indexes 0/1 are the X ends and 2/3 the Y ends of the range, as FitJobView uses them; the range
// counts as empty when both have zero width.
bool WorkOffsetRangeEmpty() { return WorkOffsetRange[0] == WorkOffsetRange[1] && WorkOffsetRange[2] == WorkOffsetRange[3]; }

// A range set so that the plot takes it whatever its old one: it accepts a new minimum only
// below its maximum and a new maximum only above its minimum.
void SetPlotRange(TKoordinaten* plot, double minX, double maxX, double minY, double maxY) {
  plot->SetMinX(float(minX));
  plot->SetMaxX(float(maxX));
  plot->SetMinX(float(minX));
  plot->SetMaxX(float(maxX));
  plot->SetMinY(float(minY));
  plot->SetMaxY(float(maxY));
  plot->SetMinY(float(minY));
  plot->SetMaxY(float(maxY));
}

// Compares the last three characters case-insensitively, so "part.opt" and "PART.OPT" both match;
// names shorter than three characters never match.
bool NameEndsInOpt(const std::string& name) {
  if (name.size() < 3) return false;
  std::string tail = name.substr(name.size() - 3);
  for (char& c : tail) c = char(std::toupper(static_cast<unsigned char>(c)));
  return tail == "OPT";
}

void SetCamCommands() {
  if (!Quorvex) return;
  // The CAM commands go off for data formats 3, 4 and 6 and for names ending in OPT.
  const bool off = DataFormat == 3 || DataFormat == 4 || DataFormat == 6 || NameEndsInOpt(JobFileName);
  // Turning them on is skipped while a job runs, but turning them off still happens.
  if (!off && Quorvex->JobRunning) return;
  if (Quorvex->CAMbtn) Quorvex->CAMbtn->setEnabled(!off);
  if (Quorvex->N2DCAM1) Quorvex->N2DCAM1->setEnabled(!off);
}
}  // namespace

// Rows run from the largest threshold down, and the first one the width strictly exceeds gives the
// step. For example, a width of 750 passes 1000 and first exceeds 500, giving a step of 100.
// Widths of 0.1 or less, and zero or negative widths, fall through to 0.01.
double GridStepForWidth(double w) {
  struct Row {
    double above, step;
  };
  static const Row kRows[] = {{2000000, 500000}, {1000000, 200000}, {500000, 100000}, {200000, 50000},
                              {100000, 20000},   {50000, 10000},    {20000, 5000},    {10000, 2000},
                              {5000, 1000},      {2000, 500},       {1000, 200},      {500, 100},
                              {200, 50},         {100, 20},         {50, 10},         {25, 5},
                              {10, 2},           {5, 1},            {2, 0.5},         {1, 0.2},
                              {0.5, 0.1},        {0.2, 0.05},       {0.1, 0.02}};
  for (const Row& r : kRows)
    if (w > r.above) return r.step;
  return 0.01;
}

// The cut is an int64 division, so it rounds toward zero on both sides of the origin. For example,
// value 1234 and step 200 give d = 1034, then cut(20) gives 1020; d = -1034 gives -1020. Steps of
// 1 or less keep d with its fraction.
double SnapAxisValue(double value, double step) {
  const double d = value - step;
  auto cut = [d](int64_t multiple) { return double((int64_t(d) / multiple) * multiple); };
  if (step > 300) return cut(50);
  if (step > 100) return cut(20);
  if (step > 30) return cut(10);
  if (step > 10) return cut(5);
  if (step > 1) return std::trunc(d);
  return d;
}

void FitJobView() {
  const bool noOffsets = WorkOffsetRangeEmpty();
  // UX, UY and the S* scale parameters are stored in thousandths, so they are multiplied by 0.001
  // (a value of 1000 becomes 1.0).
  const int64_t ux = Prm(P::UX), uy = Prm(P::UY);
  if (noOffsets) {
    JobViewOrigin.X = LengthToDisplayUnit(ux * 0.001);
    JobViewOrigin.Y = LengthToDisplayUnit(uy * 0.001);
  } else {
    JobViewOrigin.X = LengthToDisplayUnit((ux + WorkOffsetRange[0]) * 0.001);
    JobViewOrigin.Y = LengthToDisplayUnit((uy + WorkOffsetRange[2]) * 0.001);
  }
  JobScale = {Prm(P::SX) * 0.001, Prm(P::SY) * 0.001, Prm(P::SZ) * 0.001};
  PreviewAspect = PlotAspect();
  const double f = JobUnitsPerMillimetre();
  const JobBox& b = JobBoundingBox;
  // The repetition spread adds (count − 1) × spacing. The integer product is divided by 1000
  // before conversion, so NUANZX 3 and NUDIFFX 50000 add 2 × 50000 / 1000 = 100 to the right edge.
  double right = LengthToDisplayUnit(b.MaxX * JobScale.X / f) + double((Prm(P::NUANZX) - 1) * Prm(P::NUDIFFX) / 1000);
  double top = LengthToDisplayUnit(b.MaxY * JobScale.Y / f) + double((Prm(P::NUANZY) - 1) * Prm(P::NUDIFFY) / 1000);
  double left = LengthToDisplayUnit(b.MinX * JobScale.X / f);
  double bottom = LengthToDisplayUnit(b.MinY * JobScale.Y / f);
  if (!noOffsets) {
    right += double((ux + WorkOffsetRange[1]) / 1000);
    top += double((uy + WorkOffsetRange[3]) / 1000);
    left += double((ux + WorkOffsetRange[0]) / 1000);
    bottom += double((uy + WorkOffsetRange[2]) / 1000);
  }
  // Only grows the box so it takes in the given parameter extents; it never shrinks it.
  auto widen = [&](int maxX, int maxY, int minX, int minY) {
    right = std::max(right, double(Prm(maxX) / 1000));
    top = std::max(top, double(Prm(maxY) / 1000));
    left = std::min(left, double(Prm(minX) / 1000));
    bottom = std::min(bottom, double(Prm(minY) / 1000));
  };
  // View modes 0 and 1 widen by different parameter sets; other modes keep the job's own box.
  if (PreviewViewMode == 1) widen(P::ABMX, P::ABMY, P::ABNX, P::ABNY);
  if (PreviewViewMode == 0) widen(P::MX, P::MY, P::NX, P::NY);
  // Keeps the aspect ratio test below from dividing by zero for a job flat in Y.
  if (top == bottom) top = bottom + 0.01;
  PreviewBox& v = PreviewViewBox;
  // A box wider than the plot's aspect keeps its width and derives its height; otherwise it keeps
  // its height. For example, a box 200 × 50 with aspect 2 has ratio 4 > 2, so Width is 200, Height
  // is 100 and Top is Bottom + 100.
  if ((right - left) / (top - bottom) > PreviewAspect) {
    v.Left = left;
    v.Right = right;
    v.Bottom = bottom;
    v.Width = right - left;
    v.Height = v.Width / PreviewAspect;
    v.Top = bottom + v.Height;
  } else {
    v.Bottom = bottom;
    v.Top = top;
    v.Left = left;
    v.Height = top - bottom;
    v.Width = v.Height * PreviewAspect;
    v.Right = left + v.Width;
  }
  SetupJobView(0);
}

void SetupJobView(int keepBox) {
  TKoordinaten* plot = Quorvex ? Quorvex->Koordinaten : nullptr;
  if (plot) {
    // The plot stays hidden while its scale and ranges change and is shown again before the
    // redraw.
    plot->hide();
    const PreviewBox& v = PreviewViewBox;
    const double step = GridStepForWidth(v.Width);
    plot->SetScalX(float(step));
    plot->SetScalY(float(step));
    double minX = v.Left, maxX = v.Right, minY = v.Bottom, maxY = v.Top;
    // keepBox 1 snaps only the lower ends and keeps the upper ends of the box as they stand.
    if (keepBox == 1) {
      minX = SnapAxisValue(v.Left, step);
      minY = SnapAxisValue(v.Bottom, step);
    } else if (PreviewViewMode == 2) {
      const double f = JobUnitsPerMillimetre();
      // Without work offsets, the range is shifted so the job's reference point lands at
      // JobViewOrigin. The upper ends move by the same offset plus 1.
      if (WorkOffsetRangeEmpty()) {
        const double sx = JobReferenceDisplay.X * JobScale.X / f - v.Left;
        const double sy = JobReferenceDisplay.Y * JobScale.Y / f - v.Bottom;
        minX = SnapAxisValue(JobViewOrigin.X - sx, step);
        maxX = v.Right + 1 + JobViewOrigin.X - v.Left - sx;
        minY = SnapAxisValue(JobViewOrigin.Y - sy, step);
        maxY = v.Top + 1 + JobViewOrigin.Y - v.Bottom - sy;
      } else {
        minX = SnapAxisValue(JobViewOrigin.X, step);
        minY = SnapAxisValue(JobViewOrigin.Y, step);
      }
    }
    SetPlotRange(plot, minX, maxX, minY, maxY);
    // Rounds each minimum to a multiple of the step; fmod keeps the sign, so 123 with step 50
    // becomes 100 and -123 becomes -100.
    plot->SetMinX(float(plot->MinX() - std::fmod(plot->MinX(), step)));
    plot->SetMinY(float(plot->MinY() - std::fmod(plot->MinY(), step)));
    // KORVANIT swaps the axis labels only; the ranges stay as set.
    if (Prm(P::KORVANIT)) {
      plot->SetxName("y");
      plot->SetyName("x");
    }
    plot->show();
    // The grid and axes of the new range; the drawings of the job come on top of them.
    plot->ZeichneKoordinaten();
    plot->RestoreStyle(true, true);
    plot->update();
  }
  // Runs even when there is no plot.
  SetCamCommands();
}
