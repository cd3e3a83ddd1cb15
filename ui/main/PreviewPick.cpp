/*
 * Supplies the preview's picks with GL state through a replaceable table of three function
 * pointers. By default they read the main panel's matrices, viewport and one depth pixel, making
 * its context current first, and map the global cursor into the panel. SetPreviewPickSource swaps
 * in another table and PreviewPicks returns the one in force. UnprojectToScene turns window
 * coordinates into scene coordinates with gluUnProject.
 */
#include "ui/main/PreviewPick.h"

#include <QCursor>
#include <QOpenGLContext>

#include <GL/gl.h>
#include <GL/glu.h>

#include "preview/PreviewPanel.h"
#include "ui/main/Quorvex.h"

namespace {
// Outside the paint handler the panel's context (and its framebuffer) must be made current.
bool PanelCurrent() {
  TPreviewPanel* panel = Quorvex ? Quorvex->PanelOpenGl : nullptr;
  if (!panel || !panel->context() || !panel->context()->isValid()) return false;
  // makeCurrent is called only when another context is current, so calls made inside the paint
  // handler keep its state.
  if (QOpenGLContext::currentContext() != panel->context()) panel->makeCurrent();
  return true;
}

bool DriverView(PreviewGlView& view) {
  if (!PanelCurrent()) return false;
  glGetDoublev(GL_MODELVIEW_MATRIX, view.ModelView);
  glGetDoublev(GL_PROJECTION_MATRIX, view.Projection);
  glGetIntegerv(GL_VIEWPORT, view.Viewport);
  return true;
}

bool DriverDepth(int x, int y, float& depth) {
  if (!PanelCurrent()) return false;
  glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
  return true;
}

bool DriverPointer(int& x, int& y) {
  TPreviewPanel* panel = Quorvex ? Quorvex->PanelOpenGl : nullptr;
  if (!panel) return false;
  const QPoint p = panel->mapFromGlobal(QCursor::pos());
  x = p.x(), y = p.y();
  return true;
}

const PreviewPickSource kDriver = {DriverView, DriverDepth, DriverPointer};
const PreviewPickSource* current = &kDriver;
}  // namespace

void SetPreviewPickSource(const PreviewPickSource* source) { current = source ? source : &kDriver; }

const PreviewPickSource& PreviewPicks() { return *current; }

bool UnprojectToScene(const PreviewGlView& view, double wx, double wy, double wz, PreviewXYZ& scene) {
  return gluUnProject(wx, wy, wz, view.ModelView, view.Projection, view.Viewport, &scene.X, &scene.Y, &scene.Z) ==
         GL_TRUE;
}
