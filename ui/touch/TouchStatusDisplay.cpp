// The touch window's status display: the texts and pictures that follow the parameters and
// the parameters dialog's options, brought into line in one pass.
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "app/LanguageTexts.h"
#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "app/UnitArithmetic.h"
#include "app/WorkOffsets.h"
#include "components/Image.h"
#include "components/SpeedButton.h"
#include "components/VarEdit.h"
#include "manual/ManualMove.h"
#include "operations/ConnectionFacts.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/UserLevels.h"
#include "ui/aux/OemRestrictionsLifted.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/params/PagesDlg.h"
#include "ui/params/SignalOutputFlags.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/TouchImage.h"

namespace {

// An option box of the parameters dialog; unticked while the dialog does not exist.
bool Option(QCheckBox* TPagesDlg::*box) { return PagesDlg && PagesDlg->*box && (PagesDlg->*box)->isChecked(); }

// Shorthand for a language text as a QString.
QString Txt(int32_t section, int32_t id) { return QString::fromStdString(GetText(section, id)); }

// Only a TVarEdit is written. The formatted text is trimmed, so 2.5 with "%6.3f" becomes "2.500".
void SetField(QWidget* field, double value, const char* format) {
  if (auto* edit = qobject_cast<TVarEdit*>(field)) edit->setText(QString::asprintf(format, value).trimmed());
}

}  // namespace

void TFNewQuorvex::ShowFourthAxisControls(bool shown) {
  // Ten controls; any missing from the form are skipped.
  for (const char* name : {"BtnAx4", "Image3", "Label26", "lGezieltFahrenUnit4", "VarEdit4", "gbMultipleNull4_chse4",
                           "Panel3", "Label19", "RPos4", "bFahren4"})
    if (QWidget* w = Control(name)) w->setVisible(shown);
  // Hiding also hides both fourth-axis zeroing pictures; showing leaves them as they are.
  if (!shown) {
    Image("bMainNullen4")->hide();
    Image("bMainNullen4Enabled")->hide();
  }
}

void TFNewQuorvex::ShowLaserAndCameraImages() {
  Image("ImagePilotLaserAus")->hide();
  // The pilot laser shows when the laser option has its camera-pointer output, or when the other
  // laser option has UL nonzero and a dosing output.
  if ((Option(&TPagesDlg::cbLaser) && CameraPointerOutputAssigned) ||
      (Option(&TPagesDlg::CBMLaser) && ParamTable[P::UL].value != 0 && DosingOutputAssigned))
    Image("ImagePilotLaserAus")->show();
  Image("ImageKameraAus")->setVisible(Option(&TPagesDlg::cbKamera));
}

void TFNewQuorvex::RefreshDisplay() {
  const int32_t format = ParamTable[P::SP].value;
  // 1. Editor.
  if (format == 7 || format == 8 || MenuViewActive()) {
    SetEditOverlay(false);
    Control("bEditor")->setEnabled(false);
  } else {
    Control("bEditor")->setEnabled(true);
  }
  // 2, 3. Unit labels and the fourth axis's letters.
  ApplyUnitAndAxisLabels(true);
  // 4. Outputs without a pin.
  if (PagesDlg) PagesDlg->LPT1EditExit();
  const bool spindle = PagesDlg && PagesDlg->SpindleOutputAssigned;
  const bool coolant = PagesDlg && PagesDlg->CoolantOutputAssigned;
  if (spindle)
    Image("ImageSpindelEinDisabled")->hide();
  else
    ShowInFront(Image("ImageSpindelEinDisabled"));
  if (coolant)
    Image("ImageKuehlungEinDisabled")->hide();
  else
    ShowInFront(Image("ImageKuehlungEinDisabled"));
  // 5. The handwheel page's radios follow the manual dialog's.
  if (ManuellPanel) {
    const std::pair<const char*, QRadioButton*> radios[] = {
        {"RBDist001", ManuellPanel->RBDist001}, {"RBDist01", ManuellPanel->RBDist01}, {"RBDist1", ManuellPanel->RBDist1},
        {"RBCont", ManuellPanel->RBCont},       {"RBStep", ManuellPanel->RBStep}};
    // A radio is synced only when both it and the dialog's twin exist.
    for (const auto& [name, twin] : radios)
      if (auto* own = qobject_cast<QRadioButton*>(Control(name)); own && twin) own->setChecked(twin->isChecked());
  }
  // 6. Probe fields: the diameters in the display unit, as their exit reads them back.
  SetField(Control("VETastDia"), LengthToDisplayUnit(ParamTable[P::TASTDIA].value / 1000.0), "%6.3f");
  SetField(Control("vAbtastPlatteDia"), LengthToDisplayUnit(ParamTable[P::TASTABDIA].value / 1000.0), "%6.3f");
  // Hundredths, so 4500 shows as 45.00.
  SetField(Control("vWinkel"), ParamTable[P::WTAST].value * 0.01, "%6.2f");
  // Dereferenced unchecked; the angle field is enabled only while the box is ticked.
  auto* withAngle = qobject_cast<QCheckBox*>(Control("cbMitWinkel"));
  withAngle->setChecked(ParamTable[P::USEWTAST].value != 0);
  Control("vWinkel")->setEnabled(withAngle->isChecked());
  SetField(Control("VETastGes"), SpeedToDisplayUnit(ParamTable[P::TASTGES].value / 1000.0), "%6.3f");
  // 7. Work offsets.
  if (Option(&TPagesDlg::cbUseMultipleZeroPoints)) {
    ShowWorkOffsetImage(ActiveWorkOffset);
    SelectWorkOffset(static_cast<uint32_t>(ActiveWorkOffset));
    RefreshWorkOffsetFields();
  } else {
    sbGXX->hide();
    // Without multiple zero points, the selector and all seven pictures are hidden and offset 0 is
    // selected.
    for (int g = 53; g <= 59; ++g) Image(QStringLiteral("ImageG%1").arg(g))->hide();
    SelectWorkOffset(0);
  }
  // 8. Fourth-axis controls.
  const bool fourth = Option(&TPagesDlg::CBM4Achse);
  ShowFourthAxisControls(fourth);
  Control("pGrafikPos4")->setVisible(fourth);
  Control("pMenuePos4")->setVisible(fourth);
  // 9, 10. Pilot laser, camera and the measuring device's caption.
  ShowLaserAndCameraImages();
  QString deviceCaption;
  if (Option(&TPagesDlg::cbLaser)) deviceCaption = Txt(4, 395);
  // When both options are ticked, the camera caption wins. With neither, the caption stays null
  // and the checkboxes keep their text.
  if (Option(&TPagesDlg::cbKamera)) deviceCaption = Txt(4, 398);
  if (!deviceCaption.isNull()) {
    cbUseMessgeraet->setText(deviceCaption);
    if (Quorvex && Quorvex->cbUseMessgeraet) Quorvex->cbUseMessgeraet->setText(deviceCaption);
  }
  // 11. Raster box, with the manual dialog's items.
  if (ManuellPanel && ManuellPanel->RasterBox && RasterBox->count() != ManuellPanel->RasterBox->count()) {
    RasterBox->clear();
    for (int i = 0; i < ManuellPanel->RasterBox->count(); ++i) RasterBox->addItem(ManuellPanel->RasterBox->itemText(i));
  }
  // Endless jogging clears the selection to −1, and the check below then forces item 0 and raster
  // 0.
  if (ParamTable[P::JOGENDLESS].value != 0) {
    RasterBox->setCurrentIndex(-1);
  } else {
    RasterBox->setCurrentIndex(GetJogRaster());
    RasterBox->repaint();
  }
  if (RasterBox->currentIndex() == -1) {
    RasterBox->setCurrentIndex(0);
    SetJogRaster(0);
    RasterBox->repaint();
  }
  // 12. Probe block and probe plate.
  if (ProbeInputAvailable && ProbeOptionOn) {
    Image("bFahrenBlk")->setVisible(Option(&TPagesDlg::CBMTaster));
    Control("sbAbtastPlatte")->setEnabled(Option(&TPagesDlg::cbAbtastPlatte));
  } else {
    Image("bFahrenBlk")->hide();
    Control("sbAbtastPlatte")->setEnabled(false);
  }
  // 13. OEM modes.
  const int32_t oem = ParamTable[P::OEM].value;
  // OEM modes 6 and 7 hide the probe block even when step 12 showed it.
  if (oem == 6 || oem == 7) {
    Image("bFahrenBlk")->hide();
    Control("SpeichernButton")->setEnabled(OemRestrictionsLifted != 0);
  }
  // 14.
  Image("b0SetzenManuell4")->setVisible(FourthAxisOn != 0);
  // 15. Collet.
  if (!Image("ImageSpannzangeDisabled")->isHidden()) return;
  if (!MenuViewActive()) {
    SetColletPictures(true);
  } else {
    Image("ImageSpannzange")->hide();
    Image("ImageSpannzangeEnabled")->hide();
  }
}

// Kind 6 (machine coordinates) shows its own picture.
void TFNewQuorvex::ShowWorkOffsetImage(int32_t kind) {
  // Only kinds 0 to 6 and 99 pass. Kind 99 hides all seven pictures; kind 0 shows G54, 5 shows G59
  // and 6 shows G53.
  if ((kind < 0 || kind > 6) && kind != 99) return;
  for (int g = 53; g <= 59; ++g) {
    TTouchImage* picture = Image(QStringLiteral("ImageG%1").arg(g));
    const bool shown = kind != 99 && g == (kind == 6 ? 53 : 54 + kind);
    if (shown)
      ShowInFront(picture);
    else
      picture->hide();
  }
}

int32_t TFNewQuorvex::GetNcListIndex() const {
  // Returns −1 when there is no file list.
  return LBNCFile ? LBNCFile->currentIndex().row() : -1;
}

void TFNewQuorvex::HideMenuPages() {
  // All five are dereferenced unchecked.
  for (const char* name : {"pFahren", "pHilfe", "pSonderfunktionen", "pDatei", "pParameter"}) Control(name)->hide();
}

// The gate before the parameters dialog: the operator is refused while user levels are on,
// the user-level check is asked, and the basic settings page follows the level.
bool TFNewQuorvex::ParametersDialogPermitted() {
  if (!OperatorPermitted()) return false;
  if (!CheckUserLevelAccess()) return false;
  if (!PagesDlg) return true;
  QWidget* machinePage = PagesDlg->Sheet("TSMaschine");
  if (!machinePage) return true;
  // With BASICSET at 0 and no one-shot request, the basic page is hidden. A set
  // ShowBasicSettingsPage overrides that, but not the user-level test.
  const bool basicHidden = (ParamTable[P::BASICSET].value < 1 || ParamTable[P::OEM].value != 0) && !ShowBasicSettingsPage;
  // With user levels on, only level 2 sees the machine page.
  if (basicHidden || (UserLevelsOn && CurrentUserLevel != 2)) {
    PagesDlg->SetTabVisible(machinePage, false);
  } else {
    PagesDlg->SetTabVisible(machinePage, true);
    if (ShowBasicSettingsPage) {
      PagesDlg->ShowSheet(machinePage);
      // The request is one-shot: it is cleared once the page has been brought to the front.
      ShowBasicSettingsPage = 0;
    }
  }
  return true;
}

void TFNewQuorvex::sbActualFunctionClick() {
  if (!ParametersDialogPermitted()) return;
  if (Quorvex) Quorvex->TechnologyPageRequest = 1;
  if (!PagesDlg) return;
  // Centres the dialog on its own screen, or on the primary screen when it has none, before
  // showing it modally.
  if (const QScreen* screen = PagesDlg->screen() ? PagesDlg->screen() : QGuiApplication::primaryScreen()) {
    QRect frame = PagesDlg->frameGeometry();
    frame.moveCenter(screen->geometry().center());
    PagesDlg->move(frame.topLeft());
  }
  ShowModalForm(PagesDlg);
}
