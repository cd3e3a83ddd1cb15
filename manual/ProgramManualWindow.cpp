#include "manual/ProgramManualWindow.h"

#include <QAction>
#include <QPushButton>

#include "app/ProgramGlobals.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"

void ProgramManualWindow::SetControlsEnabled(bool enabled) {
  if (FNewQuorvex) FNewQuorvex->ManualMoveActive = enabled ? 0 : 1;
}

bool ProgramManualWindow::ManualUiIsDialog() { return !TouchUiActive || !TouchSidePanelOpen; }

void ProgramManualWindow::CloseManualUi() {
  if (ManualUiIsDialog()) return;
  TouchSidePanelOpen = 0;
  if (FNewQuorvex && FNewQuorvex->svManuell) FNewQuorvex->svManuell->hide();
}

void ProgramManualWindow::ReferenceLost() {
  if (Quorvex && Quorvex->rehoming) Quorvex->rehoming->setEnabled(false);
  if (TouchUiActive && FNewQuorvex && FNewQuorvex->bPositionPruefen) FNewQuorvex->bPositionPruefen->setEnabled(false);
}

bool ProgramManualWindow::CloseTouchPanel() {
  if (FNewQuorvex && FNewQuorvex->svManuell) FNewQuorvex->svManuell->hide();
  TouchSidePanelOpen = 0;
  return true;
}

void ProgramManualWindow::SetTouchPanelClosed() { TouchSidePanelOpen = 0; }
