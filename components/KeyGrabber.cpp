#include "components/KeyGrabber.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

#include "platform/VirtualKeys.h"

TKeyGrabber::TKeyGrabber(QWidget* AOwner) : QWidget(AOwner) {
  resize(28, 28);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_NoSystemBackground);
}

void TKeyGrabber::showEvent(QShowEvent* e) {
  // Once its window exists the control shrinks to nothing; it still holds the focus.
  if (!created_) {
    created_ = true;
    resize(0, 0);
  }
  QWidget::showEvent(e);
}

bool TKeyGrabber::LeftToWindow(const QKeyEvent* e) const {
  auto* dialog = qobject_cast<QDialog*>(window());
  if (!dialog) return false;
  if (e->key() == Qt::Key_Escape) return true;  // the dialog's cancel
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    for (const QPushButton* b : dialog->findChildren<QPushButton*>())
      if (b->isDefault() && b->isVisible() && b->isEnabled()) return true;  // the dialog's default button
  }
  return false;
}

void TKeyGrabber::Deliver(QKeyEvent* e, const TKeyEvent& handler) {
  // The key is used up here, handler or not: no default processing and no key preview.
  e->accept();
  if (!handler) return;
  uint16_t key = uint16_t(VirtualKeyFromQtKey(e->key(), e->modifiers() & Qt::KeypadModifier));
  if (key == 0) return;
  handler(this, key, e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

void TKeyGrabber::keyPressEvent(QKeyEvent* e) {
  if (LeftToWindow(e)) {
    e->ignore();
    return;
  }
  Deliver(e, OnKeyDown);
}

void TKeyGrabber::keyReleaseEvent(QKeyEvent* e) {
  // A held key repeats its key-down only; it is released once.
  if (e->isAutoRepeat()) {
    e->accept();
    return;
  }
  if (LeftToWindow(e)) {
    e->ignore();
    return;
  }
  Deliver(e, OnKeyUp);
}

void TKeyGrabber::paintEvent(QPaintEvent*) {}
