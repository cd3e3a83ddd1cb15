/*
 * Runs the angle-scaling sequence one sub-step per call, driven by the shared AngleScaleStep
 * counter. Steps 1 and 3 run a manual move through ManuellStep. Steps 2 and 4 start a position
 * pick in the preview of the classic or the touch window and park the counter at 98 or 99. Step 5
 * pops the program state and gives the windows back their controls. AngleScaleStep23 does nothing
 * at 98 or 99, so the counter leaves those values only when something else sets it.
 */
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "app/LanguageTexts.h"
#include "app/ProgramCursor.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/StateDispatcher.h"
#include "components/SpeedButton.h"
#include "core/host/Protocol.h"
#include "manual/ManualMove.h"
#include "components/Image.h"
#include <QFrame>

#include "ui/main/Quorvex.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/TouchImage.h"

namespace {

// Sub-steps 2 and 4: the preview's set-position pick on the window in use, with its
// instruction.
void StartPositionPick(int32_t textId, int32_t nextStep) {
  // The instruction comes from section 6 of the language texts: id 171 for step 2 and id 172 for
  // step 4.
  const QString instruction = QString::fromStdString(GetText(6, textId));
  // Only one window is served, the classic one unless the touch UI is active. A missing window is
  // skipped, but the step still advances.
  if (!TouchUiActive) {
    if (Quorvex) {
      Quorvex->posbtnClick();
      Quorvex->lWinkelSkalierungAnweisung->setText(instruction);
    }
  } else if (FNewQuorvex) {
    FNewQuorvex->posbtnClick();
    FNewQuorvex->lWinkelSkalierungAnweisung->setText(instruction);
  }
  // Parking at 98 or 99 makes further AngleScaleStep23 calls do nothing until the counter is set
  // again.
  AngleScaleStep = nextStep;
}

// Shows the left panel again only when LeftPanelShown says it was shown, which matches the case
// where step 1 hid it.
void ShowLeftPanel() {
  if (LeftPanelShown && Quorvex && Quorvex->pLeft) Quorvex->pLeft->show();
}

// Undoes the classic window's sequence state. It leaves position-set mode, restores the arrow
// cursor, swaps the cancel and start buttons back, hides the instruction panel and re-enables both
// panels and every main menu.
void EndClassic() {
  if (!Quorvex) return;
  Quorvex->SetPositionMode = 0;
  UseProgramArrowCursor(Quorvex);
  ShowLeftPanel();
  Quorvex->bWinkelSkalierungAbbrechen->setEnabled(false);
  Quorvex->bWinkelSkalierungStart->setEnabled(true);
  Quorvex->PanelAnleitung->hide();
  Quorvex->ResizePreview();
  Quorvex->sbWinkelSkalierung->setEnabled(true);
  Quorvex->sbWinkelSkalierungNormal->show();
  Quorvex->sbWinkelSkalierungNormal->raise();
  Quorvex->Panel1->setEnabled(true);
  Quorvex->Panel2->setEnabled(true);
  for (QMenu* menu : {Quorvex->Datei1, Quorvex->Fahren2, Quorvex->Parameter1, Quorvex->Sonderfunktionen1, Quorvex->Hilfe1})
    menu->setEnabled(true);
}

// Stops the manual panel's timer, then restores the touch window's buttons and controls and clears
// its manual-move flag.
void EndTouch() {
  ProtocolLine("ManuellTimer false");
  if (ManuellPanel && ManuellPanel->Timer1) ManuellPanel->Timer1->stop();
  if (!FNewQuorvex) return;
  FNewQuorvex->PanelAnleitung->hide();
  FNewQuorvex->bWinkelSkalierungAbbrechen->setEnabled(false);
  FNewQuorvex->sbWinkelSkalierung->show();
  FNewQuorvex->sbWinkelSkalierung->raise();
  FNewQuorvex->pbMainMenue->setEnabled(true);
  FNewQuorvex->pbMain->setEnabled(true);
  FNewQuorvex->pbGrafik->setEnabled(true);
  FNewQuorvex->EnableGraphicControls(true);
  FNewQuorvex->EnableMenuControls(true);
  FNewQuorvex->BitBtn1->hide();
  FNewQuorvex->ManualMoveActive = 0;
}

}  // namespace

// Each call runs the action for the current value of AngleScaleStep once. Only steps 2 and 4 (to
// 98 or 99) and step 5 (to 0) change the counter here.
void AngleScaleStep23() {
  switch (AngleScaleStep) {
    case 1:
      // Both points are cleared so that the sequence starts with no point taken from the device.
      PointOneFromDevice = 0;
      PointTwoFromDevice = 0;
      if (LeftPanelShown && Quorvex && Quorvex->pLeft) Quorvex->pLeft->hide();
      ManuellStep();
      break;
    case 2: StartPositionPick(171, 98); break;
    case 3:
      if (TouchUiActive && FNewQuorvex) FNewQuorvex->ImagePfeilRechtsClick();
      ManuellStep();
      break;
    case 4: StartPositionPick(172, 99); break;
    case 5:
      // Leaves the sequence's program state through the state stack before the windows are
      // restored.
      ZustandOp(POP, 0);
      EndClassic();
      // EndClassic runs under the touch UI too; EndTouch is added on top of it.
      if (TouchUiActive) EndTouch();
      // Resetting the counter to 0 makes further calls do nothing until a new sequence sets the
      // step.
      AngleScaleStep = 0;
      ShowLeftPanel();
      break;
    default: break;  // 98, 99: the windows' handlers and the preview picks move on
  }
}
