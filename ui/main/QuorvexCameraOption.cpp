// The classic window's measuring-device option: it opens and closes the camera view.
#include <QCheckBox>
#include <QLabel>

#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "components/HemisphereButton.h"
#include "ui/aux/CameraForm2.h"
#include "ui/aux/CameraViewOpening.h"
#include "ui/main/Quorvex.h"

// Each widget is created only while its member is still null, so a second call reuses them. The
// checkbox sits on the left panel when there is one, otherwise on the window, and UniqueConnection
// keeps repeated calls from connecting the toggle handler twice.
void TQuorvex::CreateCameraOptionControls() {
  if (!cbUseMessgeraet) {
    cbUseMessgeraet = new QCheckBox(pLeft ? pLeft : static_cast<QWidget*>(this));
    cbUseMessgeraet->setObjectName("cbUseMessgeraet");
    cbUseMessgeraet->setText(QString::fromStdString(GetText(4, 398)));
  }
  if (!pSucheKamera) {
    pSucheKamera = new QLabel(this);
    pSucheKamera->setObjectName("pSucheKamera");
    pSucheKamera->setAlignment(Qt::AlignCenter);
    pSucheKamera->setFrameShape(QFrame::Panel);
    pSucheKamera->setAutoFillBackground(true);
    pSucheKamera->hide();
  }
  connect(cbUseMessgeraet, &QCheckBox::toggled, this, &TQuorvex::cbUseMessgeraetClick, Qt::UniqueConnection);
}

void TQuorvex::cbUseMessgeraetClick() {
  // OptionSwitchBusy blocks re-entry: the setChecked(false) below fires toggled again, and that
  // nested call returns here at once.
  if (OptionSwitchBusy || !cbUseMessgeraet) return;
  OptionSwitchBusy = 1;
  if (cbUseMessgeraet->isChecked()) {
    if (CameraOptionOn()) {
      if (!TouchUiActive && pLeft && pLeft->isVisible() && pSucheKamera) {
        pSucheKamera->setText(QString::fromStdString(GetText(2, 100)));
        pSucheKamera->show();
        pSucheKamera->raise();
        pSucheKamera->repaint();
      }
      // The view is opened only when no camera form exists yet; if opening fails, the box is
      // unchecked again, so it never stays ticked without a view.
      if (!FCameraForm2 && !OpenCameraView(this)) cbUseMessgeraet->setChecked(false);
    }
  } else {
    CloseCameraView();
  }
  // The colour follows the box's final state, after any rollback above: green when checked, blue
  // otherwise.
  if (alUseMessgeraet) alUseMessgeraet->SetFaceColor(cbUseMessgeraet->isChecked() ? Qt::green : Qt::blue);
  OptionSwitchBusy = 0;
}
