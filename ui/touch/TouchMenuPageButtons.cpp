// The buttons of the touch window's move and help pages, the side panel's end button and the
// set-position picture.
#include <QLabel>

#include "app/DocumentOpen.h"
#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "components/ColorBut.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/touch/ClassicCommand.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/SplitView.h"

namespace {
// Gives nullptr when Quorvex does not exist.
QAction* Item(QAction* TQuorvex::*item) { return Quorvex ? Quorvex->*item : nullptr; }
// A move-page button: the page goes, the current view comes back, then the command.
void FromMovePage(TFNewQuorvex& w, void (TFNewQuorvex::*command)()) {
  w.Control("pFahren")->hide();
  w.RefreshMainView();
  (w.*command)();
}
}  // namespace

void TFNewQuorvex::bStartClick() {
  // Without a loaded job, the move page stays open and nothing starts.
  if (!Quorvex || !Quorvex->JobLoaded) return;
  Control("pFahren")->hide();
  RefreshMainView();
  ImageStartClick();
}

void TFNewQuorvex::bStartAbClick() { FromMovePage(*this, &TFNewQuorvex::ImageStartAbClick); }

void TFNewQuorvex::bStartEinzelSchrittClick() {
  Control("pFahren")->hide();
  // SingleStep is set before the view is redrawn and the command runs. The running labels join
  // section 6 texts 127 and 225 with " / ".
  SingleStep = 1;
  RefreshMainView();
  Control("lArbeitsProzessZuruecksetzen")->show();
  Control("lArbeitsProzessZuruecksetzenGrafik")->show();
  const QString running = QString::fromStdString(GetText(6, 127) + " / " + GetText(6, 225));
  Text("lArbeitsProzessLaeuft")->setText(running);
  Text("lArbeitsProzessLaeuftGrafik")->setText(running);
  cbStopEinzelschritt->show();
  RunClassicCommand(Item(&TQuorvex::StartEinzelschritt1));
}

void TFNewQuorvex::bNullpunktXYClick() { FromMovePage(*this, &TFNewQuorvex::ImageNullFahrenButtonClick); }

void TFNewQuorvex::bParkenClick() { FromMovePage(*this, &TFNewQuorvex::ImageParkButtonClick); }

void TFNewQuorvex::bReferenzClick() { FromMovePage(*this, &TFNewQuorvex::ImageReferenzButtonClick); }

// Manual moving runs through the manual dialog here; the side panel keeps its controls.
void TFNewQuorvex::bManuellFahrenClick() {
  Control("pFahren")->hide();
  RefreshMainView();
  TouchSidePanelOpen = 0;
  KeepManualControls = 1;
  RunClassicCommand(Item(&TQuorvex::Manuell1));
}

void TFNewQuorvex::bWerkzeugWaehlenClick() {
  if (!OperatorPermitted()) return;
  Control("pFahren")->hide();
  EnableOperationImages(false);
  EnableMenuBar(false);
  // Both bars are off only while the tool-choice command runs, and they come back afterwards
  // whatever the command does.
  RunClassicCommand(Item(&TQuorvex::Werkzeugwaehlen1));
  EnableOperationImages(true);
  EnableMenuBar(true);
  RefreshMainView();
}

void TFNewQuorvex::bIndexClick() {
  Control("pHilfe")->hide();
  // The manual's path is ExeDir followed by ManualFileName.
  if (Quorvex) OpenDocument(ExeDir + Quorvex->ManualFileName.toStdString());
  RefreshMainView();
}

void TFNewQuorvex::bHaftungClick() {
  Control("pHilfe")->hide();
  RunClassicCommand(Item(&TQuorvex::Haftung1));
  RefreshMainView();
}

void TFNewQuorvex::bUeberQuorvexClick() {
  Control("pHilfe")->hide();
  EnableOperationImages(false);
  EnableMenuBar(false);
  RunClassicCommand(Item(&TQuorvex::UeberQuorvex1));
  EnableMenuBar(true);
  RefreshMainView();
}

void TFNewQuorvex::BitBtn1Click() {
  // Closes the side panel: the manual move flag clears, the manual panel's own end handler runs,
  // then svManuell and TouchSidePanelOpen both report closed.
  ManualMoveActive = 0;
  if (ManuellPanel) ManuellPanel->BitBtn1Click();
  svManuell->SetOpened(false);
  TouchSidePanelOpen = 0;
}

void TFNewQuorvex::posbtnClick() {
  if (Quorvex) Quorvex->posbtnClick();
}
