/*
 * Turns clicks and drags on the coordinate plot into view changes and machine actions.
 * SetViewMouseMode sets at most one of four mode flags, mirrors them to the main window's toolbar
 * and picks a cursor. A press, the moves and the release then call BeginRubberBand,
 * TrackRubberBand and EndRubberBand in that order; the band is drawn with an xor pen, so drawing
 * the old band again erases it. The release zooms or pans PreviewViewBox, moves the zero-point
 * parameters or queues a positioning move, and JobViewCommand changes the same box from the view
 * buttons.
 */
#include "preview/PreviewMouse.h"

#include <QCursor>
#include <QPen>

#include <cmath>

#include "app/ProgramStateStack.h"
#include "components/Image.h"
#include "components/Koordinaten.h"
#include "core/host/ReceiveState.h"
#include "job/JobLoadFlags.h"
#include "operations/PosMove.h"
#include "preview/JobView.h"
#include "preview/PreviewViewState.h"
#include "settings/ParamChangeLog.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/ButtonPictures.h"
#include "ui/main/Quorvex.h"

ViewMouseModeFlags ViewMouseMode = {0, 0, 0, 0};
int32_t RubberBandActive = 0;
PlotPixel RubberBandStart = {0, 0};
PlotPixel RubberBandEnd = {0, 0};

namespace {
// Null while there is no main window; every caller checks for this before drawing.
TKoordinaten* Plot() { return Quorvex ? Quorvex->Koordinaten : nullptr; }

// The program's own cursor table: 1 the precise pick, 3 the move hand.
QCursor ProgramCursor(int n) { return PreviewCursor(n == 1 ? QStringLiteral("C_Precision") : QStringLiteral("C_Move1")); }

void SetFlags(int32_t zoom, int32_t pan, int32_t setPosition, int32_t moveToPoint) {
  ViewMouseMode = {zoom, pan, setPosition, moveToPoint};
  if (!Quorvex) return;
  // The graphic toolbar shows the chosen mode by these.
  Quorvex->ZoomMode = uint8_t(zoom);
  Quorvex->PanMode = uint8_t(pan);
  Quorvex->SetPositionMode = uint8_t(setPosition);
  Quorvex->MoveToPointMode = uint8_t(moveToPoint);
}

void DrawBand(TKoordinaten* plot, const PlotPixel& a, const PlotPixel& b, bool rectangle) {
  const float x1 = float(plot->LogX(a.x)), y1 = float(plot->LogY(a.y));
  const float x2 = float(plot->LogX(b.x)), y2 = float(plot->LogY(b.y));
  if (rectangle)
    plot->Rectangle(x1, y1, x2, y2);
  else
    plot->Line(x1, y1, x2, y2);
}

// Keeps the stored value inside the entry's range: with a maximum of 4000, asking for 5000 stores
// 4000.
void SetParam(int n, int64_t value) {
  ParamEntry& e = ParamTable[n];
  const int64_t clamped = std::max<int64_t>(e.minValue, std::min<int64_t>(e.maxValue, value));
  e.value = int32_t(clamped);
}
}  // namespace

void SetViewMouseMode(int32_t mode) {
  TKoordinaten* plot = Plot();
  switch (mode) {
    case 0:
    case 3:
      SetFlags(0, 0, 0, 0);
      RubberBandActive = 0;
      if (plot) plot->setCursor(Qt::ArrowCursor);
      // Mode 3 clears everything the way mode 0 does, then fits the job into the view; numbers
      // outside 0..5 change nothing.
      if (mode == 3) FitJobView();
      break;
    case 1:
      SetFlags(1, 0, 0, 0);
      if (plot) plot->setCursor(Qt::PointingHandCursor);
      break;
    case 2:
      SetFlags(0, 1, 0, 0);
      if (plot) plot->setCursor(Qt::SizeAllCursor);
      if (Quorvex && Quorvex->Image1) Quorvex->Image1->setCursor(ProgramCursor(3));
      break;
    case 4:
      SetFlags(0, 0, 1, 0);
      if (Quorvex) Quorvex->setCursor(Qt::UpArrowCursor);
      break;
    case 5:
      SetFlags(0, 0, 0, 1);
      if (plot) plot->setCursor(ProgramCursor(1));
      break;
    default:
      break;
  }
}

void BeginRubberBand(int32_t x, int32_t y) {
  // Only zoom and pan draw a band; set-position and move-to-point act at the release alone.
  if (!ViewMouseMode.Zoom && !ViewMouseMode.Pan) return;
  RubberBandActive = 1;
  RubberBandStart = {x, y};
  if (TKoordinaten* plot = Plot()) plot->SetPenMode(PixelCanvas::PenMode::Xor);
  // Marks that no band has been drawn yet, so the first move has nothing to erase.
  RubberBandEnd = {0, 0};
}

void TrackRubberBand(int32_t x, int32_t y) {
  if (!RubberBandActive) return;
  TKoordinaten* plot = Plot();
  const bool zoom = ViewMouseMode.Zoom != 0;
  if (plot && (zoom || ViewMouseMode.Pan)) {
    if (zoom) {
      plot->SetPenMode(PixelCanvas::PenMode::NotXor);
      QPen pen(Qt::black);
      pen.setStyle(Qt::SolidLine);
      pen.setWidth(3);
      plot->SetPen(pen);
      plot->SetBrush(QBrush(Qt::black, Qt::SolidPattern));
    }
    // The previous band is drawn again first, which erases it, and then the band to the pointer is
    // drawn; zoom draws a rectangle, pan a line.
    if (RubberBandEnd.x != 0 || RubberBandEnd.y != 0) DrawBand(plot, RubberBandStart, RubberBandEnd, zoom);
    DrawBand(plot, RubberBandStart, {x, y}, zoom);
    plot->update();
  }
  // Updated even without a plot, so the next move erases the right band.
  RubberBandEnd = {x, y};
}

void EndRubberBand(int32_t x, int32_t y) {
  RubberBandActive = 0;
  TKoordinaten* plot = Plot();
  if (plot) plot->SetPenMode(PixelCanvas::PenMode::Copy);
  PreviewBox& v = PreviewViewBox;
  if (ViewMouseMode.Zoom) {
    PreviewAspect = PlotAspect();
    if (!plot) return;
    const double ax = plot->LogX(RubberBandStart.x), ay = plot->LogY(RubberBandStart.y);
    const double bx = plot->LogX(x), by = plot->LogY(y);
    const double xmin = std::min(ax, bx), xmax = std::max(ax, bx), ymin = std::min(ay, by), ymax = std::max(ay, by);
    // An empty selection would give a zero width or height and a division by zero in the aspect
    // test.
    if (xmax - xmin == 0 || ymax - ymin == 0) return;
    // The box grows to the plot's aspect, anchored at its lower left corner: with aspect 2, a 100
    // by 20 drag keeps the width 100 and gets height 50, and a 20 by 100 drag keeps the height 100
    // and gets width 200.
    if ((xmax - xmin) / (ymax - ymin) > PreviewAspect) {
      v.Left = xmin;
      v.Right = xmax;
      v.Width = xmax - xmin;
      v.Bottom = ymin;
      v.Top = ymin + v.Width / PreviewAspect;
      v.Height = v.Top - v.Bottom;
    } else {
      v.Bottom = ymin;
      v.Top = ymax;
      v.Height = ymax - ymin;
      v.Left = xmin;
      v.Right = xmin + v.Height * PreviewAspect;
      v.Width = v.Right - v.Left;
    }
    SetupJobView(1);
  } else if (ViewMouseMode.Pan) {
    if (!plot) return;
    // Start minus end, so the box moves against the drag and the drawing follows the pointer.
    const double dx = plot->LogX(RubberBandStart.x) - plot->LogX(x);
    const double dy = plot->LogY(RubberBandStart.y) - plot->LogY(y);
    if (dx == 0 && dy == 0) return;
    v.Left += dx;
    v.Right += dx;
    v.Bottom += dy;
    v.Top += dy;
    SetupJobView(1);
  } else if (ViewMouseMode.SetPosition) {
    if (!plot) return;
    // The pick in thousandths, truncated: with UX 0, machine X 50000 and a pick at 20.0, px is
    // 20000 and UX becomes 30000, clamped to the parameter's range.
    const int64_t px = int64_t(plot->LogX(x) * 1000), py = int64_t(plot->LogY(y) * 1000);
    SetParam(P::UX, ParamTable[P::UX].value + int64_t(MachinePosition[0]) - px);
    LogParamChange(P::UX, 0, ParamTable[P::UX].value);
    SetParam(P::UY, ParamTable[P::UY].value + int64_t(MachinePosition[1]) - py);
    LogParamChange(P::UY, 0, ParamTable[P::UY].value);
    ParamsModified = 1;
    FitJobView();
    // Setting the position is a single pick, so the mode ends here.
    SetViewMouseMode(0);
  } else if (ViewMouseMode.MoveToPoint) {
    if (MachineHomed && plot) {
      // Adding 0.5 before the cast rounds positive coordinates to the nearest thousandth.
      PosMoveAnyTarget[0] = int32_t(plot->LogX(x) * 1000 + 0.5);
      PosMoveAnyTarget[1] = int32_t(plot->LogY(y) * 1000 + 0.5);
      PosMoveKind = 7;
      // The move is queued only on a homed machine; the mode ends either way.
      ZustandOp(PUSH, ZsPosMove);
    }
    SetViewMouseMode(0);
    JobRedrawRequest = 1;
  }
}

void JobViewCommand(int32_t command) {
  PreviewBox& v = PreviewViewBox;
  switch (command) {
    case 0:
      // Halves the box around its centre: Left 0 and Width 100 become Left 25, Width 50 and Right
      // 75, so the centre stays at 50.
      v.Width /= 2;
      v.Height /= 2;
      v.Left += v.Width / 2;
      v.Bottom += v.Height / 2;
      v.Right = v.Left + v.Width;
      v.Top = v.Bottom + v.Height;
      SetupJobView(0);
      break;
    case 1:
      FitJobView();
      SetViewMouseMode(0);
      break;
    case 2:
    case 3:
      // Moves the box by half its height: command 2 raises it, command 3 lowers it.
      v.Bottom += (command == 2 ? 1 : -1) * v.Height / 2;
      v.Top = v.Bottom + v.Height;
      SetupJobView(0);
      break;
    case 4:
    case 5:
      // Moves the box by half its width: command 4 moves it towards larger X, command 5 towards
      // smaller X.
      v.Left += (command == 4 ? 1 : -1) * v.Width / 2;
      v.Right = v.Left + v.Width;
      SetupJobView(0);
      break;
    case 6: SetupJobView(0); break;
    case 7: FitJobView(); break;
    default: break;
  }
}
