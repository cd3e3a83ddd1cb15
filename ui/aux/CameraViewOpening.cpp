/*
 * Opens and closes the one camera view held in FCameraForm2, and reads the camera option from the
 * parameters dialog, or from ParamTable when the dialog has no box.
 */
#include "ui/aux/CameraViewOpening.h"

#include <QCheckBox>

#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/aux/CameraForm2.h"
#include "ui/params/PagesDlg.h"

bool CameraOptionOn() {
  if (PagesDlg && PagesDlg->cbKamera) return PagesDlg->cbKamera->isChecked();
  return ParamTable[P::USECAMG].value != 0;
}

bool OpenCameraView(QWidget* owner) {
  FCameraForm2 = new TFCameraForm2(owner);
  FCameraForm2->show();
  // Qt sends the first show event inside show(), so FormShow has already set NoCameraFound here.
  if (!NoCameraFound) return true;
  NoCameraFound = 0;
  CloseCameraView();
  return false;
}

void CloseCameraView() {
  TFCameraForm2* view = FCameraForm2;
  if (!view) return;
  // The global is cleared before closing, so nothing reaches the view while it waits for
  // deleteLater.
  FCameraForm2 = nullptr;
  view->close();
  view->deleteLater();
}
