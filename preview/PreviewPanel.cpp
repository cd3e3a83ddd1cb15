/*
 * Hosts the 3D preview in a Qt OpenGL widget and passes its work to the main window. GL setup,
 * resizing and painting go to the main window's TOpenGl, and the mouse events go to its handlers.
 * Each of these acts only while this panel is the main window's PanelOpenGl. A new context leads
 * to a deferred rebuild of the job's lists.
 */
#include "preview/PreviewPanel.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWheelEvent>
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
#include "app/ProgramGlobals.h"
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

TPreviewPanel::TPreviewPanel(QWidget* parent) : QOpenGLWidget(parent) {
  // 16 depth bits and double buffering, as in the template that PlatformTemplateFormat matches.
  setFormat(PreviewSurfaceFormat(16, true));
  setMouseTracking(true);  // the readout follows the pointer without a button held
}

bool TPreviewPanel::PlatformHasGl() { return QGuiApplication::platformName() != QLatin1String("offscreen"); }

void TPreviewPanel::initializeGL() {
  // Counted before the guard, so contexts made while this is not the main window's panel count as
  // well.
  ++contextsMade_;
  if (!Quorvex || !Quorvex->Preview || Quorvex->PanelOpenGl != this) return;
  TOpenGl* gl = Quorvex->Preview;
  gl->CreateContext(this, ParamTable[P::GRAFACC].value != 0);
  if (Quorvex->DarkBackground)
    gl->SetClearColor(0, 0.1f, 0.3f, 1);
  else
    gl->SetClearColor(0.9f, 0.9f, 0.9f, 1);
  gl->Resize(width(), height());
  gl->SetLineWidth(LineSwitch ? 3 : 1);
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
  Quorvex->DrawPreviewFrame();
}

void TPreviewPanel::mousePressEvent(QMouseEvent* event) {
  if (Quorvex && Quorvex->PanelOpenGl == this)
    Quorvex->PanelOpenGlMouseDown(event->button(), int(event->position().x()), int(event->position().y()));
}

void TPreviewPanel::mouseMoveEvent(QMouseEvent* event) {
  if (Quorvex && Quorvex->PanelOpenGl == this)
    Quorvex->PanelOpenGlMouseMove(event->buttons(), int(event->position().x()), int(event->position().y()));
}

void TPreviewPanel::mouseReleaseEvent(QMouseEvent* event) {
  if (!Quorvex || Quorvex->PanelOpenGl != this) return;
  Quorvex->PanelOpenGlMouseUp(event->button(), int(event->position().x()), int(event->position().y()));
  // The click comes after the release, so its handler sees the release already handled.
  Quorvex->PanelOpenGlClick();
}

void TPreviewPanel::wheelEvent(QWheelEvent* event) {
  // Only the vertical wheel delta is passed on; horizontal scrolling is ignored.
  if (Quorvex && Quorvex->PanelOpenGl == this) Quorvex->FormMouseWheel(event->angleDelta().y());
}

void TPreviewPanel::enterEvent(QEnterEvent*) {
  if (Quorvex && Quorvex->PanelOpenGl == this) Quorvex->PanelOpenGlMouseEnter();
}

void TPreviewPanel::leaveEvent(QEvent*) {
  if (Quorvex && Quorvex->PanelOpenGl == this) Quorvex->PanelOpenGlMouseLeave();
}
