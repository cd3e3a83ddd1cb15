/*
 * Sets Qt's standard arrow cursor on one window; a null window is ignored.
 */
#include "app/ProgramCursor.h"

#include <QWidget>

void UseProgramArrowCursor(QWidget* window) {
  if (window) window->setCursor(Qt::ArrowCursor);
}
