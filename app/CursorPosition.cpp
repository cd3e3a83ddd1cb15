#include "app/CursorPosition.h"

#include <QCursor>

namespace {
CursorMover& Mover() {
  static CursorMover mover;
  return mover;
}
}  // namespace

void SetCursorPos(int x, int y) {
  if (Mover())
    Mover()(x, y);
  else
    QCursor::setPos(x, y);
}

void SetCursorMover(CursorMover mover) { Mover() = std::move(mover); }
