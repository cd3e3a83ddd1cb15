/*
 * Reports whether Shift is held, through a probe function when one is set and otherwise through
 * Qt's live keyboard state.
 */
#include "app/ShiftKeyState.h"

#include <QGuiApplication>

namespace {
std::function<bool()> probe;
}

bool ShiftKeyHeld() {
  if (probe) return probe();
  return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

void SetShiftKeyProbe(std::function<bool()> p) { probe = std::move(p); }
