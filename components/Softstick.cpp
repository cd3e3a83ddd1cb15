/*
 * Turns mouse drags on a picture widget into axis speeds. An event filter routes press, move and
 * release to Press, Move and Release, which set the knob and the dragging flag. MoveKnob redraws
 * the knob over the background Draw prepared, hands the picture to the show callback and reports
 * to OnChange, and SendSpeeds sends the speeds. Draw must run first, because until then the canvas
 * is empty and Press refuses.
 */
#include "components/Softstick.h"

#include <QLabel>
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

void TSoftstick::MakeSet(TSoftstick* (&sticks)[3], QWidget* xy, QWidget* z, QWidget* fourth, const Wiring& wiring) {
  const Shape shapes[3] = {Shape::Pad, Shape::Upright, Shape::Across};
  QWidget* const pictures[3] = {xy, z, fourth};
  for (int i = 0; i < 3; ++i) {
    QWidget* picture = pictures[i];
    // Each stick's show callback carries its own picture, so one shared callback can tell the
    // three apart.
    sticks[i] = new TSoftstick(
        picture, shapes[i], [show = wiring.show, picture](const QPixmap& p) { show(picture, p); }, wiring.speed);
    sticks[i]->Level = wiring.level;
    sticks[i]->HoldX = wiring.holdX;
    sticks[i]->HoldY = wiring.holdY;
  }
  sticks[2]->Enabled = wiring.fourthAxis;
}

QPoint TSoftstick::Centre() const { return QPoint(canvas_.width() / 2, canvas_.height() / 2); }

void TSoftstick::Draw(int knobRadius, const QColor& background) {
  radius_ = knobRadius;
  const int w = std::max(picture_->width(), 1), h = std::max(picture_->height(), 1);
  background_ = QImage(w, h, QImage::Format_RGB32);
  background_.fill(background);
  QPainter p(&background_);
  p.setBrush(QColor(192, 192, 192));
  p.setPen(Qt::NoPen);
  // The upright band spans the middle half, so w = 100 gives x 25 to 75; the across band does the
  // same in y.
  if (shape_ == Shape::Pad)
    p.drawEllipse(QRect(0, 0, w, h));
  else if (shape_ == Shape::Upright)
    p.drawRect(QRect(w / 4, 0, 3 * (w / 4) - w / 4, h));
  else
    p.drawRect(QRect(0, h / 4, w, 3 * (h / 4) - h / 4));
  // The cross-hair inverts what lies under it, so it shows on the pad and beside it.
  p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  p.setPen(QPen(Qt::black, 2));
  p.drawLine(w / 2, 0, w / 2, h);
  p.drawLine(0, h / 2, w, h / 2);
  p.end();
  canvas_ = background_;
  knob_ = Centre();
  dragging_ = false;
  Render();
}

bool TSoftstick::InZone(QPoint at) const {
  const int w = canvas_.width(), h = canvas_.height();
  // A drag must start in the middle half, x and y 25 to 75 for a 100 by 100 picture; the upright
  // stick checks only y and the across stick only x.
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
  // The system cursor jumps to the centre, so the drag starts from the knob's rest position.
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
    // A held axis keeps the knob's coordinate, and the single-axis sticks stay on their centre
    // line.
    if (HoldX && HoldX()) x = knob_.x();
    if (HoldY && HoldY()) y = knob_.y();
  }
  if (shape_ == Shape::Upright) x = w / 2;
  if (shape_ == Shape::Across) y = h / 2;
  MoveKnob(QPoint(std::clamp(x, 0, w), std::clamp(y, 0, h)));
  SendSpeeds(Level ? Level() : 0);
}

void TSoftstick::Release() {
  if (!dragging_) return;
  // The flag is cleared before the knob moves, so OnChange reports the drag as ended and
  // SendSpeeds sends zero.
  dragging_ = false;
  MoveKnob(Centre());
  SendSpeeds(0);
}

void TSoftstick::MoveKnob(QPoint to) {
  knob_ = to;
  Render();
  if (OnChange) OnChange(knob_, dragging_);
}

void TSoftstick::Render() {
  // Each frame starts from the background copy, which erases the previous knob and line.
  canvas_ = background_;
  QPainter p(&canvas_);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setBrush(Qt::NoBrush);
  const QPoint centre = Centre();
  if (knob_ != centre) {
    p.setPen(QPen(Qt::black, 8));
    p.drawLine(centre, knob_);
  }
  p.setPen(QPen(Qt::black, 1));
  p.drawEllipse(knob_, radius_, radius_);
  p.end();
  if (show_) show_(QPixmap::fromImage(canvas_));
}

void TSoftstick::SendSpeeds(int32_t level) {
  if (!speed_) return;
  const QPoint c = Centre();
  const bool resting = !dragging_;
  switch (shape_) {
    case Shape::Pad:
      // Pad x goes to axis 1 and negated pad y to axis 2; the upright's y goes to axis 3 and the
      // across's x to axis 4. A resting stick sends 0.
      speed_(1, resting ? 0 : Deflection(knob_.x(), c.x()), level);
      speed_(2, resting ? 0 : -Deflection(knob_.y(), c.y()), level);
      break;
    case Shape::Upright: speed_(3, resting ? 0 : Deflection(knob_.y(), c.y()), level); break;
    case Shape::Across: speed_(4, resting ? 0 : Deflection(knob_.x(), c.x()), level); break;
  }
}

namespace {
void ShowHold(QLabel* label, char letter, bool held) {
  if (!label) return;
  // Setting bit 0x20 gives the lower-case letter and clearing it gives the capital, so a held X
  // shows as a grey x and a free one as a black X.
  const char text[2] = {held ? static_cast<char>(letter | 0x20) : static_cast<char>(letter & ~0x20), 0};
  label->setText(QString::fromLatin1(text));
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, held ? QColor(128, 128, 128) : QColor(0, 0, 0));
  label->setPalette(pal);
}
}  // namespace

void TSoftstick::ToggleHold(int32_t& hold, QLabel* holdLabel, char holdLetter, int32_t& other, QLabel* otherLabel,
                            char otherLetter) {
  hold = hold ? 0 : 1;
  ShowHold(holdLabel, holdLetter, hold != 0);
  // Holding one axis frees the other, so a toggle never leaves both held.
  if (hold && other) {
    other = 0;
    ShowHold(otherLabel, otherLetter, false);
  }
}

void TSoftstick::ReleaseHolds(int32_t& holdX, int32_t& holdY, QLabel* xLabel, QLabel* yLabel) {
  holdX = holdY = 0;
  ShowHold(xLabel, 'X', false);
  ShowHold(yLabel, 'Y', false);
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
  // Events always go on to the picture, whether the stick used them or not.
  return QObject::eventFilter(watched, event);
}
