#pragma once
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace qvtest {
// A mouse event at a place on a control as the toolkit delivers it: the button held on a
// press and a move, none held on a release.
inline void MouseAt(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}
}  // namespace qvtest
