/*
 * Picture labels for touch buttons. Each press, release, enter and leave reaches the handler set
 * on the picture only while the picture is enabled, and a release inside the label after a press
 * on it also counts as a click. InFront tells whether a visible picture is the topmost of the
 * siblings at its place, and ShowInFront makes one so.
 */
#include "ui/touch/TouchImage.h"

#include <QMouseEvent>

TTouchImage::TTouchImage(QWidget* parent) : QLabel(parent) {
  setProperty("VclClass", QStringLiteral("TImage"));
  setScaledContents(true);
}

void TTouchImage::SetPicture(const QPixmap& picture) { setPixmap(picture); }

bool TTouchImage::InFront() const {
  if (!isVisibleTo(parentWidget())) return false;
  const QWidget* parent = parentWidget();
  if (!parent) return true;
  const QRect place = geometry();
  bool after = false;
  // A parent lists its child widgets from lowest to highest in the stack, so only siblings after
  // this one can cover it.
  for (const QObject* o : parent->children()) {
    if (o == this) {
      after = true;
      continue;
    }
    const auto* w = qobject_cast<const QWidget*>(o);
    if (after && w && !w->isWindow() && w->isVisibleTo(parent) && w->geometry().intersects(place)) return false;
  }
  return true;
}

void TTouchImage::mousePressEvent(QMouseEvent* e) {
  if (!isEnabled()) return;
  pressed_ = true;
  const QPoint p = e->position().toPoint();
  if (OnMouseDown) OnMouseDown(this, e->button(), e->modifiers(), p.x(), p.y());
}

void TTouchImage::mouseReleaseEvent(QMouseEvent* e) {
  if (!isEnabled()) return;
  const QPoint p = e->position().toPoint();
  // A click needs the press to have started on this picture and the release to lie inside it. A
  // release outside still reports the mouse-up.
  const bool click = pressed_ && rect().contains(p);
  pressed_ = false;
  if (OnMouseUp) OnMouseUp(this, e->button(), e->modifiers(), p.x(), p.y());
  if (click && OnClick) OnClick(this);
}

void TTouchImage::enterEvent(QEnterEvent* e) {
  QLabel::enterEvent(e);
  if (isEnabled() && OnMouseEnter) OnMouseEnter(this);
}

void TTouchImage::leaveEvent(QEvent* e) {
  QLabel::leaveEvent(e);
  if (isEnabled() && OnMouseLeave) OnMouseLeave(this);
}

void ShowInFront(QWidget* w) {
  w->show();
  w->raise();
}
