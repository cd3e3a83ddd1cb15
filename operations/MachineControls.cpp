/*
 * Switches main-window and touch-window controls around homing, and manages the lifetime of an
 * operation's TFahrMeldung box. Each operation keeps its own box pointer and pending flag.
 * NewOperationBox creates the box, ShowOperationBox shows a pending one modally and then frees it,
 * and CloseOperationBox either accepts a visible box or frees one that was never shown. Every
 * window and widget pointer is checked first, so the calls do nothing while a window does not
 * exist.
 */
#include "operations/MachineControls.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "app/ModalForms.h"
#include "app/MotionMessageBox.h"
#include "app/ProgramGlobals.h"
#include "components/Image.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"

void SetRehomingControls(bool enabled) {
  if (Quorvex && Quorvex->rehoming) Quorvex->rehoming->setEnabled(enabled);
  if (TouchUiActive && FNewQuorvex && FNewQuorvex->bPositionPruefen) FNewQuorvex->bPositionPruefen->setEnabled(enabled);
}

void ShowSidePanelStop(bool enabled) {
  if (TouchUiActive || !LeftPanelShown || !Quorvex) return;
  if (Quorvex->ImageManuellStop) Quorvex->ImageManuellStop->setVisible(enabled);
  if (Quorvex->ImageManuellStopDisabled) Quorvex->ImageManuellStopDisabled->setVisible(!enabled);
}

void ShowMoveButtonsAfterHoming() {
  const int32_t oem = ParamTable[P::OEM].value;
  // OEM modes 6 and 7 leave the move and position buttons untouched.
  if (oem == 6 || oem == 7 || !Quorvex) return;
  for (TImage* button : {Quorvex->movebtn, Quorvex->posbtn})
    if (button) button->setEnabled(true);
  for (TImage* image : {Quorvex->movebtnNormal, Quorvex->posbtnNormal, Quorvex->sbWinkelSkalierungNormal}) {
    if (!image) continue;
    image->show();
    image->raise();
  }
}

void MarkMachineNotHomed() {
  MachineHomed = 0;
  RehomingPossible = 0;
  SetRehomingControls(false);
}

void CloseOperationBox(TFahrMeldung*& box, uint8_t& pending) {
  if (!box) return;
  // A visible box is only accepted here; it leaves the modal call in ShowOperationBox, which then
  // deletes it.
  if (box->isVisible()) {
    box->done(QDialog::Accepted);
    box->repaint();
  } else if (pending) {
    pending = 0;
    delete box;
    box = nullptr;
  }
}

void ShowOperationBox(TFahrMeldung*& box, uint8_t& pending, bool centre) {
  if (!pending) return;
  pending = 0;
  if (!box) return;
  if (centre) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      box->move(area.center() - QPoint(box->width() / 2, box->height() / 2));
    }
  }
  // The operation may let go of its box while it is up (a new box in the same variable).
  TFahrMeldung* shown = box;
  ShowModalForm(shown);
  // The variable is cleared only while it still holds the shown box, so a newer box stored there
  // during the modal call is kept.
  if (box == shown) box = nullptr;
  delete shown;
}

TFahrMeldung* NewOperationBox(TFahrMeldung*& box, const char* text) {
  if (box && !box->isVisible()) {
    delete box;
    box = nullptr;
  }
  auto* fresh = new TFahrMeldung(nullptr);
  fresh->Label1->setText(QString::fromUtf8(text));
  // When a visible box still occupies the variable, the fresh box is returned without being
  // stored, and only the caller holds it.
  if (!box) box = fresh;
  return fresh;
}
