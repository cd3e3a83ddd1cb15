#include "preview/PreviewPanel.h"

#include <QGuiApplication>
#include <QTimer>

#include "job/JobRecords.h"
#include "operations/SurfaceMap.h"
#include "job/JobLoadFlags.h"
#include "preview/DrawJob.h"
#include "preview/JobView.h"
#include "preview/OpenGl.h"
#include "preview/PreviewFields.h"
#include "preview/PreviewViewState.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"

QSurfaceFormat PreviewSurfaceFormat(int depthBits, bool doubleBuffer) {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setRedBufferSize(8);
  format.setGreenBufferSize(8);
  format.setBlueBufferSize(8);
  format.setAlphaBufferSize(8);
  format.setDepthBufferSize(depthBits);
  format.setSwapBehavior(doubleBuffer ? QSurfaceFormat::DoubleBuffer : QSurfaceFormat::SingleBuffer);
  return format;
}

TPreviewPanel::TPreviewPanel(QWidget* parent) : QOpenGLWidget(parent) { setFormat(PreviewSurfaceFormat(16, true)); }

bool TPreviewPanel::PlatformHasGl() { return QGuiApplication::platformName() != QLatin1String("offscreen"); }

void TPreviewPanel::initializeGL() {
  ++contextsMade_;
  if (!Quorvex || !Quorvex->Preview || Quorvex->PanelOpenGl != this) return;
  TOpenGl* gl = Quorvex->Preview;
  gl->CreateContext(this, ParamTable[P::GRAFACC].value != 0);
  gl->SetClearColor(1, 1, 1, 1);
  gl->Resize(width(), height());
  gl->SetLineWidth(1);
  // The lists of an earlier context, or those built before this one existed, are gone.
  if (JobList)
    QTimer::singleShot(0, [] {
      if (Quorvex && Quorvex->Preview && !DrawJobBusy) DrawJob();
    });
}

void TPreviewPanel::resizeGL(int w, int h) {
  if (Quorvex && Quorvex->Preview && Quorvex->PanelOpenGl == this) Quorvex->Preview->Resize(w, h);
}

void TPreviewPanel::paintGL() {
  if (!Quorvex || !Quorvex->Preview || Quorvex->PanelOpenGl != this) return;
  // A build in progress owns the lists (its heartbeat may repaint).
  if (Quorvex->PreviewBusy || DrawJobBusy) return;
  DrawPreviewFrame();
}

void DrawPreviewFrame() {
  TOpenGl* gl = Quorvex ? Quorvex->Preview : nullptr;
  if (!gl) return;
  const JobPreviewFields& fields = PreviewFields();
  const DrawnExtentSet& all = fields.DrawnExtents[kExtentsAll];
  double minX = all.MinX, maxX = all.MaxX, minY = all.MinY, maxY = all.MaxY;
  if (maxX < minX || maxY < minY) minX = minY = 0, maxX = maxY = 100;
  // A square box around the drawing with a margin; the viewport's aspect is taken out below.
  const double cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
  const double half = std::max(maxX - minX, maxY - minY) * 0.55 + 1;
  gl->ClearScene();
  gl->SetOrtho(cx + half, cx - half, cy + half, cy - half, 1000, -1000);
  const double aspect = gl->Aspect() > 0 ? gl->Aspect() : 1;
  const float sx = aspect > 1 ? float(1 / aspect) : 1.0f, sy = aspect > 1 ? 1.0f : float(aspect);
  gl->Translate(float(cx), float(cy), 0);
  gl->Scale(sx, sy, 1);
  gl->Translate(float(-cx), float(-cy), 0);
  const double step = GridStepForWidth(2 * half);
  gl->DrawPoint(0, 0, 0, true, true);
  gl->DrawGrid(0, 0, step, step);
  gl->DrawCrossLines(0, 0, 0, false);
  gl->DrawAxisTicks(0, 0, step, step, 1.0);
  if (SurfaceMapLoaded) {
    if (SurfaceMap.displayKind == 1 || SurfaceMap.displayKind == 2) gl->CallList(40);
    if (SurfaceMap.displayKind == 1 || SurfaceMap.displayKind == 3) gl->CallList(41);
  }
  if (PreviewViewMode != 2) {
    auto mm = [](int n) { return ParamTable[n].value / 1000.0; };
    gl->DrawDashedRect(mm(P::MX), mm(P::NX), mm(P::MY), mm(P::NY));
    gl->DrawThickDashedRect(mm(P::ABMX), mm(P::ABNX), mm(P::ABMY), mm(P::ABNY));
  }
  for (int n = 0; n <= ToolCount && n <= 30; ++n)
    if (fields.LayerShown[n] && (n == 0 || ParamTable[P::WA1 + n - 1].value)) gl->CallList(n);
  gl->SwapBuffers();
}
