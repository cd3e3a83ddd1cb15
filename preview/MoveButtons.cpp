/*
 * UpdateMoveButtons enables the move and position buttons only when the machine is homed and the
 * OEM parameter is neither 6 nor 7. It brings the matching normal or disabled image of three image
 * pairs to the front and mirrors the enabled state on the touch form. Nothing changes while a job
 * runs or when there is no main window.
 */
#include "preview/MoveButtons.h"

#include "components/Image.h"
#include "core/host/ReceiveState.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"

namespace {
// Hides the second image, then shows and raises the first; a null image in either place is
// skipped.
void Front(TImage* shown, TImage* hidden) {
  if (hidden) hidden->hide();
  if (!shown) return;
  shown->show();
  shown->raise();
}
}  // namespace

void UpdateMoveButtons() {
  if (!Quorvex || Quorvex->JobRunning) return;
  TQuorvex& w = *Quorvex;
  const int32_t oem = ParamTable[P::OEM].value;
  const bool on = MachineHomed && oem != 6 && oem != 7;
  if (w.movebtn) w.movebtn->setEnabled(on);
  if (w.posbtn) w.posbtn->setEnabled(on);
  if (on) {
    Front(w.movebtnNormal, w.movebtnDisabled);
    Front(w.posbtnNormal, w.posbtnDisabled);
    Front(w.sbWinkelSkalierungNormal, w.sbWinkelSkalierungDisabled);
  } else {
    Front(w.movebtnDisabled, w.movebtnNormal);
    Front(w.posbtnDisabled, w.posbtnNormal);
    Front(w.sbWinkelSkalierungDisabled, w.sbWinkelSkalierungNormal);
  }
  if (FNewQuorvex)
    for (const char* name : {"movebtn", "posbtn"})
      if (QWidget* b = FNewQuorvex->Control(QString::fromLatin1(name))) b->setEnabled(on);
}
