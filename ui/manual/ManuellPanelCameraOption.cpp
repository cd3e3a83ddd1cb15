// The manual dialog's measuring-device option, which also serves the touch window's.
#include <QCheckBox>
#include <QLabel>

#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "components/HemisphereButton.h"
#include "manual/LeftManuell.h"
#include "manual/ManualMove.h"
#include "operations/TeachinForm.h"
#include "ui/main/Quorvex.h"
#include "ui/aux/CameraForm2.h"
#include "ui/aux/CameraViewOpening.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/touch/FNewQuorvex.h"

// Any call made while this one runs, for example one raised by the setChecked below, returns at
// once because DeviceClickBusy is still set; it is cleared only at the end.
void TManuellPanel::cbUseMessgeraetClick() {
  // The teach-in window has its own measuring-device box.
  if (DeviceClickBusy || TeachinForm) return;
  DeviceClickBusy = 1;
  // The touch window counts as the source only while the touch UI is active and this dialog is
  // hidden. If that window does not exist, box stays null and the else branch closes the camera
  // view.
  const bool fromTouch = TouchUiActive && !isVisible();
  QCheckBox* const box = fromTouch ? (FNewQuorvex ? FNewQuorvex->cbUseMessgeraet : nullptr) : cbUseMessgeraet;
  if (box && box->isChecked()) {
    // The view is opened only when the camera option is on and no camera form exists yet. repaint
    // paints the search notice at once rather than on a later event-loop pass.
    if (CameraOptionOn() && !FCameraForm2) {
      if (!fromTouch && pSucheKamera) {
        pSucheKamera->setText(QString::fromStdString(GetText(2, 100)));
        pSucheKamera->show();
        pSucheKamera->raise();
        pSucheKamera->repaint();
      }
      // A failed open always unticks the dialog's own box, even when the tick came from the touch
      // window.
      if (!OpenCameraView(this) && cbUseMessgeraet) cbUseMessgeraet->setChecked(false);
      if (!fromTouch && isVisible()) activateWindow();
    }
  } else {
    CloseCameraView();
    if (fromTouch && FNewQuorvex)
      if (auto* off = FNewQuorvex->findChild<QWidget*>(QStringLiteral("ImageKameraAus"))) {
        off->show();
        off->raise();
      }
  }
  // Only the dialog's lamp is recoloured, green when ticked and blue when not.
  if (!fromTouch) alUseMessgeraet->SetFaceColor(cbUseMessgeraet->isChecked() ? QColor(Qt::green) : QColor(Qt::blue));
  DeviceClickBusy = 0;
}

// True while either the camera box or the pilot-laser box is ticked.
bool TManuellPanel::DeviceOffsetOn() { return cbUseMessgeraet->isChecked() || cbUsePilotLaser->isChecked(); }

// The lamp works as a toggle for the hidden box. The new state is mirrored to exactly one place:
// the main window's box while its left panel is visible, otherwise the touch window's box when the
// touch UI is active.
void TManuellPanel::alUseMessgeraetClick() {
  cbUseMessgeraet->setChecked(!cbUseMessgeraet->isChecked());
  if (Quorvex && Quorvex->pLeft && Quorvex->pLeft->isVisible()) {
    if (Quorvex->cbUseMessgeraet) Quorvex->cbUseMessgeraet->setChecked(cbUseMessgeraet->isChecked());
  } else if (TouchUiActive && FNewQuorvex && FNewQuorvex->cbUseMessgeraet) {
    FNewQuorvex->cbUseMessgeraet->setChecked(cbUseMessgeraet->isChecked());
  }
}

// Output 3 is passed to both the side panel and this dialog. The lamp colour follows the box state
// afterwards.
void TManuellPanel::cbUsePilotLaserClick() {
  if (DeviceClickBusy) return;
  DeviceClickBusy = 1;
  // Each machine switches only while it is idle; the side panel's only while the dialog is
  // hidden: one of them toggles the output.
  if (LeftManuellClass) LeftManuellClass->SwitchManualOutputs(3);
  SwitchManualOutputs(3);
  const QColor lamp = cbUsePilotLaser->isChecked() ? QColor(Qt::green) : QColor(Qt::blue);
  alUsePilotLaser->SetFaceColor(lamp);
  if (Quorvex && Quorvex->pLeft && Quorvex->pLeft->isVisible() && Quorvex->alUsePilotLaser)
    Quorvex->alUsePilotLaser->SetFaceColor(lamp);
  DeviceClickBusy = 0;
}

void TManuellPanel::alUsePilotLaserClick() {
  cbUsePilotLaser->setChecked(!cbUsePilotLaser->isChecked());
  const bool on = cbUsePilotLaser->isChecked();
  // PilotLaserOn is cleared only in these two mirror branches. With neither window showing, the
  // flag keeps its value.
  if (Quorvex && Quorvex->pLeft && Quorvex->pLeft->isVisible()) {
    // The main window's own handler must not switch the output a second time.
    Quorvex->OptionSwitchBusy = 1;
    if (Quorvex->cbUsePilotLaser) Quorvex->cbUsePilotLaser->setChecked(on);
    Quorvex->OptionSwitchBusy = 0;
    if (!on) PilotLaserOn = 0;
  } else if (TouchUiActive && FNewQuorvex) {
    if (auto* box = FNewQuorvex->findChild<QCheckBox*>(QStringLiteral("cbUsePilotLaser"))) {
      // QSignalBlocker mutes the touch box's signals for this scope, so its own handler does not
      // react to the mirrored state.
      const QSignalBlocker quiet(box);
      box->setChecked(on);
    }
    if (!on) PilotLaserOn = 0;
  }
}
