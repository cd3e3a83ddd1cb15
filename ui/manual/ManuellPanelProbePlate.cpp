// The manual dialog's probe-plate page: the measuring's start and take-over, the with-angle
// box and the angle, and the result and take-over look that the engine's measuring shows.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "app/ProgramGlobals.h"
#include "components/Image.h"
#include "components/VarEdit.h"
#include "components/VclEvents.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "manual/ManualMove.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/LeftPanelManualWindow.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/DialogControls.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/touch/FNewQuorvex.h"

namespace {

// The touch window shows what the dialog shows while the touch design is on.
TFNewQuorvex* TouchWindow() { return TouchUiActive ? FNewQuorvex : nullptr; }

}  // namespace

// Lays out the probe-plate page at fixed pixel positions on pAbtastPplatte and connects its
// handlers. The start and take-over pictures each have a lit twin that PictureEnter may bring to
// the front, so the normal picture and its twin are both wired to the same handler. The angle
// field starts at 0.
void TManuellPanel::BuildProbePlatePage() {
  Label13 = Caption(pAbtastPplatte, "Label13", "Antastplatte", 10, 0, 300);
  Label15 = Caption(pAbtastPplatte, "Label15", "Taster-Durchmesser", 10, 32, 140);
  vAbtastPlatteDia->setGeometry(150, 30, 90, 24);
  Caption(pAbtastPplatte, "Label17", "mm", 246, 32, 40);
  cbMitWinkel->setGeometry(10, 62, 200, 22);
  Label18 = Caption(pAbtastPplatte, "Label18", "Winkel", 10, 94, 140);
  vWinkel->setGeometry(150, 92, 90, 24);
  vWinkel->SetInitialWert(0.0);
  Caption(pAbtastPplatte, "Label38", "°", 246, 94, 20);
  Image5 = Picture(pAbtastPplatte, "Image5", 10, 126, 200, 120);
  lMessungNichtUebernommen = Caption(pAbtastPplatte, "lMessungNichtUebernommen", "Messung nicht übernommen", 10, 250, 210);
  // The "not taken over" label stays hidden until ShowPlateTakeOver offers a result.
  lMessungNichtUebernommen->hide();
  // bbUebernehmen is a 1x1 button that stays hidden and disabled. The take-over is reached through
  // the ImageUebernehmen pictures, which call the same handler.
  bbUebernehmen = Button(pAbtastPplatte, "bbUebernehmen", "Übernehmen", 0, 0, 1, 1);
  bbUebernehmen->hide();
  bbUebernehmen->setEnabled(false);
  bStartAntastPlattenMessung->setToolTip("Vermessung starten");

  for (TImage* start : {ImageStart, ImageStartEnabled})
    start->OnClick = [this](QObject*) { bStartAntastPlattenMessungClick(); };
  for (TImage* take : {ImageUebernehmen, ImageUebernehmenEnabled})
    take->OnClick = [this](QObject*) { bbUebernehmenClick(); };
  VclEvents::OnClick(bbUebernehmen, [this](QObject*) { bbUebernehmenClick(); });
  VclEvents::OnClick(cbMitWinkel, [this](QObject*) { cbMitWinkelClick(); });
  VclEvents::OnChange(vWinkel, [this](QObject*) { vWinkelChange(); });
}

// Toggles the probe-plate page. Nothing happens while the axes move, and a machine that is not
// ready sets controller error 14. The softstick and the handwheel panel are closed first. Opening
// the page loads the diameter from the stored parameter, and closing it returns to page 0.
void TManuellPanel::bAbtastPlatteClick() {
  if (AxesMoving) return;
  if (MachineNotReady()) {
    ControllerErrorNo = 14;
    return;
  }
  if (SoftstickShown) SoftstickBtnClick();
  HandradPanel->hide();
  if (!PlatePageShown) {
    // The parameter holds thousandths, so a stored 6000 shows as 6.0.
    vAbtastPlatteDia->SetInitialWert(ParamTable[P::TASTABDIA].value * 0.001);
    ShowPage(5);
    pAbtastPplatte->raise();
    // On the desktop design the focus goes to the angle field when it is enabled, otherwise to the
    // diameter field.
    if (!TouchUiActive) (vWinkel->isEnabled() ? static_cast<QWidget*>(vWinkel) : vAbtastPlatteDia)->setFocus();
  } else {
    ShowPage(0);
  }
  ShowPageButtons();
}

// Clamps the angle to the range -45 to 45: typing 60 sets the field to 45, and -50 sets it to -45.
// The check is skipped while ShowInProgress is set.
void TManuellPanel::vWinkelChange() {
  if (ShowInProgress) return;
  const double angle = vWinkel->GetErgebnis().toDouble();
  if (angle > 45) vWinkel->SetInitialWert(45.0);
  if (angle < -45) vWinkel->SetInitialWert(-45.0);
}

// The checkbox both enables the angle field and stores its state as 1 or 0 in USEWTAST.
// ParamsModified is set so the changed parameter is kept.
void TManuellPanel::cbMitWinkelClick() {
  if (ShowInProgress) return;
  vWinkel->setEnabled(cbMitWinkel->isChecked());
  ParamTable[P::USEWTAST].value = cbMitWinkel->isChecked() ? 1 : 0;
  ParamsModified = 1;
}

// The hidden start button is passed as the sender, and bFahrenXClick maps it to move kind 60.
void TManuellPanel::bStartAntastPlattenMessungClick() { bFahrenXClick(bStartAntastPlattenMessung); }

void TManuellPanel::bbUebernehmenClick() { SetZeropoint(21); }

// Combines the X, Y and Z stored by SetPlateResult and the angle stored by ShowPlateAngle with the
// checkbox as it is now.
ManualWindow::PlateResult TManuellPanel::ReadPlateResult() {
  return {PlateResultX, PlateResultY, PlateResultZ, static_cast<double>(PlateAngleDeg), cbMitWinkel->isChecked()};
}

bool TManuellPanel::PlateWithAngle() { return cbMitWinkel->isChecked(); }

void TManuellPanel::ShowPlateTakenOver(const PlateResult& result) {
  lMessungNichtUebernommen->hide();
  // The measured angle is copied back into the field only when the result was taken with angle.
  if (result.withAngle) vWinkel->SetInitialWert(result.angle);
}

void TManuellPanel::SetPlateResult(int32_t x, int32_t y, int32_t z) {
  PlateResultX = x, PlateResultY = y, PlateResultZ = z;
  // The touch window gets the same values only while the touch design is active.
  if (TFNewQuorvex* touch = TouchWindow()) touch->SetPlateResult(x, y, z);
}

void TManuellPanel::ShowPlateAngle(double degrees) {
  PlateAngleDeg = degrees;
  vWinkel->SetInitialWert(degrees);
  if (TFNewQuorvex* touch = TouchWindow()) touch->ShowPlateAngle(degrees);
}

// Switches between the enabled and disabled take-over pictures and raises whichever one is
// visible, so a lit twin cannot cover it. For example, offered=true shows and raises
// ImageUebernehmen and shows the "not taken over" label. The left panel is told only about an
// offer, never about a withdrawal.
void TManuellPanel::ShowPlateTakeOver(bool offered) {
  ImageUebernehmenDisabled->setVisible(!offered);
  ImageUebernehmen->setVisible(offered);
  (offered ? static_cast<QWidget*>(ImageUebernehmen) : ImageUebernehmenDisabled)->raise();
  lMessungNichtUebernommen->setVisible(offered);
  if (TFNewQuorvex* touch = TouchWindow()) touch->ShowPlateTakeOver(offered);
  if (offered && LeftPanelShown) ShowLeftPlateTakeOver(true);
}

void TManuellPanel::PlateFailedWithAngle() { bbUebernehmen->setEnabled(false); }
