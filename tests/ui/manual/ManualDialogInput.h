#pragma once
// A left-button mouse event on a dialog control, and a position as the dialog shows it.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <cstdio>
#include <string>

namespace qvtest {
inline void Mouse(QWidget* w, QEvent::Type type) {
  const QPointF at(4, 4);
  QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

inline std::string Shown(int32_t microns) {
  char text[32];
  std::snprintf(text, sizeof text, "%6.3f", microns * 0.001);
  return text;
}
}  // namespace qvtest
