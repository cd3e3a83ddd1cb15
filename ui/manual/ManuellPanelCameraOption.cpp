// The manual dialog's measuring-device option, which also serves the touch window's.
#include <QCheckBox>
#include <QLabel>

#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "ui/aux/CameraForm2.h"
#include "ui/aux/CameraViewOpening.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/touch/FNewQuorvex.h"

void TManuellPanel::cbUseMessgeraetClick() {
  if (DeviceClickBusy) return;
  DeviceClickBusy = 1;
  const bool fromTouch = TouchUiActive && !isVisible();
  QCheckBox* const box = fromTouch ? (FNewQuorvex ? FNewQuorvex->cbUseMessgeraet : nullptr) : cbUseMessgeraet;
  if (box && box->isChecked()) {
    if (CameraOptionOn() && !FCameraForm2) {
      if (!fromTouch && pSucheKamera) {
        pSucheKamera->setText(QString::fromStdString(GetText(2, 100)));
        pSucheKamera->show();
        pSucheKamera->raise();
        pSucheKamera->repaint();
      }
      if (!OpenCameraView(this) && cbUseMessgeraet) cbUseMessgeraet->setChecked(false);
    }
  } else {
    CloseCameraView();
  }
  DeviceClickBusy = 0;
}
