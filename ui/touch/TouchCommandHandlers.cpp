// The touch window's short handlers: most hand their command to the classic window, the
// stopwatch or the job-run dialog; the handwheel page's buttons raise the flags the
// handwheel mode polls; the softstick page keeps its axis locks.
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>

#include "components/ColorBut.h"
#include "components/Softstick.h"
#include "manual/HandwheelInput.h"
#include "run/dialogs/PlottenPanel.h"
#include "ui/aux/Stopwatch.h"
#include "ui/main/Quorvex.h"
#include "ui/main/UserLevelButton.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/SplitView.h"

namespace {
// Copies the tick only when both boxes exist; otherwise it does nothing.
void CopyTick(const QCheckBox* from, QCheckBox* to) {
  if (from && to) to->setChecked(from->isChecked());
}
}  // namespace

// The timer is forwarded to the classic window only while that window exists.
void TFNewQuorvex::KeyTimerWTimer() {
  if (Quorvex) Quorvex->KeyTimerTimer();
}

// The two labels call ToggleHold with the X and Y arguments in swapped order, so the clicked
// label's axis always comes last.
void TFNewQuorvex::Label30Click() {
  TSoftstick::ToggleHold(SoftstickYLocked, Text("Label31"), 'Y', SoftstickXLocked, Text("Label30"), 'X');
}

void TFNewQuorvex::Label31Click() {
  TSoftstick::ToggleHold(SoftstickXLocked, Text("Label30"), 'X', SoftstickYLocked, Text("Label31"), 'Y');
}

// Each handwheel button only sets its flag to 1; nothing here clears it again.
void TFNewQuorvex::HRRefBtnClick() { HandwheelInput.HRGOTOREF = 1; }
void TFNewQuorvex::Set0BtnClick() { HandwheelInput.HRSETAX0 = 1; }
void TFNewQuorvex::Goto0BtnClick() { HandwheelInput.HRGOTO0 = 1; }
void TFNewQuorvex::Set000BtnClick() { HandwheelInput.HRSET0 = 1; }

// The menu bar is disabled and the special-functions page hidden before the warm-up is handed to
// the classic window.
void TFNewQuorvex::SpindelWarmlaufClick() {
  EnableMenuBar(false);
  Control("pSonderfunktionen")->hide();
  if (Quorvex) Quorvex->SpindelWarmlaufClick();
}

void TFNewQuorvex::UhrStartBtnClick() {
  if (uhrform) uhrform->BitBtn1Click();
}
void TFNewQuorvex::UhrStopBtnClick() {
  if (uhrform) uhrform->BitBtn2Click();
}
void TFNewQuorvex::UhrResetBtnClick() {
  if (uhrform) uhrform->BitBtn3Click();
}

// One chained assignment clears all three single-step flags; the job-run dialog's checkbox is
// unticked only when both the dialog and the box exist.
void TFNewQuorvex::cbStopEinzelschrittClick() {
  SingleStep = SingleStepRunShown = SingleStepWaitShown = 0;
  if (PlottenPanel && PlottenPanel->CBEinzelschritt) PlottenPanel->CBEinzelschritt->setChecked(false);
}

// restoreOverrideCursor removes one stacked cursor per call, so the loop repeats until none is
// left.
void TFNewQuorvex::VarEdit1Exit() {
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

// Acts only in the menu view: it hides all five menu pages and switches back to main view 0 before
// refreshing.
void TFNewQuorvex::svManuellOpened() {
  if (!MenuViewActive()) return;
  for (const char* page : {"pSonderfunktionen", "pHilfe", "pParameter", "pFahren", "pDatei"}) Control(page)->hide();
  MainView = 0;
  RefreshMainView();
}

void TFNewQuorvex::cbKeineKuehlungClick() {
  if (ManuellPanel) CopyTick(cbKeineKuehlung, ManuellPanel->cbKeineKuehlung);
}

void TFNewQuorvex::cbKeineSpindelClick() {
  if (ManuellPanel) CopyTick(cbKeineSpindel, ManuellPanel->cbKeineSpindel);
}

// Focus moves to the main-menu button only while that button is enabled.
void TFNewQuorvex::FormClick() {
  if (cbMainMenue->isEnabled()) cbMainMenue->setFocus();
}

// The main view is refreshed even when there is no classic window to hand the command to.
void TFNewQuorvex::LadeMessdatenDateiClick(QObject*) {
  if (Quorvex) Quorvex->LadeMessdatenDateiClick();
  RefreshMainView();
}

void TFNewQuorvex::EntferneMessdatenClick(QObject*) {
  if (Quorvex) Quorvex->EntferneMessdatenClick();
  RefreshMainView();
}

// The :: reaches the free function of the same name instead of this member.
void TFNewQuorvex::cbUserLevelClick() {
  if (Quorvex) ::cbUserLevelClick(*Quorvex);
}

// The parameters dialog opened on its basic-settings page, whatever the user level, with the
// menu window kept behind it.
void TFNewQuorvex::bGrundEinstellungenAnzeigenClick() {
  // The menu bar is disabled only while ParameterBtnClick runs and is enabled again afterwards.
  pParameter->hide();
  EnableOperationImages(false);
  EnableMenuBar(false);
  // Both flags are set before ParameterBtnClick is called, so it runs with them raised.
  KeepMenuWindow = 1;
  ShowBasicSettingsPage = 1;
  ParameterBtnClick();
  EnableMenuBar(true);
  RefreshMainView();
}

void TFNewQuorvex::pGrafiShowMouseMove() { RefreshSideImages(); }
void TFNewQuorvex::pGrafiShowMouseLeave() { MouseOverGraphic = 0; }

// Ignored during a manual move or while the side panel is pinned.
void TFNewQuorvex::pPositionenMouseEnter(QObject*) {
  if (ManualMoveActive || SidePanelPinned) return;
  CloseUnpinnedSidePanel();
  if (Quorvex) Quorvex->PanelOpenGlMouseEnter();
}
