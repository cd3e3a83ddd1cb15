#include "ui/aux/Stopwatch.h"

#include "app/ProgramGlobals.h"
#include "ui/touch/FNewQuorvex.h"

// The classic stopwatch window comes with its own work; the touch panel is there.
void ShowStopwatch() {
  if (!TouchUiActive || !FNewQuorvex) return;
  if (QWidget* panel = FNewQuorvex->Control("pUhr")) {
    panel->show();
    panel->raise();
  }
}
