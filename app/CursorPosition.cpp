/*
 * Reads and moves the mouse pointer through Qt unless a test has installed its own mover or
 * reader. The function-local statics are created on first use, so a hook can be set before any
 * other call.
 */
#include "app/CursorPosition.h"

#include <QCursor>

namespace {
CursorMover& Mover() {
  static CursorMover mover;
  return mover;
}
CursorReader& Reader() {
  static CursorReader reader;
  return reader;
}
}  // namespace

void SetCursorPos(int x, int y) {
  if (Mover())
    Mover()(x, y);
  else
    QCursor::setPos(x, y);
}

void SetCursorMover(CursorMover mover) { Mover() = std::move(mover); }

void GetCursorPos(int& x, int& y) {
  if (Reader()) {
    Reader()(x, y);
    return;
  }
  const QPoint p = QCursor::pos();
  x = p.x();
  y = p.y();
}

void SetCursorReader(CursorReader reader) { Reader() = std::move(reader); }
