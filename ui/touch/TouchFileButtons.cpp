// The touch window's file and service buttons. Each runs the classic window's command inside
// the bracket that covers the window's own buttons while that command's dialog is open.
#include <memory>

#include "app/ModalForms.h"
#include "app/RecentFiles.h"
#include "ui/aux/RecentFilesDialog.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/ClassicCommand.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/TouchImage.h"

namespace {
QAction* Item(QAction* TQuorvex::*item) { return Quorvex ? Quorvex->*item : nullptr; }
// A file-page button that runs a picture's handler, which leaves the menu window to it.
void FromFilePage(TFNewQuorvex& w, void (TFNewQuorvex::*picture)()) {
  w.Control("pDatei")->hide();
  w.KeepMenuWindow = 1;
  (w.*picture)();
  w.PlaceGraphicPanel(w.MenuWindowPlace());
  w.RefreshMainView();
}
}  // namespace

void TFNewQuorvex::ImageEditClick() {
  // The graphic view has no listing: it comes back only where it was shown.
  QWidget* listing = Control("LBNCFile");
  const bool listingShown = !listing->isHidden();
  OpenModalBracket("ImageEdit");
  listing->hide();
  RunClassicCommand(Item(&TQuorvex::Editor1));
  pMenueWindow->hide();
  EnableMenuBar(true);
  EnableOperationImages(true);
  listing->setVisible(listingShown);
}

void TFNewQuorvex::ImageDateiOeffnenClick() {
  OpenModalBracket("ImageDateiOeffnen");
  if (Quorvex) Quorvex->Oeffnen1Click();
  PlaceGraphicPanel(MenuWindowPlace());
  RefreshMainView();
  CloseMenuWindowBackdrop();
  if (Quorvex && Quorvex->OpenDialogResult) RefreshDisplay();
  EnableMenuBar(true);
  EnableOperationImages(true);
  RefreshMainView();
}

void TFNewQuorvex::ImageDateiZuletztGeoeffnetClick() {
  HideMenuPages();
  EnableOperationImages(false);
  EnableMenuBar(false);
  Image("ImageDateiZuletztGeoeffnetEnabled")->hide();
  Image("ImageDateiZuletztGeoeffnet")->show();
  if (RecentFileCount > 0) {
    pMenueWindow->show();
    pMenueWindow->raise();
    // OK without a selected line leaves the choice alone: it must not load a stale entry.
    RecentFileChoice = -1;
    {
      auto dialog = std::make_unique<TFormZuletztGeoeffnet>(this);
      ShowModalForm(dialog.get());
      CloseMenuWindowBackdrop();
    }
    if (RecentFileChoice >= 0 && RecentFileChoice < RecentFileCount && Quorvex) {
      Quorvex->CamFileLoaded = 0;
      RecentFilePath = QString::fromStdString(RecentFiles[RecentFileChoice]);
      Quorvex->LoadJobByName(RecentFilePath);
      RefreshDisplay();
    }
  }
  EnableMenuBar(true);
  EnableOperationImages(true);
  // Without a job (none chosen, or the load failed) the graphic buttons have nothing to act on.
  EnableGraphicControls(Quorvex && Quorvex->JobLoaded);
  RefreshMainView();
}

void TFNewQuorvex::bDateiOeffnenClick() { FromFilePage(*this, &TFNewQuorvex::ImageDateiOeffnenClick); }

void TFNewQuorvex::bZuletztGeoeffnetClick() { FromFilePage(*this, &TFNewQuorvex::ImageDateiZuletztGeoeffnetClick); }

void TFNewQuorvex::bDateiOeffnenOhneParameterClick() {
  EnableMenuBar(false);
  Control("pDatei")->hide();
  if (Quorvex) Quorvex->Oeffnen2Click();
  PlaceGraphicPanel(MenuWindowPlace());
  EnableMenuBar(true);
  EnableGraphicControls(Quorvex && Quorvex->JobLoaded);
  RefreshMainView();
}

void TFNewQuorvex::bEditorClick() {
  Control("pDatei")->hide();
  EnableMenuBar(false);
  RunClassicCommand(Item(&TQuorvex::Editor1));
  EnableMenuBar(true);
  RefreshMainView();
}

void TFNewQuorvex::bInstallationsVerzeichnisClick() {
  EnableMenuBar(false);
  Control("pDatei")->hide();
  if (Quorvex) Quorvex->Installationsverzeichnisanzeigen1Click();
  EnableMenuBar(true);
  RefreshMainView();
}

// The signal test ends on its own: the tick brings the bars back on TestWindowClosed.
void TFNewQuorvex::bSignalTestClick() {
  EnableMenuBar(false);
  Control("pSonderfunktionen")->hide();
  // A test that did not start reports no end.
  if (!RunClassicCommand(Item(&TQuorvex::SIGNALTEST1))) EnableMenuBar(true);
}

void TFNewQuorvex::bLaserGraustufenTestClick() {
  EnableMenuBar(false);
  Control("pSonderfunktionen")->hide();
  RunClassicCommand(Item(&TQuorvex::Lasertest1));
  EnableMenuBar(true);
}

void TFNewQuorvex::bLaserSchneidTestClick() {
  EnableMenuBar(false);
  Control("pSonderfunktionen")->hide();
  RunClassicCommand(Item(&TQuorvex::Laserschneidtest1));
  EnableMenuBar(true);
}
