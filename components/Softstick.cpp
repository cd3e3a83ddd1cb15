#include "components/Softstick.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <algorithm>

#include "app/CursorPosition.h"

TSoftstick::TSoftstick(QWidget* picture, Shape shape, ShowPicture show, SpeedSink speed)
    : QObject(picture), picture_(picture), shape_(shape), show_(std::move(show)), speed_(std::move(speed)) {
  picture_->installEventFilter(this);
}

QPoint TSoftstick::Centre() const { return QPoint(canvas_.width() / 2, canvas_.height() / 2); }

void TSoftstick::Draw(int knobRadius, const QColor& background) {
  radius_ = knobRadius;
  const int w = std::max(picture_->width(), 1), h = std::max(picture_->height(), 1);
  canvas_ = QImage(w, h, QImage::Format_RGB32);
  canvas_.fill(background);
  QPainter p(&canvas_);
  p.setBrush(QColor(192, 192, 192));
  p.setPen(Qt::NoPen);
  if (shape_ == Shape::Pad)
    p.drawEllipse(QRect(0, 0, w, h));
  else if (shape_ == Shape::Upright)
    p.drawRect(QRect(w / 4, 0, 3 * (w / 4) - w / 4, h));
  else
    p.drawRect(QRect(0, h / 4, w, 3 * (h / 4) - h / 4));
  p.setBrush(Qt::NoBrush);
  p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  p.setPen(QPen(Qt::black, 2));
  p.drawLine(w / 2, 0, w / 2, h);
  p.drawLine(0, h / 2, w, h / 2);
  p.setPen(QPen(Qt::black, 1));
  knob_ = QPoint(w / 2, h / 2);
  p.drawEllipse(knob_, radius_, radius_);
  p.end();
  dragging_ = false;
  Show();
}

bool TSoftstick::InZone(QPoint at) const {
  const int w = canvas_.width(), h = canvas_.height();
  const bool inX = at.x() >= w / 4 && at.x() <= 3 * (w / 4);
  const bool inY = at.y() >= h / 4 && at.y() <= 3 * (h / 4);
  switch (shape_) {
    case Shape::Pad: return inX && inY;
    case Shape::Upright: return inY;
    case Shape::Across: return inX;
  }
  return false;
}

bool TSoftstick::Press(Qt::MouseButton button, QPoint at) {
  if (button != Qt::LeftButton || canvas_.isNull() || !Accepts() || !InZone(at)) return false;
  const QPoint centre = picture_->mapToGlobal(Centre());
  SetCursorPos(centre.x(), centre.y());
  dragging_ = true;
  if (OnChange) OnChange(knob_, true);
  return true;
}

void TSoftstick::Move(QPoint at) {
  if (!dragging_ || !Accepts()) return;
  const int w = canvas_.width(), h = canvas_.height();
  int x = at.x(), y = at.y();
  if (shape_ == Shape::Pad) {
    if (LockX && LockX()) x = knob_.x();
    if (LockY && LockY()) y = knob_.y();
  }
  if (shape_ == Shape::Upright) x = w / 2;
  if (shape_ == Shape::Across) y = h / 2;
  MoveKnob(QPoint(std::clamp(x, 0, w), std::clamp(y, 0, h)));
  SendSpeeds(Level ? Level() : 0);
}

void TSoftstick::Release() {
  if (!dragging_ || !Accepts()) return;
  MoveKnob(Centre());
  dragging_ = false;
  SendSpeeds(0);
  if (OnChange) OnChange(knob_, false);
}

void TSoftstick::MoveKnob(QPoint to) {
  const QPoint centre = Centre();
  QPainter p(&canvas_);
  p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::black, 1));
  p.drawEllipse(knob_, radius_, radius_);
  p.drawEllipse(to, radius_, radius_);
  p.setPen(QPen(Qt::black, 8));
  // A stick of no length draws nothing, so the centre needs no line to erase.
  if (knob_ != centre) p.drawLine(centre, knob_);
  if (to != centre) p.drawLine(centre, to);
  p.end();
  knob_ = to;
  Show();
  if (OnChange) OnChange(knob_, dragging_);
}

void TSoftstick::SendSpeeds(int32_t level) {
  if (!speed_) return;
  const QPoint c = Centre();
  const bool resting = !dragging_;
  switch (shape_) {
    case Shape::Pad:
      speed_(1, resting ? 0 : Deflection(knob_.x(), c.x()), level);
      speed_(2, resting ? 0 : -Deflection(knob_.y(), c.y()), level);
      break;
    case Shape::Upright: speed_(3, resting ? 0 : Deflection(knob_.y(), c.y()), level); break;
    case Shape::Across: speed_(4, resting ? 0 : Deflection(knob_.x(), c.x()), level); break;
  }
}

void TSoftstick::Show() {
  if (show_) show_(QPixmap::fromImage(canvas_));
}

bool TSoftstick::eventFilter(QObject* watched, QEvent* event) {
  if (watched == picture_) {
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        Press(e->button(), e->position().toPoint());
        break;
      }
      case QEvent::MouseMove: Move(static_cast<QMouseEvent*>(event)->position().toPoint()); break;
      case QEvent::MouseButtonRelease: Release(); break;
      default: break;
    }
  }
  return QObject::eventFilter(watched, event);
}
