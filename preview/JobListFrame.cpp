/*
 * Provides the helpers that the preview's display-list builds share, all working on one
 * JobListBuild frame. BeginListBuild must come first: it fills Fields, Gl, the scale factors and
 * the zeros that the other helpers read. It also sets the busy mark and the wait cursor, which
 * only EndListBuild clears. A build then calls SetRepetition for each copy and
 * BeginLayerList/EndLayerList around each layer; for each record it calls CountWalkedRecord,
 * ApplyWorkOffsetRecord and PreviewX/PreviewY, then AddVertex. Every GL call is skipped while Gl
 * is null, so vertex counts and extents are still computed without a preview.
 */
#include "preview/JobListFrame.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>

#include <cmath>
#include <string>

#include "app/LanguageTexts.h"
#include "app/MotionMessageBox.h"
#include "app/ThreadedTimer.h"
#include "app/UnitArithmetic.h"
#include "components/Image.h"
#include "job/JobLoadFlags.h"
#include "job/JobLoadView.h"
#include "job/JobPostPasses.h"
#include "job/JobRecords.h"
#include "job/SurfaceMapCorrection.h"
#include "operations/SurfaceMap.h"
#include "preview/DrawJob.h"
#include "preview/JobLists.h"
#include "preview/OpenGl.h"
#include "preview/PreviewReload.h"
#include "preview/SurfaceMap3D.h"
#include "run/dialogs/PlottenPanel.h"
#include "settings/ParamFiles.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"

namespace {
constexpr int64_t kProgressEvery = 3756;

int64_t Prm(int n) { return ParamTable[n].value; }

// repaint draws at once instead of waiting for the event loop, so the count shows while the build
// runs.
void ShowBuildProgress(const std::string& text) {
  if (FahrMeldung2 && FahrMeldung2->Label1) {
    FahrMeldung2->Label1->setText(QString::fromStdString(text));
    FahrMeldung2->Label1->repaint();
  }
  SetJobStatusPanel(6, text);
  if (Quorvex && Quorvex->StatusBarPanels[6]) Quorvex->StatusBarPanels[6]->repaint();
}

// Each button is a stack of images. When on, the normal image is shown on top and the disabled one
// hidden; when off, the reverse. The highlight image is only enabled or disabled, never shown or
// hidden here.
void SetStack(TImage* normal, TImage* highlight, TImage* disabled, bool on) {
  if (highlight) highlight->setEnabled(on);
  if (normal) normal->setEnabled(on);
  TImage* front = on ? normal : disabled;
  TImage* back = on ? disabled : normal;
  if (back) back->hide();
  if (front) {
    front->show();
    front->raise();
  }
}
}  // namespace

// Uses the main window's fields when it exists, else a function-local static, so a build can run
// without a window.
JobPreviewFields& PreviewFields() {
  static JobPreviewFields own;
  if (Quorvex) return *Quorvex;
  return own;
}

// WFn packs the colour with red in the low byte, green in the next and blue in the third: 0x0000FF
// gives (1, 0, 0). Layers outside 1 to 30 are grey at 192/255.
void LayerColour(int n, float rgb[3]) {
  if (n <= 0 || n > 30) {
    rgb[0] = rgb[1] = rgb[2] = 192.0f / 255.0f;
    return;
  }
  const uint32_t c = uint32_t(ParamTable[P::WF1 + n - 1].value);
  rgb[0] = float(c & 0xFF) / 255.0f;
  rgb[1] = float((c >> 8) & 0xFF) / 255.0f;
  rgb[2] = float((c >> 16) & 0xFF) / 255.0f;
}

// WTn is in micrometres: 1500 gives 1.5 mm.
double LayerDepth(int n) { return n >= 1 && n <= 30 ? ParamTable[P::WT1 + n - 1].value * 0.001 : 0.0; }

void ResetExtentSet(DrawnExtentSet& s) { s = {-1000000, 1000000, -1000000, 1000000, -1000000, 1000000}; }

void TakeExtent(DrawnExtentSet& s, double x, double y, double z) {
  TakeExtentXY(s, x, y);
  s.MaxZ = std::max(s.MaxZ, z);
  s.MinZ = std::min(s.MinZ, z);
}

void TakeExtentXY(DrawnExtentSet& s, double x, double y) {
  s.MaxX = std::max(s.MaxX, x);
  s.MinX = std::min(s.MinX, x);
  s.MaxY = std::max(s.MaxY, y);
  s.MinY = std::min(s.MinY, y);
}

// The slot flags are cleared so that ApplyWorkOffsetRecord marks only slots used in this build.
// The lists are deleted and created anew. CurrentZero starts equal to BaseZero, so the zero-shift
// term in PreviewX/PreviewY is 0 until a work-offset record arrives.
void BeginListBuild(JobListBuild& b) {
  b.Fields = &PreviewFields();
  b.Gl = Quorvex ? Quorvex->Preview : nullptr;
  if (Quorvex) Quorvex->PreviewBusy = 1;
  if (qApp) QApplication::setOverrideCursor(Qt::WaitCursor);
  PreviewRebuilt = 0;
  for (uint8_t& slot : b.Fields->WorkOffsetSlotUsed) slot = 0;
  if (b.Gl) {
    b.Gl->DeleteLists();
    b.Gl->CreateLists();
  }
  b.F = JobUnitsPerMillimetre();
  b.FactorX = JobScale.X / b.F;
  b.FactorY = JobScale.Y / b.F;
  b.BaseZero[0] = Prm(P::UX) * 0.001;
  b.BaseZero[1] = Prm(P::UY) * 0.001;
  b.BaseZero[2] = Prm(P::UZ) * 0.001;
  b.BaseZero[3] = Prm(P::X4U) * 0.001;
  for (int i = 0; i < 4; ++i) b.CurrentZero[i] = b.BaseZero[i];
  b.SurfaceCorrected = SurfaceMapLoaded && SurfaceCorrectionOn;
}

// ComputeDrillExtents first fills set Down with the XY span of all moves, and the radius is sized
// from it. The set is then reset, with each maximum low and each minimum high, so the drawing
// pass's first TakeExtent replaces them.
void PrepareDrillMarks(JobListBuild& b, bool wanted) {
  if (!wanted) return;
  ComputeDrillExtents();
  DrawnExtentSet& a = b.Fields->DrawnExtents[kExtentsDown];
  b.DrillRadius = DrillMarkRadius(a.MinX, a.MaxX, a.MinY, a.MaxY);
  a.MaxX = a.MaxY = -1000000;
  a.MinX = a.MinY = 1000000;
  a.MaxZ = -1000;
  a.MinZ = 1000;
}

// In view mode 0 the offset is only the repetition spacing, and the preview shift moves the job
// reference to the origin. Other modes add the zero point and write it to JobViewOrigin: l = 2
// with NUDIFFX 50000 µm gives 100 mm before conversion to display units.
void SetRepetition(JobListBuild& b, int l, int k) {
  b.L = l;
  b.K = k;
  if (PreviewViewMode == 0) {
    b.OffsetX = LengthToDisplayUnit(l * Prm(P::NUDIFFX) * 0.001);
    b.OffsetY = LengthToDisplayUnit(k * Prm(P::NUDIFFY) * 0.001);
    JobViewOrigin = {0, 0, 0};
    b.Fields->PreviewShift[0] = LengthToDisplayUnit(-JobReferenceDisplay.X) * b.FactorX;
    b.Fields->PreviewShift[1] = LengthToDisplayUnit(-JobReferenceDisplay.Y) * b.FactorY;
  } else {
    b.OffsetX = JobViewOrigin.X = LengthToDisplayUnit((l * Prm(P::NUDIFFX) + Prm(P::UX)) * 0.001);
    b.OffsetY = JobViewOrigin.Y = LengthToDisplayUnit((k * Prm(P::NUDIFFY) + Prm(P::UY)) * 0.001);
    JobViewOrigin.Z = LengthToDisplayUnit(Prm(P::UZ) * 0.001);
  }
  if (b.SurfaceCorrected) RebaseSurfaceMap();
}

// Progress shows once more than kProgressEvery records have passed since the last report, together
// with one heartbeat and a KeepCurrent call on the preview.
void CountWalkedRecord(JobListBuild& b) {
  ++b.Walked;
  if (b.Walked - b.LastProgress <= kProgressEvery) return;
  b.LastProgress = b.Walked;
  ShowBuildProgress(GetText(6, 48) + " " + std::to_string(b.Walked));
  RunJobHeartbeat();
  if (b.Gl) b.Gl->KeepCurrent();
}

// Acts only when USEMULTIPLE0 is set. The record's Tool field carries slot 1 to 6, and each slot
// has four zeros from N1X on: slot 3 reads N1X+8 to N1X+11.
void ApplyWorkOffsetRecord(JobListBuild& b, const JobRecord& r) {
  if (!Prm(P::USEMULTIPLE0)) return;
  const int32_t s = r.Tool;
  if (s < 1 || s > 6) return;
  b.Fields->WorkOffsetSlotUsed[s - 1] = 1;
  const int first = P::N1X + 4 * (s - 1);
  for (int i = 0; i < 4; ++i) b.CurrentZero[i] = ParamTable[first + i].value * 0.001;
}

// The value goes to display units, minus the job reference, then is scaled. The X shift of the
// current work offset and the repetition offset are added.
double PreviewX(const JobListBuild& b, double v) {
  return (LengthToDisplayUnit(v) - JobReferenceDisplay.X) * b.FactorX + (b.CurrentZero[0] - b.BaseZero[0]) + b.OffsetX;
}

double PreviewY(const JobListBuild& b, double v) {
  return (LengthToDisplayUnit(v) - JobReferenceDisplay.Y) * b.FactorY + (b.CurrentZero[1] - b.BaseZero[1]) + b.OffsetY;
}

// Rounds the point's machine position in micrometres. The result is the map's interpolated Z there
// minus SurfaceMapZAtMachine(0), converted to millimetres.
double SurfaceTerm(const JobListBuild& b, double v1, double v2) {
  if (!b.SurfaceCorrected) return 0;
  const double px = std::round(double(b.L * Prm(P::NUDIFFX) + Prm(P::UX)) + (v1 - JobOrigin.X) * JobScale.X / b.F * 1000);
  const double py = std::round(double(b.K * Prm(P::NUDIFFY) + Prm(P::UY)) + (v2 - JobOrigin.Y) * JobScale.Y / b.F * 1000);
  return -SurfaceMapZAtMachine(0) * 0.001 + InterpolateSurfaceMapZ(int32_t(px), int32_t(py)) * 0.001;
}

// LayerShown is written for used and unused layers alike. JobViewOrigin is saved (truncated)
// because SetRepetition overwrites it, and EndLayerList restores it.
bool BeginLayerList(JobListBuild& b, int n, float colour[3]) {
  b.Fields->LayerShown[n] = JobToolsUsed[n];
  if (!JobToolsUsed[n]) return false;
  LayerColour(n, colour);
  b.SavedOriginX = std::trunc(JobViewOrigin.X);
  b.SavedOriginY = std::trunc(JobViewOrigin.Y);
  if (b.Gl) {
    b.Gl->BeginList(n);
    b.Gl->BeginLineStrip();
  }
  return true;
}

// Alpha 0 draws the travel lines without colour, so they stay in the strip but do not show.
void SetTravelColour(JobListBuild& b) {
  const bool shown = b.Fields->ShowEmptyMoves != 0;
  JobToolsUsed[ToolCount + 1] = shown ? 1 : 0;
  if (shown)
    SetGlColour(b, 0.5f, 0.5f, 0.5f, 0.5f);
  else
    SetGlColour(b, 0, 0, 0, 0);
}

bool InToolLayer(const JobRecord& r, int n) { return n == 0 ? (r.Tool == 0 || r.Tool == 99) : r.Tool == n; }

// Only the low byte of TypeWord is the record type; higher bits carry flags such as kJobPenUpBit.
bool IsMoveRecord(const JobRecord& r) {
  const uint32_t type = r.TypeWord & 0xFF;
  return type == JrMove2D || type == JrMove3D;
}

// A zero or negative count still draws one copy.
int RepetitionsX() { return int(std::max<int64_t>(1, Prm(P::NUANZX))); }
int RepetitionsY() { return int(std::max<int64_t>(1, Prm(P::NUANZY))); }

void EndLayerList(JobListBuild& b) {
  JobViewOrigin.X = b.SavedOriginX;
  JobViewOrigin.Y = b.SavedOriginY;
  ShowBuildProgress("");
  DrawZeroMarker();
  if (b.Gl) {
    b.Gl->EndPrimitive();
    b.Gl->EndList();
  }
  ParamReloadFlags[kPreviewReloadFlag] = 0;
}

// Z is negated on the way to GL. The vertex is counted even without Gl, so the timer interval
// still follows the geometry.
void AddVertex(JobListBuild& b, double x, double y, double z) {
  ++b.Vertices;
  if (b.Gl) b.Gl->Vertex(float(x), float(y), float(-z));
}

void SetGlColour(JobListBuild& b, float r, float g, float bl, float a) {
  if (b.Gl) b.Gl->SetColor(r, g, bl, a);
}

// Surface-map lists 40 and 41 hold grids 0 and 1. Buttons are updated only without a PlottenPanel.
// A job whose drawn Z span is exactly 0 to 0 is flat, which turns off the 3D view buttons. The fit
// buttons also need AD above 0. The busy mark and the cursor are restored in every case.
void EndListBuild(JobListBuild& b) {
  if (Quorvex) Quorvex->UpdatePreviewExtents();
  if (SurfaceMapLoaded && b.Gl) {
    for (int grid = 0; grid <= 1; ++grid) {
      b.Gl->BeginList(40 + grid);
      DrawSurfaceMap3D(PreviewViewMode, grid);
      b.Gl->EndList();
    }
  }
  if (!PlottenPanel && Quorvex) {
    TQuorvex& w = *Quorvex;
    const DrawnExtentSet& a = w.DrawnExtents[kExtentsDown];
    const bool flat = a.MinZ == 0 && a.MaxZ == 0;
    w.FlatJob = flat ? 1 : 0;
    SetStack(w.sbDrehenObenNormal, w.sbDrehenOben, w.sbDrehenObenDisabled, !flat);
    SetStack(w.sbOrbitNormal, w.sbOrbit, w.sbOrbitDisabled, !flat);
    SetStack(w.sbZAxisNormal, w.sbZAxis, w.sbZAxisDisabled, !flat);
    const bool fit = !flat && Prm(P::AD) > 0;
    SetStack(w.acenterbtnNormal, w.acenterbtn, w.acenterbtnDisabled, fit);
    SetStack(w.a90btnNormal, w.a90btn, w.a90btnDisabled, fit);
    SetStack(w.a100btnNormal, w.a100btn, w.a100btnDisabled, fit);
    if (fit && w.aundobtnNormal) {
      w.aundobtnNormal->show();
      w.aundobtnNormal->raise();
    }
    if (w.GraphicTimer) {
      w.GraphicTimer->SetEnabled(false);
      w.GraphicTimer->SetInterval(GraphicTimerInterval(b.Vertices));
      w.GraphicTimer->SetEnabled(true);
    }
    PreviewRebuilt = 1;
  }
  if (Quorvex) Quorvex->PreviewBusy = 0;
  if (qApp) QApplication::restoreOverrideCursor();
}

// Returns the interval of the first row whose bound exceeds n: 250000 vertices gives 100 ms, and
// 15000000 or more gives 1000 ms.
int GraphicTimerInterval(int64_t n) {
  struct Row {
    int64_t below;
    int ms;
  };
  static const Row kRows[] = {{50000, 40},     {100000, 80},    {300000, 100},    {2000000, 150}, {4000000, 250},
                              {6000000, 350},  {8000000, 450},  {10000000, 650},  {15000000, 750}};
  for (const Row& r : kRows)
    if (n < r.below) return r.ms;
  return 1000;
}
