/*
 * Shows a picture either as a fixed pixmap or as one that a painter function makes at the
 * control's size, made again after each resize. Mouse release, enter and leave reach their
 * handlers only while the control is enabled.
 */
#include "components/Image.h"

#include <QMouseEvent>

TImage::TImage(QWidget* owner) : QLabel(owner) {
  setProperty("VclClass", QStringLiteral("TImage"));
  setAlignment(Qt::AlignCenter);
}

void TImage::SetPicture(const QPixmap& picture) {
  // Dropping the painter first stops the next resize from replacing this pixmap.
  painter_ = nullptr;
  setPixmap(picture);
}

void TImage::SetPicturePainter(PicturePainter painter) {
  painter_ = std::move(painter);
  Repaint();
}

bool TImage::HasPicture() const { return !pixmap().isNull(); }
QPixmap TImage::Picture() const { return pixmap(); }

void TImage::SetHint(const QString& hint) {
  setToolTip(hint);
  setStatusTip(hint);
}

void TImage::Click() {
  if (isEnabled() && OnClick) OnClick(this);
}

void TImage::MouseEnter() {
  if (isEnabled() && OnMouseEnter) OnMouseEnter(this);
}

void TImage::MouseLeave() {
  if (isEnabled() && OnMouseLeave) OnMouseLeave(this);
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the control, after dragging off it, is no click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Click();
  QLabel::mouseReleaseEvent(event);
}

void TImage::enterEvent(QEnterEvent* event) {
  MouseEnter();
  QLabel::enterEvent(event);
}

void TImage::leaveEvent(QEvent* event) {
  MouseLeave();
  QLabel::leaveEvent(event);
}

void TImage::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Repaint();
}

void TImage::Repaint() {
  if (painter_ && width() > 0 && height() > 0) setPixmap(painter_(size()));
}
