#pragma once
// A left-button mouse event on a dialog control, and a position as the dialog shows it.
#include <QApplication>
#include <QKeyEvent>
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

// A key event as the toolkit sends it, to the window's focused control (or the window);
// true when something took it. A window system's event carries its time; a test's has none.
inline bool SendKey(QWidget* window, QEvent::Type type, int key, Qt::KeyboardModifiers mods = {},
                    bool repeat = false, quint64 time = 0) {
  QString text;
  if (key >= 0x20 && key < 0x7f && !(mods & Qt::ControlModifier)) text = QChar(key).toLower();
  QKeyEvent e(type, key, mods, text, repeat);
  e.setTimestamp(time);
  QWidget* target = window->focusWidget() ? window->focusWidget() : window;
  QApplication::sendEvent(target, &e);
  return e.isAccepted();
}

inline std::string Shown(int32_t microns) {
  char text[32];
  std::snprintf(text, sizeof text, "%6.3f", microns * 0.001);
  return text;
}
}  // namespace qvtest
