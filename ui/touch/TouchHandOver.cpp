#include "ui/touch/TouchHandOver.h"

#include <QTimer>

#include "app/ProgramGlobals.h"
#include "app/ThreadedTimer.h"
#include "operations/CommandSequencer.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"
#include "ui/touch/FNewQuorvex.h"

namespace {
uint8_t showPending = 0;
}

// The window is shown from the event loop, not inside the beat: a box its first show asks
// then runs while the classic beats still serve the link, and no beat waits on it.
void HandOverToTouchWindow() {
  if (!TouchUiActive || !StartupCheckDone || !PagesDlg || !FNewQuorvex || !Quorvex) return;
  if (FNewQuorvex->isVisible() || ExitFromTouch || showPending) return;
  showPending = 1;
  QTimer::singleShot(0, FNewQuorvex, [] {
    showPending = 0;
    if (!FNewQuorvex || FNewQuorvex->isVisible() || ExitFromTouch) return;
    FNewQuorvex->setWindowModality(Qt::ApplicationModal);
    FNewQuorvex->showMaximized();
    // From here on the touch window's tick runs the beats.
    if (Quorvex && Quorvex->SystemTimer && FNewQuorvex->isVisible()) Quorvex->SystemTimer->SetEnabled(false);
  });
}

// The program ends through the classic window's exit.
void TouchWindowClosed() {
  if (!Quorvex || !TouchUiActive) return;
  ExitFromTouch = 1;
  Quorvex->Beenden1Click();
}
