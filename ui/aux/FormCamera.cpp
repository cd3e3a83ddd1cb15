/*
 * A child widget that paints the last picture handed to it stretched over its whole area, or black
 * without one. A click raises and activates the camera form.
 */
#include "ui/aux/FormCamera.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/aux/CameraForm2.h"

TFormCamera* FormCamera = nullptr;

TFormCamera::TFormCamera(QWidget* owner) : QWidget(owner) {
  setObjectName("FormCamera");
  setFocusPolicy(Qt::NoFocus);
  // Each paint covers every pixel, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  hide();
}

TFormCamera::~TFormCamera() {
  if (FormCamera == this) FormCamera = nullptr;
}

void TFormCamera::SetPicture(QImage picture) {
  picture_ = std::move(picture);
  update();
}

void TFormCamera::ClearPicture() {
  picture_ = QImage();
  update();
}

void TFormCamera::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (picture_.isNull())
    p.fillRect(rect(), Qt::black);
  else
    p.drawImage(rect(), picture_);
}

void TFormCamera::mouseReleaseEvent(QMouseEvent* e) {
  e->accept();
  FormClick();
}

void TFormCamera::FormClick() {
  if (FCameraForm2) {
    FCameraForm2->raise();
    FCameraForm2->activateWindow();
  }
}
