// The 3D preview's life in the main window: creating and releasing it, its panel, its
// viewport and its refresh timer.
#include <QApplication>
#include <QFrame>
#include <QListView>

#include <cstdlib>

#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "app/ThreadedTimer.h"
#include "components/Image.h"
#include "components/Koordinaten.h"
#include "core/host/Protocol.h"
#include "preview/OpenGl.h"
#include "preview/PreviewPanel.h"
#include "preview/ToolLayerButtons.h"
#include "run/StepFeeder.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"

namespace {
void Front(TImage* image) {
  if (!image) return;
  image->show();
  image->raise();
}

QWidget* ActivePreviewPanel(TQuorvex& w) {
  if (TouchUiActive && FNewQuorvex && FNewQuorvex->pGrafik) return FNewQuorvex->pGrafik;
  return w.PanelOpenGl;
}

void SetDarkOrLight(TOpenGl* gl, bool dark) {
  if (!gl) return;
  if (dark)
    gl->SetClearColor(0, 0.1f, 0.3f, 1);
  else
    gl->SetClearColor(0.9f, 0.9f, 0.9f, 1);
}

// The view back to its plain state, as creating and releasing the preview leave it.
void ResetView(TQuorvex& w) {
  w.ZoomFactor = 1.0;
  w.PanX = w.PanY = 0;
  w.OrbitAngleY = w.OrbitAngleX = 0;
  w.JobRotation = 0;
  w.ZoomUsed = 0;
  w.ZoomStepAllowed = 0;
  w.OrbitMode = w.ZoomMode = w.SetPositionMode = 0;
  w.OrbitDragActive = 0;
}
}  // namespace

void TQuorvex::InitPreview(bool preferGenericRenderer) {
  QWidget* panel = ActivePreviewPanel(*this);
  // Without a GL panel (the offscreen platform) there is no 3D preview; the plot still works.
  if (!Preview && !PanelOpenGl) return;
  // 1, 2
  if (JobLoaded && Panel2) Panel2->show();
  if (Koordinaten) Koordinaten->hide();
  if (!GraphicTimer) {
    GraphicTimer = new TThreadedTimer(qApp);
    GraphicTimer->SetEnabled(false);
    GraphicTimer->SetInterval(100);
    GraphicTimer->SetThreadPriority(tpNormal);
    GraphicTimer->SetOnTimer([this](QObject*) { GraphicTimerTimer(); });
  }
  // 3, 4: Mesa picks its renderer when the process makes its first context, so the setting
  // cannot choose one per window; a later change takes effect at the next start.
  if (!Preview) {
    static bool firstContext = true;
    if (firstContext && preferGenericRenderer) ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    firstContext = false;
    Preview = new TOpenGl();
  }
  ProtocolLine(preferGenericRenderer ? "Preview: generic renderer asked" : "Preview: accelerated renderer asked");
  if (PanelOpenGl && panel && panel != PanelOpenGl->parentWidget() && panel != PanelOpenGl) {
    PanelOpenGl->setParent(panel);
    PanelOpenGl->setGeometry(0, 0, panel->width(), panel->height());
  }
  Preview->CreateContext(PanelOpenGl, preferGenericRenderer);
  // 5, 6, 7
  Preview->SetClearColor(0, 0.1f, 0.3f, 1);
  DarkBackground = 1;
  ViewMode = 0;
  if (PanelOpenGl) Preview->Resize(PanelOpenGl->width(), PanelOpenGl->height());
  if (LineSwitch) Preview->SetLineWidth(3);
  // 8
  PreviewBusy = 1;
  DrawnExtents[kExtentsDown].MaxZ = DrawnExtents[kExtentsDown].MinZ = 10.0;
  ResetView(*this);
  ObliqueView = FrontView = SideView = 0;
  // 9
  if (ParamTable[P::GRID].value == 0) {
    Front(sbGitter);
    GridOn = 1;
  } else {
    GridOn = 0;
  }
  // 10
  MarkerShown = 0;
  ShowHighTools = 1;
  PresetView = 0;
  if (sbDrehenOben) sbDrehenOben->SetHint(QString::fromStdString(GetText(7, 54)));
  // 11: the parameters' values at the first call, their edit values (the buttons' choice)
  // afterwards.
  ParamEntry& back = ParamTable[P::BACKGRND];
  ParamEntry& grid = ParamTable[P::GRID];
  ParamEntry& axis = ParamTable[P::SHOWAXIS];
  if (!PreviewSettingsTaken) {
    PreviewSettingsTaken = 1;
    back.editValue = back.value;
    grid.editValue = grid.value;
    axis.editValue = axis.value;
  }
  DarkBackground = back.editValue != 0;
  GridOn = grid.editValue != 0;
  sbGitterClick();
  AxisMode = axis.editValue;
  sbZAxisClick();
  PreviewBusy = 0;
}

void TQuorvex::ReleasePreview() {
  if (!Preview) return;
  // 1, 2
  PreviewBusy = 1;
  if (Panel4) Panel4->hide();
  if (JobLoaded && Panel2) Panel2->show();
  if (Koordinaten) Koordinaten->hide();
  ViewBoundsCaptured = 0;
  if (GraphicTimer && GraphicTimer->Enabled()) GraphicTimer->SetEnabled(false);
  if (PanelOpenGl) PanelOpenGl->hide();
  // 3
  Preview->DeleteLists();
  Preview->DeleteContext(PanelOpenGl);
  delete Preview;
  Preview = nullptr;
  // 4: the job goes with its preview.
  ViewMode = 0;
  DiscardJob();
  // 5
  ResetView(*this);
  FrontView = SideView = 0;
  ResetToolLayerButtons();
  PanMode = MoveToPointMode = 0;
  PresetView = 0;
  if (sbOrbit) sbOrbit->setEnabled(true);
  if (zoombtn) zoombtn->setEnabled(true);
  // 6: the look chosen with the buttons is saved with the parameters.
  bool changed = false;
  for (int n : {P::BACKGRND, P::GRID, P::SHOWAXIS}) changed |= ParamTable[n].editValue != ParamTable[n].value;
  if (changed) {
    for (int n : {P::BACKGRND, P::GRID, P::SHOWAXIS}) ParamTable[n].value = ParamTable[n].editValue;
    ParamsModified = 1;
  }
  PreviewBusy = 0;
}

void TQuorvex::ShowPreviewPanel() {
  if (!Preview) InitPreview(ParamTable[P::GRAFACC].value != 0);
  if (TouchUiActive) return;
  if (Panel4) Panel4->hide();
  SetDarkOrLight(Preview, DarkBackground);
  if (PanelOpenGl) {
    PanelOpenGl->show();
    PanelOpenGl->raise();
  }
}

void TQuorvex::ResizePreview() {
  QWidget* panel = ActivePreviewPanel(*this);
  if (Preview && panel) Preview->Resize(panel->width(), panel->height());
}

void TQuorvex::FormResize() {
  if (LBNCFile && pLeftJob) {
    LBNCFile->resize(LBNCFile->width(), std::max(0, pLeftJob->height() - LBNCFile->y()));
    const int row = std::max(1, LBNCFile->fontMetrics().height());
    NcVisibleLines = LBNCFile->height() / row - 1;
  }
  ResizePreview();
}

void TQuorvex::PanelOpenGlClick() {
  if (pZuletztGeoeffnet) pZuletztGeoeffnet->hide();
}

void TQuorvex::SpeedButton2Click() { PreviewFrozen = !PreviewFrozen; }

void TQuorvex::GraphicTimerTimer() {
  if (RefreshSkipped()) return;
  // The panel draws in its paint handler; without one (a recorder in place of the driver)
  // the frame is drawn here.
  if (PanelOpenGl && Preview && Preview->Usable() && !Preview->Recording())
    PanelOpenGl->update();
  else
    DrawPreviewFrame();
}

void TQuorvex::RefreshPreview() {
  if (!RefreshSkipped()) DrawPreviewFrame();
}

// The job goes away with its preview; the load roads then show the new one.
void ShowPreviewPanel() {
  if (Quorvex) Quorvex->ShowPreviewPanel();
}
