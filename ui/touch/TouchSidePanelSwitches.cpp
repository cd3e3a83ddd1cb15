// The side panel's switches (spindle, coolant, measuring device), its raster box, the
// softstick's axis locks and the hover rules that close the panel or end its manual mode.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <cstring>

#include "app/LanguageTexts.h"
#include "components/VarEdit.h"
#include "manual/ManualMove.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/UserLevels.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/params/PagesDlg.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/ManualDialogTwins.h"
#include "ui/touch/SplitView.h"
#include "ui/touch/TouchHover.h"
#include "ui/touch/TouchImage.h"

// Set to 1 while the pointer is over pGrafikFunk, and cleared when it leaves.
uint8_t GraphicToolbarHover = 0;

namespace {
// Null when the control is missing or is not a checkbox.
QCheckBox* Box(const TFNewQuorvex& w, const char* name) { return qobject_cast<QCheckBox*>(w.Control(name)); }

// The hidden dialog's handler switches the output by the touch box, its sender.
void SwitchTwin(const TFNewQuorvex& w, const char* name) {
  if (!ManuellPanel) return;
  QCheckBox* box = Box(w, name);
  if (std::strcmp(name, "SpindelSignal") == 0)
    ManuellPanel->SpindelSignalClick(box);
  else
    ManuellPanel->KuehlerSignalClick(box);
}
}  // namespace

// The on and off pictures are shown exclusively, and the visible one is raised.
void TFNewQuorvex::SetSwitchImages(const char* on, const char* off, bool ticked) {
  Image(on)->setVisible(ticked);
  Image(off)->setVisible(!ticked);
  ShowInFront(Image(ticked ? on : off));
}

// Switching on with MATINST at 1 and user levels on ticks the box but only sets SpindleImageHeld,
// leaving the pictures as they were.
void TFNewQuorvex::SpindelSignalClick() {
  QCheckBox* box = Box(*this, "SpindelSignal");
  if (box->isChecked()) {
    box->setChecked(false);
    SetSwitchImages("ImageSpindelEin", "ImageSpindelAus", false);
  } else {
    box->setChecked(true);
    if (ParamTable[P::MATINST].value == 1 && UserLevelsOn)
      SpindleImageHeld = 1;
    else
      SetSwitchImages("ImageSpindelEin", "ImageSpindelAus", true);
  }
  // Runs after the box has changed, so the dialog's handler reads the new state.
  SwitchTwin(*this, "SpindelSignal");
  if (!GezFahrPanel->isHidden()) Control("Panel7")->setFocus();
}

void TFNewQuorvex::KuehlerSignalClick() {
  QCheckBox* box = Box(*this, "KuehlerSignal");
  box->setChecked(!box->isChecked());
  SetSwitchImages("ImageKuehlungEin", "ImageKuehlungAus", box->isChecked());
  SwitchTwin(*this, "KuehlerSignal");
  if (!GezFahrPanel->isHidden()) Control("Panel7")->setFocus();
}

// Ticking the device pins the side panel. With the camera option on, it also shows the
// camera-search note, as text on a QLabel or as a Caption property otherwise.
void TFNewQuorvex::cbUseMessgeraetClick(QObject*) {
  const bool ticked = !cbUseMessgeraet->isChecked();
  cbUseMessgeraet->setChecked(ticked);
  SetSwitchImages("ImageKameraEin", "ImageKameraAus", ticked);
  if (ticked) {
    SidePanelPinned = 1;
    Image("ImageManuellPanelLocked")->show();
  }
  ImageKameraAusMouseEnter();
  if (ticked && PagesDlg && PagesDlg->cbKamera && PagesDlg->cbKamera->isChecked()) {
    if (auto* note = qobject_cast<QLabel*>(pSucheKamera))
      note->setText(QString::fromStdString(GetText(2, 100)));
    else
      pSucheKamera->setProperty("Caption", QString::fromStdString(GetText(2, 100)));
    pSucheKamera->show();
    pSucheKamera->repaint();
  }
  if (ManuellPanel) ManuellPanel->cbUseMessgeraetClick();
}

void TFNewQuorvex::ImageKameraAusMouseEnter() {
  // Enters the hover for every pair whose picture is "ImageKamera".
  for (const HoverPair& pair : TouchHoverPairs())
    if (qstrcmp(pair.picture, "ImageKamera") == 0) Hover->Enter(pair);
}

// Switch pairs are skipped. The highlight is pair.highlight or the picture's name plus "Enabled",
// so "ImageGezieltFahren" pairs with "ImageGezieltFahrenEnabled"; only a pair whose highlight is
// showing is swapped back.
void TFNewQuorvex::RestoreButtonImages() {
  for (const HoverPair& pair : TouchHoverPairs()) {
    if (pair.kind == HoverKind::Switch) continue;
    TTouchImage* highlight = Image(pair.highlight ? QString::fromLatin1(pair.highlight)
                                                  : QString::fromLatin1(pair.picture) + "Enabled");
    TTouchImage* normal = Image(QString::fromLatin1(pair.picture));
    if (!highlight || !normal || highlight->isHidden()) continue;
    highlight->hide();
    normal->show();
  }
}

// Resets both raster boxes to item 0 and the jog raster to 0, and puts the language text in the
// edit line.
void TFNewQuorvex::RasterBoxDblClick() {
  if (ManuellPanel && ManuellPanel->RasterBox) ManuellPanel->RasterBox->setCurrentIndex(0);
  RasterBox->setCurrentIndex(0);
  RasterBox->setEditText(QString::fromStdString(GetText(6, 12)));
  RasterBox->repaint();
  SetJogRaster(0);
}

void TFNewQuorvex::RasterBoxChange() {
  const int index = RasterBox->currentIndex();
  if (ManuellPanel && ManuellPanel->RasterBox) {
    ManuellPanel->RasterBox->setCurrentIndex(index);
    ManuellPanel->RasterBox->setEditText(RasterBox->currentText());
  }
  // The free step field is reset to 0 on every change.
  if (auto* free = qobject_cast<TVarEdit*>(Control("VRasterDummy"))) free->SetInitialWert(0);
  // Typed text is no item: the engine jogs endlessly, and the text stays in both boxes until
  // the exit reads it as a free step.
  SetJogRaster(index);
}

void TFNewQuorvex::pVorschubSpindelMouseEnter() { CloseUnpinnedSidePanel(); }

void TFNewQuorvex::pGxxButtonsMouseEnter() {
  // Does nothing while the panel is locked.
  if (!Image("ImageManuellPanelLocked")->isHidden()) return;
  if (CloseUnpinnedSidePanel()) {
    EnableOperationImages(true);
    EnableMenuBar(true);
  }
}

void TFNewQuorvex::pButtonsRightMouseEnter() {
  // Ends the panel's manual mode only when the mode came from the panel, no angle step is pending
  // and the panel is not locked.
  if (ManualModeFromPanel && AngleScaleStep == 0 && Image("ImageManuellPanelLocked")->isHidden())
    EndPanelManualMode(false);
}

void TFNewQuorvex::pGrafikFunkMouseEnter() {
  // Unlike the right-hand buttons, this ignores the lock and passes true.
  if (ManualModeFromPanel && AngleScaleStep == 0) EndPanelManualMode(true);
  GraphicToolbarHover = 1;
}

void TFNewQuorvex::pGrafikFunkMouseLeave() {
  GraphicToolbarHover = 0;
  if (Quorvex) Quorvex->PanelOpenGlMouseLeave();
}

void TFNewQuorvex::pGrafikFunkMouseMove() {
  if (Quorvex) Quorvex->Panel2MouseMove();
}
