// The touch window's three main views, its menu bar and the graphic's place.
#include <QLabel>

#include "settings/UserLevels.h"
#include "components/ColorBut.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/SplitView.h"
#include "ui/touch/TouchColours.h"
#include "ui/touch/TouchImage.h"

namespace {
bool JobRuns() { return Quorvex && Quorvex->JobRunning; }
bool JobLoaded() { return Quorvex && Quorvex->JobLoaded; }
void ResizePreview() {
  if (Quorvex) Quorvex->ResizePreview();
}
void SetMenuButtonIdle(TColorBut* menu) {
  SetButtonColours(menu, JobRuns() ? kGreyButton : kSilverButton, Qt::black);
}
}  // namespace

void TFNewQuorvex::PlaceGraphicPanel(bool show, int left, int width, int height) {
  // In the graphic view the large readout lies under the drawing surface.
  const int frameHeight = cbGrafik->Color() == kSelectedButton ? height + pPosPanel->height() : height;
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

TFNewQuorvex::GraphicPlace TFNewQuorvex::MenuWindowPlace() const {
  return {true, pMenueWindow->x(), pMenueWindow->width(), pMenueWindow->height() - pMenuePositions->height()};
}

TFNewQuorvex::GraphicPlace TFNewQuorvex::BesideDialogPlace(int dialogLeft, int dialogWidth) const {
  return {true, dialogLeft + dialogWidth, MenuArea.width() - dialogWidth, MenuArea.height()};
}

TFNewQuorvex::GraphicPlace TFNewQuorvex::HiddenPlace() const {
  GraphicPlace place = MenuWindowPlace();
  place.show = false;
  return place;
}

void TFNewQuorvex::LayoutMenuWindow() {
  pMenueWindow->move(pOpenManuell->width(), pMenueWindow->y());
  pMenueWindow->resize(pMenueWindow->width() + pOpenManuell->width(), pMenueWindow->height());
  MenuArea = QRect(pMenueWindow->x(), pMenueWindow->y(), pMenueWindow->width(),
                   pMenueWindow->height() - pMenuePositions->height());
  pMenuePositions->setGeometry(0, pMenuePositions->y(), MenuArea.width(), pMenuePositions->height());
}

void TFNewQuorvex::RefreshMainView() {
  if (MainView == 0) {
    cbMainClick();
  } else if (MainView == 1) {
    GraphicViewPlaced = 0;
    cbGrafikClick();
  }
}

void TFNewQuorvex::cbMainClick() {
  SetSelected(cbMain);
  SetNotSelected(cbGrafik);
  if (Quorvex && Quorvex->GridMoveMode) imMoveGitterOffClick();
  SetMenuButtonIdle(cbMainMenue);
  Image("imMoveGitterOn")->hide();
  Image("imMoveGitterOff")->hide();
  pPosPanel->hide();
  pbMainClick();
}

void TFNewQuorvex::cbGrafikClick() {
  if (svManuell->Opened()) return;
  SetNotSelected(cbMain);
  SetSelected(cbGrafik);
  SetMenuButtonIdle(cbMainMenue);
  pbGrafikClick();
}

void TFNewQuorvex::cbMainMenueClick() {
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
  if (UserLevelsOn && CurrentUserLevel == 0) {
    if (Quorvex) Quorvex->ShowNotPermitted();
    return;
  }
  SelectMenuBarButton(cbParameter);
  pbParameterClick();
}

void TFNewQuorvex::cbSonderfunktionenClick() {
  if (UserLevelsOn && CurrentUserLevel == 0) {
    if (Quorvex) Quorvex->ShowNotPermitted();
    return;
  }
  SelectMenuBarButton(cbSonderfunktionen);
  pbSonderfunktionenClick();
}

void TFNewQuorvex::cbHilfeClick() {
  SelectMenuBarButton(cbHilfe);
  pbHilfeClick();
}

// The view handlers below lay out the panels; the touch shell's own work adds the NC list,
// the operating bar's rules and the job strip's rules to them.
void TFNewQuorvex::pbMainClick() {
  if (!Image("ImageManuellPanelLocked")->isHidden()) return;
  MainView = 0;
  pMenueWindow->hide();
  Image("ImageManuellPanelLocked")->hide();
  if (!JobRuns()) EnableOperationImages(true);
  pGrafikColorMenue->hide();
  pVorschubSpindel->show();
  pGxxButtons->show();
  HideMenuPages();
  MenuePanel->hide();
  if (JobLoaded()) EnableGraphicControls(true);
  GraphicViewPlaced = 0;
  if (JobRuns() || PausePressed) pJobFortschritt->show();
  pGrafiShow->setGeometry(GraphicPanelLeft, pGrafiShow->y(), GraphicPanelWidth, GraphicPanelHeight);
  pGrafik->resize(OverviewGraphicSize);
  pGrafikFunk->resize(pGrafikFunk->width(), GraphicPanelHeight);
  pGrafiShow->show();
  if (!svManuell->Opened()) pGrafiShow->raise();
  ResizePreview();
}

void TFNewQuorvex::pbGrafikClick() {
  if (!Image("ImageManuellPanelLocked")->isHidden()) return;
  MainView = 1;
  pMenueWindow->hide();
  Image("ImageManuellPanelLocked")->hide();
  HideMenuPages();
  MenuePanel->hide();
  pGxxButtons->hide();
  pVorschubSpindel->hide();
  pPosPanel->show();
  if (GraphicViewPlaced) return;
  // The frame starts right of the side-panel opener and ends at the tool column.
  const int left = pOpenManuell->width();
  const int width = this->width();
  const int frameWidth = width - pButtonsRight->width() - pOpenManuell->width() - pGrafikFunk->width();
  const int frameHeight = Control("pBetriebsarten")->y() - pGrafiShow->y();
  pGrafiShow->setGeometry(left, pGrafiShow->y(), frameWidth, frameHeight);
  pGrafik->resize(frameWidth, pPosPanel->y());
  pGrafikFunk->resize(pGrafikFunk->width(), frameHeight);
  pGrafiShow->show();
  pGrafiShow->raise();
  ResizePreview();
  GraphicViewPlaced = 1;
  pGrafikColorMenue->setVisible(JobLoaded());
  EnableGraphicControls(JobLoaded());
}

void TFNewQuorvex::pbMainMenueClick() {
  pMenueWindow->show();
  pMenueWindow->raise();
  PlaceGraphicPanel(MenuWindowPlace());
  EnableOperationImages(false);
  pGrafikColorMenue->hide();
  MenuePanel->show();
  MenuePanel->raise();
  pMenuePositions->show();
  pMenuePositions->raise();
  GraphicViewPlaced = 0;
}

namespace {
// One drop-down page shown under its menu-bar button, the others hidden.
void ShowMenuPage(TFNewQuorvex& w, const char* page, const TColorBut* button) {
  for (const char* name : {"pDatei", "pFahren", "pParameter", "pSonderfunktionen", "pHilfe"})
    if (qstrcmp(name, page) != 0) w.Control(name)->hide();
  QWidget* shown = w.Control(page);
  const QPoint at = button->mapTo(&w, QPoint(0, 0));
  shown->move(at.x(), w.MenuePanel->y() + w.MenuePanel->height());
  ShowInFront(shown);
}
}  // namespace

void TFNewQuorvex::pbDateiClick() { ShowMenuPage(*this, "pDatei", cbDatei); }
void TFNewQuorvex::pbFahrenClick() {
  for (const char* name : {"bStart", "bStartAb", "bStartEinzelSchritt"}) Control(name)->setEnabled(JobLoaded());
  ShowMenuPage(*this, "pFahren", cbFahren);
}
void TFNewQuorvex::pbParameterClick() { ShowMenuPage(*this, "pParameter", cbParameter); }
void TFNewQuorvex::pbSonderfunktionenClick() { ShowMenuPage(*this, "pSonderfunktionen", cbSonderfunktionen); }
void TFNewQuorvex::pbHilfeClick() { ShowMenuPage(*this, "pHilfe", cbHilfe); }

// The preview's move-grid mode is switched off; the grid-move work adds the preview's side.
void TFNewQuorvex::imMoveGitterOffClick() {
  Image("imMoveGitterOn")->hide();
  ShowInFront(Image("imMoveGitterOff"));
  if (Quorvex) Quorvex->GridMoveMode = 0;
}
