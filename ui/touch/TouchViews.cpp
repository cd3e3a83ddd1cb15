// The touch window's three main views, its menu bar and the graphic's place.
#include <QAction>
#include <QLabel>
#include <functional>

#include "settings/UserLevels.h"
#include "components/ColorBut.h"
#include "components/PanelButton.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/SplitView.h"
#include "ui/touch/TouchColours.h"
#include "ui/touch/TouchImage.h"

namespace {
// Both helpers report false while there is no classic window.
bool JobRuns() { return Quorvex && Quorvex->JobRunning; }
bool JobLoaded() { return Quorvex && Quorvex->JobLoaded; }
void ResizePreview() {
  if (Quorvex) Quorvex->ResizePreview();
}
// Grey while a job runs, silver otherwise, with black text in both cases.
void SetMenuButtonIdle(TColorBut* menu) {
  SetButtonColours(menu, JobRuns() ? kGreyButton : kSilverButton, Qt::black);
}
}  // namespace

// In the graphic view the frame grows by the readout's height: a height of 400 with a 120-high
// pPosPanel gives a 520-high frame, while pGrafik stays 400. The frame keeps its y, the function
// strip follows the frame's height, and either the frame or the menu window ends up on top.
void TFNewQuorvex::PlaceGraphicPanel(bool show, int left, int width, int height) {
  // In the graphic view the large readout lies under the drawing surface.
  const int frameHeight = cbGrafik->Color() == ActiveTabColour ? height + pPosPanel->height() : height;
  pGrafiShow->setGeometry(left, pGrafiShow->y(), width, frameHeight);
  pGrafik->resize(width, height);
  pGrafikFunk->resize(pGrafikFunk->width(), pGrafiShow->height());
  pGrafiShow->repaint();
  ResizePreview();
  pGrafiShow->setVisible(show);
  if (show)
    pGrafiShow->raise();
  else
    pMenueWindow->raise();
}

// The menu window's column minus the positions strip beneath it, read from the current widgets.
TFNewQuorvex::GraphicPlace TFNewQuorvex::MenuWindowPlace() const {
  return {true, pMenueWindow->x(), pMenueWindow->width(), pMenueWindow->height() - pMenuePositions->height()};
}

// Starts at the dialog's right edge and takes the rest of the menu area: a dialog at 0 that is 300
// wide, in a 1000-wide area, gives left 300 and width 700.
TFNewQuorvex::GraphicPlace TFNewQuorvex::BesideDialogPlace(int dialogLeft, int dialogWidth) const {
  return {true, dialogLeft + dialogWidth, MenuArea.width() - dialogWidth, MenuArea.height()};
}

// Same geometry as the menu window, so the panel is still sized, but it is not shown.
TFNewQuorvex::GraphicPlace TFNewQuorvex::HiddenPlace() const {
  GraphicPlace place = MenuWindowPlace();
  place.show = false;
  return place;
}

// The move sets an absolute x, but the resize adds to the current width, so each call widens the
// window again; MenuArea and the strip are derived after both.
void TFNewQuorvex::LayoutMenuWindow() {
  pMenueWindow->move(pOpenManuell->width(), pMenueWindow->y());
  pMenueWindow->resize(pMenueWindow->width() + pOpenManuell->width(), pMenueWindow->height());
  MenuArea = QRect(pMenueWindow->x(), pMenueWindow->y(), pMenueWindow->width(),
                   pMenueWindow->height() - pMenuePositions->height());
  // The positions strip starts at x 0 in its parent and spans the menu area's width.
  pMenuePositions->setGeometry(0, pMenuePositions->y(), MenuArea.width(), pMenuePositions->height());
}

// 0 is the main view and 1 the graphic view; any other value leaves the window as it is.
void TFNewQuorvex::RefreshMainView() {
  if (MainView == 0) {
    cbMainClick();
  } else if (MainView == 1) {
    // Cleared so that pbGrafikClick redoes its full layout instead of returning early.
    GraphicPageShown = 0;
    cbGrafikClick();
  }
}

void TFNewQuorvex::cbMainClick() {
  SetSelected(cbMain);
  SetNotSelected(cbGrafik);
  // Grid-move mode is ended before the view changes, since the off-click turns the mode over.
  if (Quorvex && Quorvex->GridMoveMode) imMoveGitterOffClick();
  SetMenuButtonIdle(cbMainMenue);
  Image("imMoveGitterOn")->hide();
  Image("imMoveGitterOff")->hide();
  pPosPanel->hide();
  pbMainClick();
}

void TFNewQuorvex::cbGrafikClick() {
  // The graphic view cannot be chosen while the manual side panel is open.
  if (svManuell->Opened()) return;
  SetNotSelected(cbMain);
  SetSelected(cbGrafik);
  SetMenuButtonIdle(cbMainMenue);
  pbGrafikClick();
}

void TFNewQuorvex::cbMainMenueClick() {
  // Ignored while the panel-locked picture shows or the manual side panel is open.
  if (!Image("ImageManuellPanelLocked")->isHidden() || svManuell->Opened()) return;
  if (Quorvex && Quorvex->GridMoveMode) imMoveGitterOffClick();
  Image("imMoveGitterOn")->hide();
  Image("imMoveGitterOff")->hide();
  SetNotSelected(cbMain);
  SetNotSelected(cbGrafik);
  SetSelected(cbMainMenue);
  pbMainMenueClick();
  pPosPanel->hide();
}

void TFNewQuorvex::SelectMenuBarButton(TColorBut* chosen) {
  // Exactly one of the five tabs ends up selected; a pointer outside the list clears them all.
  for (TColorBut* b : {cbDatei, cbFahren, cbParameter, cbSonderfunktionen, cbHilfe}) {
    if (b == chosen)
      SetSelected(b);
    else
      SetNotSelected(b);
  }
}

void TFNewQuorvex::cbDateiClick() {
  SelectMenuBarButton(cbDatei);
  pbDateiClick();
}

void TFNewQuorvex::cbFahrenClick() {
  SelectMenuBarButton(cbFahren);
  pbFahrenClick();
}

void TFNewQuorvex::cbParameterClick() {
  // Without operator permission the click is ignored and no tab changes.
  if (!OperatorPermitted()) return;
  SelectMenuBarButton(cbParameter);
  pbParameterClick();
}

void TFNewQuorvex::cbSonderfunktionenClick() {
  if (!OperatorPermitted()) return;
  SelectMenuBarButton(cbSonderfunktionen);
  pbSonderfunktionenClick();
}

void TFNewQuorvex::cbHilfeClick() {
  SelectMenuBarButton(cbHilfe);
  pbHilfeClick();
}

namespace {
// Listed in the same order as the menu-bar tabs.
const char* const kMenuPages[] = {"pDatei", "pFahren", "pParameter", "pSonderfunktionen", "pHilfe"};

// The chosen panel button of a row lime, the others silver; the buttons stay hidden.
void MarkPanelButton(TFNewQuorvex& w, const char* chosen, std::initializer_list<const char*> row) {
  // Names that are missing or not panel buttons are skipped; names are compared by their text.
  for (const char* name : row)
    if (auto* b = qobject_cast<TPanelButton*>(w.Control(name))) {
      b->SetPanelColor(qstrcmp(name, chosen) == 0 ? QColor(0, 255, 0) : QColor(0xC0, 0xC0, 0xC0));
      b->Paint();
    }
}
void MarkViewButton(TFNewQuorvex& w, const char* chosen) { MarkPanelButton(w, chosen, {"pbMain", "pbGrafik", "pbMainMenue"}); }
}  // namespace

// The view button is marked before the lock check, so it changes colour even when the view stays
// locked.
void TFNewQuorvex::pbMainClick() {
  MarkViewButton(*this, "pbMain");
  if (!Image("ImageManuellPanelLocked")->isHidden()) return;
  MainView = 0;
  pMenueWindow->hide();
  SidePanelPinned = 0;
  Image("ImageManuellPanelLocked")->hide();
  if (!JobRuns()) EnableOperationImages(true);
  pGrafikColorMenue->hide();
  Control("LBNCFile")->show();
  Control("LBNCFile")->repaint();
  pVorschubSpindel->show();
  HideMenuPages();
  MenuePanel->hide();
  // Graphic controls are usable only while a job is loaded.
  EnableGraphicControls(JobLoaded());
  pGxxButtons->show();
  GraphicPageShown = 0;
  pGrafiShow->move(GraphicPanelLeft, pGrafiShow->y());
  // The progress bar also shows during a pause, not only while the job runs.
  if (JobRuns() || PausePressed) pJobFortschritt->show();
  // The stored panel geometry replaces the position that the move above just set.
  pGrafiShow->setGeometry(GraphicPanelLeft, pGrafiShow->y(), GraphicPanelWidth, GraphicPanelHeight);
  pGrafik->resize(OverviewGraphicSize);
  pGrafikFunk->resize(pGrafikFunk->width(), GraphicPanelHeight);
  // A dialog of the menu view may have left the preview hidden.
  pGrafiShow->show();
  // With the side panel open the preview is not raised, so the panel stays on top.
  if (!svManuell->Opened()) {
    pGrafiShow->raise();
    pGrafiShow->repaint();
    pGrafik->raise();
  }
  ResizePreview();
}

void TFNewQuorvex::pbGrafikClick() {
  MarkViewButton(*this, "pbGrafik");
  if (!Image("ImageManuellPanelLocked")->isHidden()) return;
  MainView = 1;
  pMenueWindow->hide();
  SidePanelPinned = 0;
  Image("ImageManuellPanelLocked")->hide();
  if (!JobRuns()) EnableOperationImages(true);
  Control("LBNCFile")->hide();
  HideMenuPages();
  MenuePanel->hide();
  pGxxButtons->hide();
  pVorschubSpindel->hide();
  pPosPanel->show();
  // A second click skips the layout below; the main view, the menu view and RefreshMainView clear
  // the flag so that the layout runs again.
  if (GraphicPageShown) return;
  // The frame takes the listing's column and reaches down to the operation bar; the move
  // page keeps its designed height.
  pGrafiShow->move(Control("LBNCFile")->x(), pGrafiShow->y());
  pJobFortschritt->hide();
  // Everything left of the right-hand columns: a 1280-wide form with 100, 40 and 60 taken off
  // gives a 1080-wide frame.
  const int frameWidth = width() - pButtonsRight->width() - pOpenManuell->width() - pGrafikFunk->width();
  // The frame reaches from its own top down to the top of the operation bar.
  const int frameHeight = Control("pBetriebsarten")->y() - pGrafiShow->y();
  pGrafiShow->resize(frameWidth, frameHeight);
  // The drawing surface ends where the position panel begins.
  pGrafik->resize(frameWidth, pPosPanel->y());
  pGrafikFunk->resize(pGrafikFunk->width(), frameHeight);
  pGrafiShow->show();
  pGrafiShow->raise();
  pGrafiShow->repaint();
  ResizePreview();
  pGrafiShow->raise();
  pGrafik->raise();
  GraphicPageShown = 1;
  pGrafikColorMenue->setVisible(JobLoaded());
  EnableGraphicControls(JobLoaded());
}

void TFNewQuorvex::pbMainMenueClick() {
  MarkViewButton(*this, "pbMainMenue");
  pMenueWindow->show();
  pMenueWindow->raise();
  // The graphic moves into the menu window's column, above the positions strip.
  PlaceGraphicPanel(MenuWindowPlace());
  EnableOperationImages(false);
  pGrafikColorMenue->hide();
  Control("LBNCFile")->hide();
  MenuePanel->show();
  MenuePanel->raise();
  pMenuePositions->show();
  pMenuePositions->raise();
  // Cleared so that the next graphic view lays itself out again.
  GraphicPageShown = 0;
}

namespace {
// One menu page under its menu-bar tab, the others hidden; the page's rules run before it
// shows. The rules copy the classic menu's state and never write it back.
void ShowMenuPage(TFNewQuorvex& w, const char* page, const TColorBut* tab, const std::function<void()>& rules) {
  // The chosen page is never hidden here; only the other pages are.
  for (const char* name : kMenuPages)
    if (qstrcmp(name, page) != 0) w.Control(name)->hide();
  QWidget* shown = w.Control(page);
  // The page's left edge is set under its tab, mapped into form coordinates, and its top to the
  // file listing's top.
  shown->move(tab->mapTo(&w, QPoint(0, 0)).x(), w.Control("LBNCFile")->y());
  shown->raise();
  // The rules run after the raise but before the show, so the page appears with their state
  // already applied.
  if (rules) rules();
  shown->show();
}

void MarkPageButton(TFNewQuorvex& w, const char* chosen) {
  MarkPanelButton(w, chosen, {"pbDatei", "pbFahren", "pbParameter", "pbSonderfunktionen", "pbHilfe"});
}

// A null action leaves the control as it is.
void CopyVisible(QWidget* to, const QAction* from) {
  if (from) to->setVisible(from->isVisible());
}
void CopyEnabled(QWidget* to, const QAction* from) {
  if (from) to->setEnabled(from->isEnabled());
}
}  // namespace

void TFNewQuorvex::pbDateiClick() {
  MarkPageButton(*this, "pbDatei");
  ShowMenuPage(*this, "pDatei", cbDatei, nullptr);
}

void TFNewQuorvex::pbFahrenClick() {
  MarkPageButton(*this, "pbFahren");
  ShowMenuPage(*this, "pFahren", cbFahren, [this] {
    // The start buttons work only with a loaded job.
    for (const char* name : {"bStart", "bStartAb", "bStartEinzelSchritt"}) Control(name)->setEnabled(JobLoaded());
  });
}

void TFNewQuorvex::pbParameterClick() {
  MarkPageButton(*this, "pbParameter");
  // Reset first so that the shrink in the rules does not build up: with 500 and a 40-high button
  // the page is 460 after every click.
  pParameter->resize(pParameter->width(), ParameterPanelHeight);
  ShowMenuPage(*this, "pParameter", cbParameter, [this] {
    QWidget* basic = Control("bGrundEinstellungenAnzeigen");
    // A non-zero BASICSET hides the basic-settings button and takes its height off the page.
    if (ParamTable[P::BASICSET].value != 0) {
      pParameter->resize(pParameter->width(), pParameter->height() - basic->height());
      basic->hide();
    } else {
      basic->show();
    }
    // Without the classic window the buttons keep whatever state they last had.
    if (!Quorvex) return;
    CopyVisible(Control("bProfilSichern"), Quorvex->MaschineSichern);
    CopyVisible(Control("bProfilSichernSelektiv"), Quorvex->MaschineLadenSelektiv);
    CopyVisible(Control("bProfilLaden"), Quorvex->MaschineLaden);
    CopyVisible(Control("bParameterSichernAls"), Quorvex->ParamSichernals);
    CopyVisible(Control("bParameterLaden"), Quorvex->Laden1);
  });
}

void TFNewQuorvex::pbSonderfunktionenClick() {
  MarkPageButton(*this, "pbSonderfunktionen");
  ShowMenuPage(*this, "pSonderfunktionen", cbSonderfunktionen, [this] {
    // The page's buttons copy only the enabled state of the classic menu's items.
    if (!Quorvex) return;
    CopyEnabled(Control("bMotorTest"), Quorvex->Motortest1);
    CopyEnabled(Control("b2DCAM"), Quorvex->N2DCAM1);
    CopyEnabled(Control("bLaserSchneidTest"), Quorvex->Laserschneidtest1);
    CopyEnabled(Control("bLaserGraustufenTest"), Quorvex->Lasertest1);
    CopyEnabled(Control("bSteuerung"), Quorvex->Steuerung1);
    CopyEnabled(Control("bPositionPruefen"), Quorvex->rehoming);
    CopyEnabled(Control("bAuslieferungszustand"), Quorvex->paramreset);
    CopyEnabled(Control("bTeachIn"), Quorvex->teachin);
  });
}

void TFNewQuorvex::pbHilfeClick() {
  MarkPageButton(*this, "pbHilfe");
  ShowMenuPage(*this, "pHilfe", cbHilfe, nullptr);
}
