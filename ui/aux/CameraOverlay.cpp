/*
 * Covers the camera view and repaints by copying the view's OverlayCanvas. It takes no focus or
 * mouse input and draws no background of its own, so the video shows through.
 */
#include "ui/aux/CameraOverlay.h"

#include <QPainter>

#include "ui/aux/CameraForm2.h"

TCameraOverlay::TCameraOverlay(TFCameraForm2* view) : QWidget(view), view_(view) {
  setObjectName("OverlayCanvas");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
}

void TCameraOverlay::paintEvent(QPaintEvent*) {
  if (!view_->OverlayCanvas) return;
  QPainter p(this);
  p.drawImage(0, 0, *view_->OverlayCanvas);
}
