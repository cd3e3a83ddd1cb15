// The softstick page: dragging the pad's knob or a slider's knob sets a jog speed by its
// deflection from the centre. The knob is drawn inverting, so drawing it twice restores the
// picture underneath.
#include <QCursor>
#include <QPainter>
#include <QPixmap>

#include "components/Image.h"
#include "core/host/ReceiveState.h"
#include "manual/LeftManuell.h"
#include "operations/ConnectionFacts.h"
#include "ui/main/Quorvex.h"

namespace {
enum class Pad { XY, Z, Fourth };

// Does nothing when the side panel object is missing.
void Speed(int32_t axis, int32_t value, int32_t level) {
  if (LeftManuellClass) LeftManuellClass->SetSoftstickSpeed(axis, value, level);
}

// Draws with the inverting pen on the picture of the pad.
class Knob {
 public:
  // A pad without a picture gets a white one of its size, at least 1×1 pixel. The inverting raster
  // operation means that drawing the same shape twice erases it.
  Knob(TImage* pad, int radius) : pad_(pad), picture_(pad->Picture()), radius_(radius) {
    if (picture_.isNull()) {
      picture_ = QPixmap(pad->size().expandedTo(QSize(1, 1)));
      picture_.fill(Qt::white);
    }
    painter_.begin(&picture_);
    painter_.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    painter_.setBrush(Qt::NoBrush);
    Pen(1);
  }
  // The picture goes back to the pad only here, so each drag step keeps its Knob in a block that
  // ends before the new knob position is stored.
  ~Knob() {
    painter_.end();
    pad_->SetPicture(picture_);
  }
  void Pen(int width) { painter_.setPen(QPen(Qt::black, width)); }
  void Circle(QPoint at) { painter_.drawEllipse(at, radius_, radius_); }
  void Line(QPoint from, QPoint to) { painter_.drawLine(from, to); }

 private:
  TImage* pad_;
  QPixmap picture_;
  int radius_;
  QPainter painter_;
};
}  // namespace

// Only the middle half counts: with a width of 200, x must be 50 to 150. The XY pad moves the
// cursor to its centre, so a drag starts at zero deflection.
void TQuorvex::SoftstickMouseDown(TImage* pad, Qt::MouseButton button, QPoint at) {
  if (!pad || button != Qt::LeftButton) return;
  const int w = pad->width(), h = pad->height();
  const bool inX = at.x() >= w / 4 && at.x() <= 3 * (w / 4);
  const bool inY = at.y() >= h / 4 && at.y() <= 3 * (h / 4);
  if (pad == Image2 && inX && inY) {
    QCursor::setPos(pad->mapToGlobal(QPoint(w / 2, h / 2)));
    SoftstickDragXY = 1;
  } else if (pad == Image3 && inY) {
    SoftstickDragZ = 1;
  } else if (pad == Image4 && FourthAxisOn && inX) {
    SoftstickDrag4 = 1;
  }
}

void TQuorvex::SoftstickMouseMove(TImage* pad, QPoint at) {
  if (!pad) return;
  const int w = pad->width(), h = pad->height();
  const QPoint centre(w / 2, h / 2);
  // A locked axis keeps the knob's previous coordinate. The old knob and its line are drawn again
  // to erase them, then the new ones are drawn.
  if (pad == Image2 && SoftstickDragXY) {
    int x = SoftstickLockX ? SoftstickKnob.x() : at.x();
    int y = SoftstickLockY ? SoftstickKnob.y() : at.y();
    x = std::clamp(x, 0, w), y = std::clamp(y, 0, h);
    const QPoint now(x, y);
    {
      Knob k(pad, SoftstickKnobRadius);
      k.Circle(SoftstickKnob), k.Circle(now);
      k.Pen(8);
      k.Line(centre, SoftstickKnob), k.Line(centre, now);
      k.Pen(1);
    }
    SoftstickKnob = now;
    // Deflection is scaled to ±1000 at the pad's edge. With a width of 200 and x at 150, the
    // result is (150 - 100) * 1000 / 100 = 500. Y is flipped so that upward is positive, and
    // max(1, …) keeps tiny pads from dividing by zero.
    Speed(1, (x - w / 2) * 1000 / std::max(1, w / 2), SoftstickLevel);
    Speed(2, (h / 2 - y) * 1000 / std::max(1, h / 2), SoftstickLevel);
  } else if (pad == Image3 && SoftstickDragZ) {
    const int y = std::clamp(at.y(), 0, h);
    {
      Knob k(pad, SoftstickKnobRadius);
      k.Circle(QPoint(w / 2, SoftstickZKnob)), k.Circle(QPoint(w / 2, y));
      k.Pen(8);
      k.Line(centre, QPoint(w / 2, SoftstickZKnob)), k.Line(centre, QPoint(w / 2, y));
    }
    SoftstickZKnob = y;
    // Z uses y - h/2 unflipped, so a knob below the centre gives a positive value.
    Speed(3, (y - h / 2) * 1000 / std::max(1, h / 2), SoftstickLevel);
  } else if (pad == Image4 && SoftstickDrag4) {
    const int x = std::clamp(at.x(), 0, w);
    {
      Knob k(pad, SoftstickKnobRadius);
      k.Circle(QPoint(Softstick4Knob, h / 2)), k.Circle(QPoint(x, h / 2));
      k.Pen(8);
      k.Line(centre, QPoint(Softstick4Knob, h / 2)), k.Line(centre, QPoint(x, h / 2));
    }
    Softstick4Knob = x;
    Speed(4, (x - w / 2) * 1000 / std::max(1, w / 2), SoftstickLevel);
  }
}

// On release the old line and knob are drawn again to erase them and the centre circle is toggled.
// The knob position returns to the centre and the axis speeds drop to 0 at level 0.
void TQuorvex::SoftstickMouseUp(TImage* pad) {
  if (!pad) return;
  const int w = pad->width(), h = pad->height();
  const QPoint centre(w / 2, h / 2);
  auto back = [&](QPoint old) {
    Knob k(pad, SoftstickKnobRadius);
    k.Pen(8);
    k.Line(centre, old);
    k.Pen(1);
    k.Circle(old), k.Circle(centre);
  };
  if (pad == Image2 && SoftstickDragXY) {
    back(SoftstickKnob);
    SoftstickKnob = centre;
    SoftstickDragXY = 0;
    Speed(1, 0, 0);
    Speed(2, 0, 0);
  } else if (pad == Image3 && SoftstickDragZ) {
    back(QPoint(w / 2, SoftstickZKnob));
    SoftstickZKnob = h / 2;
    SoftstickDragZ = 0;
    Speed(3, 0, 0);
  } else if (pad == Image4 && SoftstickDrag4) {
    back(QPoint(Softstick4Knob, h / 2));
    Softstick4Knob = w / 2;
    SoftstickDrag4 = 0;
    Speed(4, 0, 0);
  }
}
