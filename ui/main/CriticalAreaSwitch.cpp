#include <QWidget>

#include "app/ProgramGlobals.h"
#include "app/ThreadedTimer.h"
#include "components/Image.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"

// The switch turns monitoring on from off and off from on; with no area it stays off. The
// line is only named here; the window's 5 ms timer sends it once the channel is free.
void TQuorvex::imKritischerBereichAnClick() {
  bool on = false;
  switch (CriticalAreaState) {
    case 1:
      CriticalAreaState = 2;
      on = true;
      break;
    case 2: CriticalAreaState = 1; break;
    default: CriticalAreaState = 0; break;
  }
  const bool showOn = CriticalAreaState == 2, showOff = CriticalAreaState == 1;
  imKritischerBereichAn->setVisible(showOn);
  imKritischerBereichAus->setVisible(showOff);
  if (showOn) imKritischerBereichAn->raise();
  if (showOff) imKritischerBereichAus->raise();
  imKritischerBereichDeaktiviert->hide();
  if (TouchUiActive && FNewQuorvex) {
    if (auto* touchOn = FNewQuorvex->findChild<QWidget*>("imKritischerBereichAn")) touchOn->setVisible(showOn);
    if (auto* touchOff = FNewQuorvex->findChild<QWidget*>("imKritischerBereichAus")) touchOff->setVisible(showOff);
  }
  CriticalArea.Request(on);
  if (CriticalAreaTimer) CriticalAreaTimer->SetEnabled(true);
}
