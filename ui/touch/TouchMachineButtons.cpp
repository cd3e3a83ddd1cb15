// The touch window's machine buttons: set zero, move to zero, the targeted move's start,
// the parameters picture, manual mode, the right bar's pictures and the special functions.
#include <QCheckBox>

#include "app/FormTexts.h"
#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "app/WorkOffsets.h"
#include "components/ColorBut.h"
#include "components/Image.h"
#include "components/VarEdit.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "manual/LeftManuell.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/UserLevels.h"
#include "ui/aux/ServiceFunctions.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/params/PagesDlg.h"
#include "ui/touch/ClassicCommand.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/SplitView.h"
#include "ui/touch/TouchColours.h"
#include "ui/touch/TouchImage.h"

namespace {
// False while no Quorvex exists.
bool JobLoaded() { return Quorvex && Quorvex->JobLoaded; }
}  // namespace

// Refuses only when user levels are on and the current level is 0; the refusal is shown through
// Quorvex when it exists.
bool TFNewQuorvex::OperatorPermitted() {
  if (!(UserLevelsOn && CurrentUserLevel == 0)) return true;
  if (Quorvex) Quorvex->ShowNotPermitted();
  return false;
}

// Hides the menu pages and turns both bars off before raising the backdrop window. A given picture
// shows in its plain state with its Enabled twin hidden.
void TFNewQuorvex::OpenModalBracket(const char* picture) {
  HideMenuPages();
  EnableOperationImages(false);
  EnableMenuBar(false);
  if (picture) {
    Image(picture)->show();
    Image(QString::fromLatin1(picture) + "Enabled")->hide();
  }
  pMenueWindow->show();
  pMenueWindow->raise();
}

// KeepMenuWindow is a one-shot request: when it is set, this call clears it and leaves
// pMenueWindow shown, so only the next call hides it.
void TFNewQuorvex::CloseMenuWindowBackdrop() {
  if (KeepMenuWindow)
    KeepMenuWindow = 0;
  else
    pMenueWindow->hide();
}

// Copies each of the six edit results into the manual panel's matching edit as its initial value,
// then starts there. Missing edits are skipped, and nothing happens without ManuellPanel.
void TFNewQuorvex::StartBtnClick() {
  if (!ManuellPanel) return;
  TVarEdit* const own[] = {VarEdit1, VarEdit2, VarEdit3, VarEdit4, VarEdit5, VarEdit6};
  TVarEdit* const twins[] = {ManuellPanel->VarEdit1, ManuellPanel->VarEdit2, ManuellPanel->VarEdit3,
                             ManuellPanel->VarEdit4, ManuellPanel->VarEdit5, ManuellPanel->VarEdit6};
  for (int i = 0; i < 6; ++i)
    if (own[i] && twins[i]) twins[i]->SetInitialWert(own[i]->GetErgebnis());
  if (TargetedMovePageShown) Control("Panel7")->setFocus();
  ManuellPanel->StartBtnClick();
}

void TFNewQuorvex::b0SetzenXClick(QObject* sender) {
  // Matches the sender against a picture and its Enabled variant, so a click on either state of
  // the button counts.
  const auto is = [this, sender](const char* name) {
    return sender == Control(name) || sender == Control(QString::fromLatin1(name) + "Enabled");
  };
  // With the side panel open, the click goes to the manual panel's twin picture; otherwise the
  // zero is set here through LeftManuellClass.
  if (svManuell->Opened()) {
    if (!ManuellPanel) return;
    const std::pair<const char*, TImage*> twins[] = {
        {"b0SetzenManuellXYZ", ManuellPanel->b0SetzenXYZ}, {"b0SetzenManuellXY", ManuellPanel->b0SetzenXY},
        {"b0SetzenManuellX", ManuellPanel->b0SetzenX},     {"b0SetzenManuellY", ManuellPanel->b0SetzenY},
        {"b0SetzenManuellZ", ManuellPanel->b0SetzenZ},     {"b0SetzenManuell4", ManuellPanel->b0Setzen4}};
    for (const auto& [picture, twin] : twins)
      if (is(picture)) ManuellPanel->b0SetzenXClick(twin);
  } else {
    if (MachineNotReady()) {
      // Error 14 is recorded instead of setting any zero.
      ControllerErrorNo = 14;
    } else if (LeftManuellClass) {
      // Each picture's kind number goes to SetZeropoint unchanged: XY, X, Y, Z and the fourth axis
      // use 1, 2, 3, 4 and 10.
      const std::pair<const char*, int32_t> kinds[] = {
          {"b0SetzenManuellXY", 1}, {"bMainNullenX", 2}, {"bMainNullenY", 3}, {"bMainNullenZ", 4}, {"bMainNullen4", 10}};
      for (const auto& [picture, kind] : kinds) {
        if (!is(picture)) continue;
        LeftManuellClass->SetZeropoint(kind);
        // Setting Z lifts the tool; the key that set it must not stop that move.
        if (kind == 4 && ParamTable[P::TLIFT].value != 0) NoStopOnKeyUp = 1;
      }
    }
    // While the multiple-zero control is visible, the active work offset is stored and
    // ActiveZeroX..Z take UX, UY and UZ. All four axis positions and the offset fields are then
    // redrawn.
    if (!Control("bMultipleZero")->isHidden()) {
      ParamsModified = 1;
      StoreWorkOffset(ActiveWorkOffset);
      ActiveZeroX = ParamTable[P::UX].value;
      ActiveZeroY = ParamTable[P::UY].value;
      ActiveZeroZ = ParamTable[P::UZ].value;
      if (LeftManuellClass)
        for (int axis = 0; axis < 4; ++axis) LeftManuellClass->ShowPosition(axis);
      RefreshWorkOffsetFields();
    }
  }
  RefreshAxisDisplays();
  if (TargetedMovePageShown) Control("Panel7")->setFocus();
}

void TFNewQuorvex::bNullenXClick() {
  if (Quorvex) RunClassicCommand(Quorvex->NullpunktXY1);
}

// Both bars go off and CursorZone becomes 1 before the permission check. After the modal PagesDlg
// returns, labels and hints are rebuilt, texts are reloaded if the language changed, and the tab
// whose colour is ActiveTabColour is clicked again.
void TFNewQuorvex::ParameterBtnClick() {
  if (!OperatorPermitted()) return;
  HideMenuPages();
  Image("ImageParameter")->show();
  Image("ImageParameterEnabled")->hide();
  EnableOperationImages(false);
  EnableMenuBar(false);
  if (Quorvex) Quorvex->CursorZone = 1;
  // A refused check must not leave the bars off.
  if (!ParametersDialogPermitted()) {
    EnableMenuBar(true);
    EnableOperationImages(true);
    return;
  }
  pMenueWindow->show();
  pMenueWindow->raise();
  if (PagesDlg) ShowModalForm(PagesDlg);
  RefreshUnitLabels();
  RefreshHints();
  if (PagesDlg && PagesDlg->LanguageChanged) {
    PagesDlg->LanguageChanged = 0;
    LoadTexte(this);
  }
  EnableMenuBar(true);
  // Honours a KeepMenuWindow request raised by the caller before this method ran.
  CloseMenuWindowBackdrop();
  // Operation images come back only outside the menu view; inside it, the graphic is raised when a
  // job is loaded.
  if (!MenuViewActive())
    EnableOperationImages(true);
  else if (JobLoaded())
    pGrafiShow->raise();
  EnableGraphicControls(JobLoaded());
  RefreshDisplay();
  if (PagesDlg) {
    // Fourth-axis controls and graphics acceleration follow the dialog's check boxes, and a
    // missing box counts as unchecked.
    ShowFourthAxisControls(PagesDlg->CBM4Achse && PagesDlg->CBM4Achse->isChecked());
    GraphicsAccelerationOff =
        PagesDlg->cbGrafikBeschleunigungInactive && PagesDlg->cbGrafikBeschleunigungInactive->isChecked() ? 1 : 0;
  }
  ShowLaserAndCameraImages();
  pbMainMenueClick();
  if (cbMain->Color() == ActiveTabColour)
    cbMainClick();
  else if (cbGrafik->Color() == ActiveTabColour)
    cbGrafikClick();
  else if (cbMainMenue->Color() == ActiveTabColour)
    cbMainMenueClick();
}

void TFNewQuorvex::Manuell1Click() {
  if (Quorvex) RunClassicCommand(Quorvex->Manuell1);
}

void TFNewQuorvex::ImageReferenzButtonClick() {
  if (Quorvex) RunClassicPicture(Quorvex->RefBtn);
}

void TFNewQuorvex::ImageNullFahrenButtonClick() {
  if (Quorvex) RunClassicPicture(Quorvex->sbNullFahren);
}

void TFNewQuorvex::ImageParkButtonClick() {
  if (Quorvex) RunClassicPicture(Quorvex->sbParkPosition);
}

namespace {
// A special-functions button: its page hidden, then the bars off (or only the menu bar).
void SpecialFunctionStart(TFNewQuorvex& w, bool menuBarOnly) {
  w.Control("pSonderfunktionen")->hide();
  if (!menuBarOnly) w.EnableOperationImages(false);
  w.EnableMenuBar(false);
}
// The usual end: the menu bar back and the current view shown again.
void MenuBack(TFNewQuorvex& w) {
  w.EnableMenuBar(true);
  w.RefreshMainView();
}
// Reads the given QAction member of Quorvex, or gives nullptr when Quorvex does not exist.
QAction* Item(QAction* TQuorvex::*item) { return Quorvex ? Quorvex->*item : nullptr; }
// A special function that ends at once: bars off, the command, the menu bar and view back.
void RunSpecialFunction(TFNewQuorvex& w, QAction* TQuorvex::*item) {
  SpecialFunctionStart(w, false);
  RunClassicCommand(Item(item));
  MenuBack(w);
}
}  // namespace

void TFNewQuorvex::bParameterAendernClick() {
  pParameter->hide();
  EnableOperationImages(false);
  EnableMenuBar(false);
  // Asks ParameterBtnClick to leave the menu window shown when it closes the dialog; on its full
  // path that call clears the flag itself.
  KeepMenuWindow = 1;
  ParameterBtnClick();
  // A refused dialog did not take the request back; the next modal action must not keep
  // the menu window.
  KeepMenuWindow = 0;
  MenuBack(*this);
}

// The test windows bring the bars back themselves when they end (TestWindowClosed); a test
// that did not start reports no end.
void TFNewQuorvex::bMotorTestClick() {
  SpecialFunctionStart(*this, false);
  if (!RunClassicCommand(Item(&TQuorvex::Motortest1))) MenuBack(*this);
}

void TFNewQuorvex::b2DCAMClick() { RunSpecialFunction(*this, &TQuorvex::N2DCAM1); }

void TFNewQuorvex::bSteuerungClick() {
  // Only the menu bar goes off here; the operation images stay on.
  SpecialFunctionStart(*this, true);
  if (!RunClassicCommand(Item(&TQuorvex::Steuerung1))) MenuBack(*this);
}

void TFNewQuorvex::bPositionPruefenClick() { RunSpecialFunction(*this, &TQuorvex::rehoming); }

void TFNewQuorvex::bAuslieferungszustandClick() {
  SpecialFunctionStart(*this, false);
  // Calls paramresetClick directly instead of going through RunClassicCommand.
  if (Quorvex) Quorvex->paramresetClick();
  MenuBack(*this);
}

void TFNewQuorvex::bDigitalisierenClick() {
  SpecialFunctionStart(*this, true);
  TouchSidePanelOpen = 0;
  // DigitizeDeclined is also honoured when it was already set before this call. When the command
  // succeeds and the flag is clear, the menu bar stays off after the command returns.
  if (!RunClassicCommand(Item(&TQuorvex::flaeche))) DigitizeDeclined = 1;
  if (DigitizeDeclined) {
    DigitizeDeclined = 0;
    EnableMenuBar(true);
  }
}

void TFNewQuorvex::bTeachInClick() {
  SpecialFunctionStart(*this, false);
  TouchSidePanelOpen = 0;
  // The command's result is ignored: the menu bar comes back in every case, and in the touch UI
  // the main tab is selected again.
  RunClassicCommand(Item(&TQuorvex::teachin));
  EnableMenuBar(true);
  if (TouchUiActive) cbMainClick();
}

void TFNewQuorvex::bNeuClick() {
  // The help page is hidden before the command runs, and the view is redrawn after it returns.
  Control("pHilfe")->hide();
  RunClassicCommand(Item(&TQuorvex::WasIstNeu));
  RefreshMainView();
}
