// The manual dialog's life: its creation, every showing, the start page, the close and
// the end of manual mode from the dialog.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <cmath>

#include "app/FormScaling.h"
#include "app/FormTexts.h"
#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "app/UnitArithmetic.h"
#include "app/WorkOffsets.h"
#include "components/HemisphereButton.h"
#include "components/Softstick.h"
#include "components/SpeedButton.h"
#include "components/VarEdit.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "manual/HandwheelInput.h"
#include "manual/ManualMove.h"
#include "operations/ConnectionFacts.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "ui/aux/CameraForm2.h"
#include "ui/aux/CameraViewOpening.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/DialogControls.h"
#include "ui/manual/ManualPageState.h"
#include "ui/aux/OemRestrictionsLifted.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/params/SignalOutputFlags.h"
#include "ui/touch/FNewQuorvex.h"

// Cleared when the dialog is created and again when manual mode ends through BitBtn1Click.
uint8_t FastJogModifier = 0;
// Cleared by ConstructionSteps and by every FormShow.
uint8_t RasterEditPending = 0;
// SoftstickLevel is reset to 0 in FormCreate and read at call time by the softstick set built in
// BuildPageFields; the two holds are released together by TSoftstick::ReleaseHolds in FormCreate
// and Label32Click.
int32_t SoftstickLevel = 0, SoftstickHoldX = 0, SoftstickHoldY = 0;
// Starts at 5 and is replaced by ScaleToScreen outside the touch design with trunc(5 * factor);
// DrawSoftstickPads passes it to every pad it paints.
int32_t SoftstickKnobRadius = 5;

namespace {

int32_t Par(int n) { return ParamTable[n].value; }

// Null entries are skipped, so a list may name widgets that were never built.
void SetShown(std::initializer_list<QWidget*> widgets, bool shown) {
  for (QWidget* w : widgets)
    if (w) w->setVisible(shown);
}

// Widgets and actions may be mixed in one list; each object is switched through whichever of the
// two casts succeeds, and any other object is left alone.
void SetEnabled(std::initializer_list<QObject*> objects, bool enabled) {
  for (QObject* o : objects) {
    if (auto* w = qobject_cast<QWidget*>(o)) w->setEnabled(enabled);
    if (auto* a = qobject_cast<QAction*>(o)) a->setEnabled(enabled);
  }
}

// Every entry is dereferenced, so each action must exist.
void HideActions(std::initializer_list<QAction*> actions) {
  for (QAction* a : actions) a->setVisible(false);
}

bool OemSixOrSeven() { return Par(P::OEM) == 6 || Par(P::OEM) == 7; }

}  // namespace

// With JOGENDLESS set, the box is first cleared to -1, and the check below then lands it on item 0
// with raster 0 sent to the engine. Otherwise it shows the engine's raster. Any index that leaves
// the box at -1 falls back the same way.
void TManuellPanel::ShowRasterFromEngine() {
  if (Par(P::JOGENDLESS)) {
    RasterBox->setCurrentIndex(-1);
  } else {
    RasterBox->setCurrentIndex(GetJogRaster());
    RasterBox->update();
  }
  if (RasterBox->currentIndex() == -1) {
    RasterBox->setCurrentIndex(0);
    SetJogRaster(0);
    RasterBox->update();
  }
}

// The edge-finder button first follows the probe input alone, but it ends enabled only when both
// input and option are present. For example, with the input present and the option off, it is
// enabled here and disabled again below.
void TManuellPanel::ApplyProbeEnabling() {
  const bool withBlock = ProbeInputAvailable && ProbeOptionOn;
  KantenTasterBtn->setEnabled(ProbeInputAvailable);
  for (QAction* item : {SBTiefeZ, SBMaxZ, SBNullpunktZ}) item->setEnabled(withBlock);
  bFahrenBlk->setVisible(withBlock && OptionTicked(&TPagesDlg::CBMTaster));
  bAbtastPlatte->setEnabled(withBlock && OptionTicked(&TPagesDlg::cbAbtastPlatte));
  if (!withBlock) KantenTasterBtn->setEnabled(false);
}

// Runs after ApplyProbeEnabling in both ConstructionSteps and FormShow, so for OEM 6 and 7 it
// overrides the Z probe actions and the block button that the probe rules may have turned on.
void TManuellPanel::ApplyOemAndAxisRules() {
  if (OemSixOrSeven()) {
    for (QAction* item : {SBTiefeZ, SBMaxZ, SBNullpunktZ}) item->setEnabled(false);
    bFahrenBlk->hide();
    SpeichernButton->setEnabled(OemRestrictionsLifted != 0);
  }
  // These follow FourthAxisOn on every call, enabling as well as disabling.
  for (QAction* item : {Nullpunkt4, Nullpunkt42}) item->setEnabled(FourthAxisOn);
  b0Setzen4->setVisible(FourthAxisOn);
  bFahren4->setVisible(FourthAxisOn);
}

// Only hides and disables, never shows again. OEM 5 and 8 drop the Z depth, fourth-axis and probe
// items, and only OEM 5 also loses the Z jog column. KORVANIT hides a wider set, including the Z
// and diagonal jog buttons and the spindle and coolant boxes.
void TManuellPanel::ApplyOemHiding() {
  const int32_t oem = Par(P::OEM);
  if (oem == 5 || oem == 8) {
    HideActions({ZTiefe, MaxZTiefe, Parkposition1, Nullpunkt4, Nullpunkt42, SBNullpunktZ, SBTiefeZ, SBMaxZ});
    SetShown({lManuellAchsbezeichnungAchse4, lManuellAchsbezeichnung2Achse4, lManuellAchsbezeichnungPlusAchse4,
              lManuellAchsbezeichnungMinusAchse4, AbsPos4, RelPos4, bFahrenBlk},
             false);
    for (QWidget* w : FourthAxisJogButtons()) w->hide();
    SetEnabled({SoftstickBtn, GezFahrBtn, KantenTasterBtn}, false);
    if (oem == 5) {
      for (QWidget* w : ZJogButtons()) w->hide();
      SetShown({Label5, Label6}, false);
    }
  }
  if (Par(P::KORVANIT)) {
    HideActions({ZTiefe, MaxZTiefe, Nullpunkt4, Nullpunkt42, SBNullpunktZ, SBTiefeZ, SBMaxZ, Nullpunkt1, NullpunktZ1,
                 Nullpunkt2, NullpunktZ2});
    SetShown({bFahrenBlk, Label12, Label9, AbsPosZ, AbsPos4, RelPosZ, RelPos4, ManuellBtn, Label5, Label6,
              lManuellAchsbezeichnungAchse4, lManuellAchsbezeichnung2Achse4, lManuellAchsbezeichnungPlusAchse4,
              lManuellAchsbezeichnungMinusAchse4, SpindelSignal, alSpindelSignal, KuehlerSignal, alKuehlerSignal,
              cbEndlosReset},
             false);
    for (QWidget* w : FourthAxisJogButtons()) w->hide();
    for (QWidget* w : ZJogButtons()) w->hide();
    for (QWidget* w : DiagonalJogButtons()) w->hide();
    SetEnabled({SoftstickBtn, KantenTasterBtn, GezFahrBtn}, false);
  }
}

// Shows and hides alike from the option box. In FormShow it runs after ApplyOemHiding, so
// fourth-axis labels and fields hidden for OEM 5 or 8 or KORVANIT come back whenever CBM4Achse is
// ticked.
void TManuellPanel::ApplyFourthAxisOption() {
  const bool on = OptionTicked(&TPagesDlg::CBM4Achse);
  SetShown({lManuellAchsbezeichnungAchse4, lManuellAchsbezeichnung2Achse4, lManuellAchsbezeichnungPlusAchse4,
            lManuellAchsbezeichnungMinusAchse4, AbsPos4, RelPos4, b0Setzen4, bFahren4, VarEdit4, Label26, Label27},
           on);
  for (QWidget* w : FourthAxisJogButtons()) w->setVisible(on);
}

// The program has no teach-in dialog of its own, so the device box is never taken from one.
void TManuellPanel::ApplyDeviceOptions() { ShowDeviceLamps(); }

void TManuellPanel::ScaleToScreen() {
  if (!FormScalingOn) return;
  if (TouchUiActive) {
    // The main window's screen is preferred over the dialog's own. Without either, a 1024x768 area
    // is assumed.
    const QScreen* monitor = (Quorvex && Quorvex->screen()) ? Quorvex->screen() : screen();
    const QRect area = monitor ? monitor->availableGeometry() : QRect(0, 0, 1024, 768);
    // Targets 60 % of the usable area; on a 1920x1080 area that is 1152x648.
    const int w = static_cast<int>(area.width() * 0.6), h = static_cast<int>(area.height() * 0.6);
    ScaleForm(this, true, w, h, width(), height());
    // Cleared so that the stored registry position is not used for this dialog.
    UseStoredPosition = false;
    // Centred horizontally within the area's left offset; the vertical centre is taken from the
    // area height alone.
    move(area.left() + area.width() / 2 - width() / 2, area.height() / 2 - height() / 2);
    return;
  }
  static constexpr double kFactors[] = {1.0, 1.25, 1.5, 1.75, 2.0};
  const int32_t screenClass = Par(P::SCREEN);
  ScaleFormBySizeRule(this);
  // SCREEN 5 and above scale to the screen: the knob takes the largest factor.
  const double f = screenClass >= 0 && screenClass < 5 ? kFactors[screenClass] : 2.5;
  // SCREEN 2 gives factor 1.5 and trunc(7.5) = 7. A negative value or anything from 5 up gives
  // 2.5, so the radius is 12.
  SoftstickKnobRadius = static_cast<int32_t>(std::trunc(5 * f));
}

void TManuellPanel::FormCreate() {
  FirstShowPending = 1;
  if (PagesDlg) PagesDlg->LPT1EditExit();
  ApplyDeviceOptions();
  cbSetVideoParameter->hide();
  FastJogModifier = 0;
  // Only enlarges: a 400x360 form becomes 465x360, and larger forms keep their size.
  resize(size().expandedTo(QSize(465, 340)));
  SetVarEditFont(this, "Arial");
  ShowTextIdHints(this);
  ApplyHints();
  // Scaling must come before setFixedSize, which freezes its result, and before DrawSoftstickPads,
  // which reads the knob radius it sets.
  ScaleToScreen();
  // A dialog border: the scaled size is the size.
  setFixedSize(size());
  DrawSoftstickPads();
  SoftstickShown = 0;
  RadioButton1->setChecked(true);
  SoftstickLevel = 0;
  TSoftstick::ReleaseHolds(SoftstickHoldX, SoftstickHoldY, Label30, Label31);
  TargetedPageShown = 0;
  RadioButton4->setChecked(true);
  // Each axis position is divided by 1000 before conversion to the display unit.
  TVarEdit* const targets[4] = {VarEdit1, VarEdit2, VarEdit3, VarEdit4};
  for (int axis = 0; axis < 4; ++axis)
    targets[axis]->SetInitialWert(LengthToDisplayUnit(GetAxisPosition(axis) / 1000.0));
  EdgeFinderPageShown = 0;
  // The probe and plate diameters are stored as thousandths, and the angle as hundredths, so WTAST
  // 4500 shows as 45.
  VETastDia->SetInitialWert(Par(P::TASTDIA) / 1000.0);
  vAbtastPlatteDia->SetInitialWert(Par(P::TASTABDIA) / 1000.0);
  vWinkel->SetInitialWert(Par(P::WTAST) / 100.0);
  cbMitWinkel->setChecked(Par(P::USEWTAST) != 0);
  // Here the angle field follows the box only once, at creation.
  vWinkel->setEnabled(cbMitWinkel->isChecked());
  VETastGes->SetInitialWert(SpeedToDisplayUnit(Par(P::TASTGES) / 1000.0));
  SetShown({VarEdit4, Label26, Label27, Panel2}, FourthAxisOn);
  HandradBtn->setEnabled(HandwheelInput.Present != 0);
  // In the touch design, or once ScaleToScreen has cleared UseStoredPosition, the dialog keeps its
  // computed position.
  if (!TouchUiActive && UseStoredPosition) {
    // Each stored coordinate that exists replaces the resource position.
    int32_t left = 0, top = 0;
    if (RegReadValue(RegValueId::ManualLeft, &left, nullptr, nullptr, 0)) move(left, y());
    if (RegReadValue(RegValueId::ManualTop, &top, nullptr, nullptr, 0)) move(x(), top);
  }
  ProtocolLine("ManualPanel : FormCreate");
  if (!ProbeInputAvailable) KantenTasterBtn->setEnabled(false);
  // With FIRK set and the guard open, the moving controls are disabled and the jog page is raised
  // to the front.
  if (Par(P::FIRK) && GuardOpen) {
    DisableGuardedControls();
    FahrPanel->raise();
  }
  // Runs after the SetShown above, so the option box has the last word on VarEdit4, Label26 and
  // Label27. Panel2 is left as FourthAxisOn set it.
  ApplyFourthAxisOption();
}

// Names the first raster item from the text table, shows the engine's raster and clears both
// flags. It then applies the probe, OEM/axis and OEM-hiding rules in the order the later passes
// rely on.
void TManuellPanel::ConstructionSteps() {
  RasterBox->setItemText(0, QString::fromStdString(GetText(6, 12)));
  ShowRasterFromEngine();
  KeepMoveOnRelease = 0;
  RasterEditPending = 0;
  ApplyProbeEnabling();
  ApplyOemAndAxisRules();
  ApplyOemHiding();
}

void TManuellPanel::DisableGuardedControls() {
  SetEnabled({SoftstickBtn, GezFahrBtn, Nullpunkt1, NullpunktXY1, NullpunktX1, NullpunktY1, Nullpunkt4, Parkposition1,
              ZTiefe, MaxZTiefe, Nullpunkt2, NullpunktXY2, NullpunktX2, NullpunktY2, Nullpunkt42, Parkposition2,
              SBTiefeZ, SBMaxZ},
             false);
  // All 24 buttons from the XY, Z and fourth-axis tables.
  for (QWidget* w : JogButtons()) w->setEnabled(false);
}

void TManuellPanel::ShowWorkOffset(int32_t w) {
  QWidget* mainOffset = Quorvex ? static_cast<QWidget*>(Quorvex->bMultipleZero) : nullptr;
  QWidget* touchOffset = FNewQuorvex ? FNewQuorvex->findChild<QWidget*>(QStringLiteral("sbGXX")) : nullptr;
  // Offsets 0 to 5 map to G54 to G59, and anything else to G53; w = 2 gives G56.
  const QString caption = QStringLiteral("G%1").arg(w >= 0 && w <= 5 ? 54 + w : 53);
  auto setCaption = [&caption](QWidget* target) {
    if (auto* b = qobject_cast<QAbstractButton*>(target)) b->setText(caption);
  };
  // Only offsets 0 to 5 relabel the dialog's own button and raise the matching main-window button.
  if (w >= 0 && w <= 5) {
    bMultipleZero->setText(caption);
    if (Quorvex && Quorvex->bG[w]) {
      Quorvex->bG[w]->show();
      Quorvex->bG[w]->raise();
    }
  }
  // Offset 6 relabels only the main and touch buttons, as G53. Values outside 0 to 6 change no
  // caption, but they still reach the touch window below.
  if (w >= 0 && w <= 6) {
    setCaption(mainOffset);
    setCaption(touchOffset);
  }
  if (FNewQuorvex) {
    FNewQuorvex->SelectWorkOffset(static_cast<uint32_t>(w));
    FNewQuorvex->ShowWorkOffsetImage(w);
  }
}

// LastManualPage is the page index FormClose stored: 0 jog, 1 targeted, 2 handwheel, 3 edge
// finder, 4 softstick. With no page stored and no handwheel, page 0 is shown directly. A present
// handwheel in handwheel mode reopens the handwheel page, and its panel and flag are cleared
// first. ManualByKey forces the jog page. Any other stored index shows its page.
void TManuellPanel::ChooseStartPage() {
  const int32_t p = LastManualPage;
  const bool h = HandwheelInput.Present != 0;
  if (p < 0 || (h && ManualByHandwheel)) {
    if (!h) {
      ShowPage(0);
    } else if (!ManualByKey && ManualByHandwheel) {
      HandradPanel->hide();
      ManualByHandwheel = 0;
      HandradBtnClick();
    } else {
      ManualByKey = 0;
      ManuellBtnClick();
    }
  } else if (ManualByKey) {
    ManualByKey = 0;
    ManuellBtnClick();
  } else {
    switch (p) {
      case 0: ManuellBtnClick(); break;
      // The page's shown flag is cleared before its click handler runs; the softstick and
      // edge-finder cases do the same.
      case 1: TargetedPageShown = 0; GezFahrBtnClick(); break;
      case 2: HandradBtnClick(); break;
      case 3: EdgeFinderPageShown = 0; KantenTasterBtnClick(); break;
      case 4: SoftstickShown = 0; SoftstickBtnClick(); break;
      default: break;
    }
  }
}

// With the main window's left panel visible, the spindle, coolant, measuring-device and
// pilot-laser states are copied from it. Spindle and coolant are also passed to
// SetSpindleCoolantState as 1 and 2. Without that panel, spindle and coolant are shown off, and
// the pilot laser is cleared only under CBMLaser with UL set and a dosing output assigned.
void TManuellPanel::TakeOverLeftPanelOutputs() {
  const bool leftShown = Quorvex && Quorvex->pLeft && Quorvex->pLeft->isVisible();
  const QColor lime(Qt::green), blue(Qt::blue);
  if (leftShown) {
    if (SpindleOutputAssigned() && Quorvex->SpindelSignal) {
      SpindelSignal->setChecked(Quorvex->SpindelSignal->isChecked());
      alSpindelSignal->SetFaceColor(SpindelSignal->isChecked() ? lime : blue);
      SetSpindleCoolantState(1, SpindelSignal->isChecked());
    }
    if (OptionTicked(&TPagesDlg::cbLaser) || OptionTicked(&TPagesDlg::cbKamera) ||
        OptionTicked(&TPagesDlg::CBMLaser)) {
      if (Quorvex->cbUseMessgeraet) cbUseMessgeraet->setChecked(Quorvex->cbUseMessgeraet->isChecked());
      if (QCheckBox* laser = MainPilotLaserBox()) cbUsePilotLaser->setChecked(laser->isChecked());
      if (Quorvex->alUseMessgeraet) alUseMessgeraet->SetFaceColor(Quorvex->alUseMessgeraet->FaceColor());
      if (Quorvex->alUsePilotLaser) alUsePilotLaser->SetFaceColor(Quorvex->alUsePilotLaser->FaceColor());
    }
    if (CoolantOutputAssigned() && Quorvex->KuehlerSignal) {
      KuehlerSignal->setChecked(Quorvex->KuehlerSignal->isChecked());
      alKuehlerSignal->SetFaceColor(KuehlerSignal->isChecked() ? lime : blue);
      SetSpindleCoolantState(2, KuehlerSignal->isChecked());
    }
    return;
  }
  if (SpindleOutputAssigned()) {
    SpindelSignal->setChecked(false);
    alSpindelSignal->SetFaceColor(blue);
  }
  if (CoolantOutputAssigned()) {
    KuehlerSignal->setChecked(false);
    alKuehlerSignal->SetFaceColor(blue);
  }
  if (OptionTicked(&TPagesDlg::CBMLaser) && Par(P::UL) && DosingOutputAssigned) {
    cbUsePilotLaser->setChecked(false);
    PilotLaserOn = 0;
    alUsePilotLaser->SetFaceColor(blue);
  }
}

void TManuellPanel::FormShow() {
  // While set, SpindelSignalClick and KuehlerSignalClick ignore every click, so the box changes
  // made during showing switch no output.
  ShowInProgress = 1;
  LoadTexte(this);
  ShowTextIdHints(this);
  ApplyHints();
  if (TouchUiActive) VRasterDummy->show();
  // Every showing starts with endless jogging.
  RasterBox->setCurrentIndex(0);
  RasterBox->update();
  SetJogRaster(0);
  cbUseMessgeraetClick();
  KantenTasterBtn->setVisible(ProbeInputAvailable);
  if (ProbeInputAvailable) KantenTasterBtn->raise();
  else KantenTasterBtnEnabled->hide();
  bAbtastPlatte->setVisible(PageButtonOffered(5));
  if (PageButtonOffered(5)) bAbtastPlatte->raise();
  else bAbtastPlatteEnabled->hide();
  // Replaces the raster 0 set above with the engine's raster; that step is skipped when JOGENDLESS
  // is set.
  ShowRasterFromEngine();
  RasterEditPending = 0;
  ApplyDeviceOptions();
  // An unassigned output's lamp ends grey and disabled, because TakeOverLeftPanelOutputs only
  // recolours assigned outputs.
  if (!SpindleOutputAssigned()) {
    alSpindelSignal->setEnabled(false);
    alSpindelSignal->SetFaceColor(QColor(Qt::gray));
  }
  if (!CoolantOutputAssigned()) {
    alKuehlerSignal->setEnabled(false);
    alKuehlerSignal->SetFaceColor(QColor(Qt::gray));
  }
  TakeOverLeftPanelOutputs();
  ApplyProbeEnabling();
  ApplyOemAndAxisRules();
  ApplyOemHiding();
  // Must follow ApplyOemHiding; see that method for which widgets come back.
  ApplyFourthAxisOption();
  FormMouseMove();
  if (OptionTicked(&TPagesDlg::cbUseMultipleZeroPoints)) {
    pGXX->setEnabled(true);
    gbNullpunktEinstellung->hide();
  } else {
    pGXX->hide();
    bNullpunktData->hide();
  }
  SoftstickShown = 0;
  ChooseStartPage();
  RasterBox->setItemText(0, QString::fromStdString(GetText(6, 12)));
  // Any index below 1, including an empty box, selects the renamed first item.
  if (RasterBox->currentIndex() < 1) RasterBox->setCurrentText(RasterBox->itemText(0));
  ShowCaptionAndUnits();
  if (OptionTicked(&TPagesDlg::cbUseMultipleZeroPoints)) {
    ShowWorkOffset(ActiveWorkOffset);
    // The log labels every offset from 6 up as G53, while ShowWorkOffset relabels only 6.
    ProtocolLineFormat("Nullpunkt-Button G%d", ActiveWorkOffset >= 6 ? 53 : 54 + ActiveWorkOffset);
    RefreshWorkOffsetFields();
  }
  // While the angle-scale sequence runs, the dialog opens on the jog page with zero setting, plate
  // probing and saving locked, and the close button takes text (3, 0).
  if (AngleScaleStep > 0) {
    ManuellBtnClick();
    SetEnabled({p0Setzen, b0SetzenX, b0SetzenY, b0SetzenZ, b0SetzenXY, b0SetzenXYZ, b0Setzen4, bAbtastPlatte,
                SpeichernButton},
               false);
    BitBtn1->setText(QString::fromStdString(GetText(3, 0)));
  }
  // Both flags are cleared only at the very end, after ChooseStartPage has run its page handlers.
  FirstShowPending = 0;
  ShowInProgress = 0;
}

void TManuellPanel::FormMouseMove() {
  if (Quorvex) {
    Quorvex->CursorZone = 1;
    Quorvex->setCursor(Qt::ArrowCursor);
  }
  setCursor(Qt::ArrowCursor);
}

void TManuellPanel::CloseCameraWithDialog() {
  // Does nothing when no camera form exists. Otherwise the measuring-device state goes back to the
  // main window, but only while its left panel shows.
  if (!FCameraForm2) return;
  CloseCameraView();
  if (Quorvex && Quorvex->pLeft && Quorvex->pLeft->isVisible() && Quorvex->cbUseMessgeraet)
    Quorvex->cbUseMessgeraet->setChecked(cbUseMessgeraet->isChecked());
}

void TManuellPanel::FormClose() {
  // The first visible page in this order is recorded for ChooseStartPage. When none is visible,
  // the previous value stays.
  if (FahrPanel->isVisibleTo(this)) LastManualPage = 0;
  else if (GezFahrPanel->isVisibleTo(this)) LastManualPage = 1;
  else if (HandradPanel->isVisibleTo(this)) LastManualPage = 2;
  else if (KantenPanel->isVisibleTo(this)) LastManualPage = 3;
  else if (SoftstickPanel->isVisibleTo(this)) LastManualPage = 4;
  CloseCameraWithDialog();
}

void TManuellPanel::BitBtn1Click() {
  // These coordinates are what FormCreate reads back on the next creation outside the touch
  // design.
  RegWriteValue(RegValueId::ManualLeft, x(), x(), nullptr);
  RegWriteValue(RegValueId::ManualTop, y(), y(), nullptr);
  ProtocolLine("Manual move dialog end");
  FastJogModifier = 0;
  HandwheelInput.HRSTOPP = 0;
  // Step 1 marks the first optical entry and step 3 the second, and only with the measuring or
  // pilot box ticked. This must test the step before it is advanced below.
  if ((cbUseMessgeraet->isChecked() || cbUsePilotLaser->isChecked()) && (AngleScaleStep == 1 || AngleScaleStep == 3))
    AngleScaleOptical[AngleScaleStep == 1 ? 0 : 1] = 1;
  CloseCameraWithDialog();
  if (Quorvex && (OptionTicked(&TPagesDlg::cbLaser) || OptionTicked(&TPagesDlg::CBMLaser))) {
    if (Quorvex->cbUseMessgeraet) Quorvex->cbUseMessgeraet->setChecked(false);
    if (Quorvex->alUseMessgeraet) Quorvex->alUseMessgeraet->SetFaceColor(QColor(Qt::blue));
    AuxOutputOn = 0;
    if (Quorvex->pLeft && Quorvex->pLeft->isVisible()) {
      if (QCheckBox* laser = MainPilotLaserBox()) {
        // The main window's handler must not switch the output back on.
        const QSignalBlocker guard(laser);
        laser->setChecked(false);
      }
      if (Quorvex->alUsePilotLaser) Quorvex->alUsePilotLaser->SetFaceColor(QColor(Qt::blue));
      PilotLaserOn = 0;
    }
  }
  // Steps 1 and 3 advance to 2 and 4, so a following FormShow with AngleScaleStep > 0 still locks
  // the zero controls.
  if (AngleScaleStep == 1) AngleScaleStep = 2;
  else if (AngleScaleStep == 3) AngleScaleStep = 4;
  EndeMan();
  if (TouchUiActive && FNewQuorvex) FNewQuorvex->RefocusRequest = 1;
  if (Quorvex && Quorvex->alSpindelSignal) Quorvex->alSpindelSignal->SetFaceColor(QColor(Qt::blue));
  GuardTick = Tick;
  if (Quorvex) Quorvex->DialogGuard = 1;
}

void TManuellPanel::Timer1Timer() {
  ManuellShowModal();
  // At most one request is served per tick, in the order close, approach, save. Each flag is
  // cleared before its handler runs, and requests still pending wait for later ticks.
  if (CloseRequested) {
    CloseRequested = 0;
    BitBtn1Click();
  } else if (ApproachMenuRequested) {
    ApproachMenuRequested = 0;
    AnfahrenButtonClick();
  } else if (SaveMenuRequested) {
    SaveMenuRequested = 0;
    SpeichernButtonClick();
  }
}
