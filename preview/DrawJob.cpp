/*
 * Draws the job preview on the main window's coordinate plot. DrawJob rebuilds the preview lists
 * for the current data format behind a progress box, then restores the job cursor and the mode
 * state that list building changes, outlines the two parameter areas and fills the job status
 * panels. DrawJobIncrement steps the simulation one record per call through the file-static sim
 * state, which a call with restart set initialises. DrawZeroMarker marks the zero point and, when
 * known, the machine position.
 */
#include "preview/DrawJob.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>

#include <cstdio>
#include <string>

#include "app/LanguageTexts.h"
#include "app/MotionMessageBox.h"
#include "app/BoxImage.h"
#include "app/UnitArithmetic.h"
#include "components/Koordinaten.h"
#include "core/host/ReceiveState.h"
#include "job/JobLoadFlags.h"
#include "job/JobLoadView.h"
#include "job/JobPostPasses.h"
#include "job/JobRecords.h"
#include "preview/JobLists.h"
#include "preview/JobView.h"
#include "preview/MoveButtons.h"
#include "preview/NcLists.h"
#include "preview/PreviewReload.h"
#include "preview/PreviewViewState.h"
#include "preview/ToolLayerButtons.h"
#include "run/FeedPointer.h"
#include "settings/ParamFiles.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"

namespace {
int64_t Prm(int n) { return ParamTable[n].value; }

// Null when there is no main window, so every drawing step below first checks for a plot.
TKoordinaten* Plot() { return Quorvex ? Quorvex->Koordinaten : nullptr; }

struct Simulation {
  double markerRadius = 0;
  double factorX = 0, factorY = 0;
  int32_t lastTool = 0;
  double lastX = 0, lastY = 0;
};
Simulation sim;

// The box goes into the global FahrMeldung2, where CloseProgressBox finds and deletes it.
void OpenProgressBox() {
  FahrMeldung2 = new TFahrMeldung(nullptr);
  FahrMeldung2->setWindowTitle(QString::fromStdString(GetText(5, 4)));
  FahrMeldung2->Label1->setText(QString::fromStdString(GetText(6, 48)));
  if (FahrMeldung2->ImageStop) FahrMeldung2->ImageStop->hide();
  if (FahrMeldung2->ImageStopRot) FahrMeldung2->ImageStopRot->hide();
  if (FahrMeldung2->Label2)
    FahrMeldung2->resize(FahrMeldung2->width(), FahrMeldung2->Label2->geometry().bottom() + 1);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    FahrMeldung2->move(area.center() - QPoint(FahrMeldung2->width() / 2, FahrMeldung2->height() / 2));
  }
  FahrMeldung2->show();
  FahrMeldung2->repaint();
}

void CloseProgressBox() {
  // The global is cleared before the box is deleted, so nothing reaches a deleted box through it;
  // calling this without an open box does nothing.
  TFahrMeldung* box = FahrMeldung2;
  FahrMeldung2 = nullptr;
  if (!box) return;
  box->close();
  delete box;
}

// A closed outline through the four corners (parameters in micrometres, whole millimetres).
void PlotFrame(TKoordinaten* plot, int minX, int minY, int maxX, int maxY, const QColor& colour, int width,
               Qt::PenStyle style) {
  QPen pen(colour);
  pen.setWidth(width);
  pen.setStyle(style);
  plot->SetPen(pen);
  // The integer division happens before the float conversion, so 12345 µm becomes 12.0 and -1500
  // becomes -1, truncating toward zero.
  const float x1 = float(Prm(minX) / 1000), y1 = float(Prm(minY) / 1000);
  const float x2 = float(Prm(maxX) / 1000), y2 = float(Prm(maxY) / 1000);
  plot->MoveTo(x1, y1);
  plot->LineTo(x1, y2);
  plot->LineTo(x2, y2);
  plot->LineTo(x2, y1);
  plot->LineTo(x1, y1);
}

void SetPenColour(TKoordinaten* plot, const QColor& c, int width = 1) {
  QPen pen(c);
  pen.setWidth(width);
  plot->SetPen(pen);
}

void SetBrushColour(TKoordinaten* plot, const QColor& c) { plot->SetBrush(QBrush(c)); }
}  // namespace

void DrawJob() {
  // The busy flag stays set for the whole rebuild and redraw and is cleared only at the end.
  DrawJobBusy = 1;
  // List building moves the feed cursor and the mode and call state, so they are saved here and
  // restored after it.
  JobRecord* const savedCursor = FeedPointer;
  const uint8_t savedAbsolute = JobAbsoluteMode;
  const int32_t savedAxisModes = JobAxisModes;
  const JobCallStackType savedStack = JobCallStack;
  const int32_t savedSubprogram = CurrentSubprogram;
  UpdateMoveButtons();
  ParamReloadFlags[kPreviewReloadFlag] = 0;
  // The progress box is only shown when an application object exists; CloseProgressBox copes with
  // none having been opened.
  if (qApp) OpenProgressBox();
  if (DataFormat == 3 || DataFormat == 6)
    BuildNcLists();
  else if (DataFormat == 4)
    BuildMultiCamLists();
  else
    BuildJobLists();
  CloseProgressBox();
  FeedPointer = savedCursor;
  JobAbsoluteMode = savedAbsolute;
  JobAxisModes = savedAxisModes;
  JobCallStack = savedStack;
  CurrentSubprogram = savedSubprogram;
  TKoordinaten* plot = Plot();
  if (plot && PreviewViewMode != 2) {
    // The outer area is drawn as a wide light-grey solid line, and the inner one as a thin dashed
    // darker line over it.
    PlotFrame(plot, P::ABNX, P::ABNY, P::ABMX, P::ABMY, QColor(200, 200, 200), 4, Qt::SolidLine);
    PlotFrame(plot, P::NX, P::NY, P::MX, P::MY, QColor(144, 144, 144), 1, Qt::DashLine);
    // The plot's pen is set back to solid with width 1, so the dashed style does not carry over to
    // later drawing.
    QPen pen = plot->Pen();
    pen.setStyle(Qt::SolidLine);
    pen.setWidth(1);
    plot->SetPen(pen);
    plot->update();
  }
  char text[32];
  // For example, NUANZX 3 and NUANZY 2 give "3:2".
  std::snprintf(text, sizeof text, "%d:%d", int(Prm(P::NUANZX)), int(Prm(P::NUANZY)));
  SetJobStatusPanel(5, text);
  // T takes precedence over R when both parameters are set.
  SetJobStatusPanel(3, Prm(P::SCHNENA) ? "T" : (Prm(P::RAENA) ? "R" : ""));
  std::snprintf(text, sizeof text, "%d", int(Prm(P::NCDREHEN)));
  SetJobStatusPanel(4, text);
  if (Quorvex && Quorvex->StatusBar) Quorvex->StatusBar->repaint();
  DrawJobBusy = 0;
}

int32_t DrawJobIncrement(int32_t restart) {
  // Returns 0 when there is nothing more to step: no list at all, or the cursor has passed the
  // last record.
  if (!JobList) return 0;
  TKoordinaten* plot = Plot();
  const double f = JobUnitsPerMillimetre();
  if (restart) {
    // The marker radius is 0.5% of the plot's X span, so a span of 400 gives 2.
    sim.markerRadius = plot ? (plot->MaxX() - plot->MinX()) * 0.005 : 0;
    sim.factorX = JobScale.X / f;
    sim.factorY = JobScale.Y / f;
    FeedPointer = JobList;
    UpdateToolLayerButtons();
    SetupJobView(0);
    // Resetting the last tool to 0 means the first record with a non-zero tool sets the pen
    // colour.
    sim.lastTool = 0;
    sim.lastX = sim.lastY = 0;
  }
  JobRecord* r = FeedPointer;
  if (!r) return 0;
  FeedPointer = r->Next;
  const uint32_t type = r->TypeWord & 0xFF;
  // Records that are not 2D or 3D moves are consumed without drawing but still return 1, so the
  // caller keeps stepping.
  if (type != JrMove2D && type != JrMove3D) return 1;
  const double x = (LengthToDisplayUnit(r->V1) - JobReferenceDisplay.X) * sim.factorX + JobViewOrigin.X;
  const double y = (LengthToDisplayUnit(r->V2) - JobReferenceDisplay.Y) * sim.factorY + JobViewOrigin.Y;
  if (plot) {
    if (r->Tool != sim.lastTool) {
      QColor c(Qt::white);
      // Tools 0 and 99 are drawn grey. Tools 1..30 with their WA parameter set use the colour in
      // WF packed as 0xBBGGRR, so 0x0000FF gives red. Any other tool is white.
      if (r->Tool == 0 || r->Tool == 99) {
        c = QColor(192, 192, 192);
      } else if (r->Tool >= 1 && r->Tool <= 30 && ParamTable[P::WA1 + r->Tool - 1].value) {
        const uint32_t w = uint32_t(ParamTable[P::WF1 + r->Tool - 1].value);
        c = QColor(int(w & 0xFF), int((w >> 8) & 0xFF), int((w >> 16) & 0xFF));
      }
      QPen pen = plot->Pen();
      pen.setColor(c);
      plot->SetPen(pen);
    }
    // A white pen is treated as a non-drawing tool: its moves only reposition and draw no marker.
    const bool white = plot->Pen().color() == QColor(Qt::white);
    const float r2 = float(sim.markerRadius);
    if (r->TypeWord & kJobPenUpBit) {
      plot->MoveTo(float(x), float(y));
      // At a pen-up point a marker is drawn only when DJ is set, the position changed and the tool
      // is not white.
      if (Prm(P::DJ) && (x != sim.lastX || y != sim.lastY) && !white) plot->Circle(float(x), float(y), r2);
    } else if (DataFormat == 1 || DataFormat == 2) {
      // In data formats 1 and 2, every pen-down point is drawn as a circle instead of a line.
      plot->Circle(float(x), float(y), r2);
    } else if (white) {
      plot->MoveTo(float(x), float(y));
    } else {
      plot->LineTo(float(x), float(y));
    }
    plot->update();
  }
  // The tool and position are updated even without a plot, so the colour and marker decisions stay
  // consistent when a plot appears.
  sim.lastTool = r->Tool;
  sim.lastX = x;
  sim.lastY = y;
  return 1;
}

void DrawZeroMarker() {
  TKoordinaten* plot = Plot();
  if (!plot) return;
  const double r = (plot->MaxX() - plot->MinX()) * 0.005;
  // UX and UY are in micrometres and are scaled to the plot's millimetres.
  const float x = float(Prm(P::UX) * 0.001), y = float(Prm(P::UY) * 0.001);
  SetBrushColour(plot, Qt::black);
  // A black disc of 1.5 r under a white disc of r leaves a black ring, which the crosshair of
  // length 4 r then crosses.
  plot->Circle(x, y, float(1.5 * r));
  SetBrushColour(plot, Qt::white);
  plot->Circle(x, y, float(r));
  SetPenColour(plot, Qt::black, 2);
  plot->Line(float(x - 2 * r), y, float(x + 2 * r), y);
  plot->Line(x, float(y - 2 * r), x, float(y + 2 * r));
  // The machine position is drawn only when the machine is homed and JobStreamed is 0.
  if (MachineHomed && JobStreamed == 0) {
    SetPenColour(plot, Qt::black, 1);
    SetBrushColour(plot, Qt::red);
    plot->Circle(float(MachinePosition[0] * 0.001), float(MachinePosition[1] * 0.001), float(r));
  }
  // The plot is left with a white pen and brush for whatever draws next.
  SetPenColour(plot, Qt::white, 1);
  SetBrushColour(plot, Qt::white);
}
