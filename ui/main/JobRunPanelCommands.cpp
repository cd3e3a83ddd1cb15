// The main window's own run controls (the left job panel, the keys) act as the job-run
// dialog's do.
#include <QPushButton>

#include "run/JobRun.h"
#include "run/RunControl.h"
#include "run/dialogs/PlottenPanel.h"
#include "ui/main/Quorvex.h"

void TQuorvex::StopBtnClick() {
  if (PlottenPanel) PlottenPanel->StopBtnClick(PlottenPanel);
}

void TQuorvex::WeiterBtnClick() {
  if (PlottenPanel) PlottenPanel->WeiterBtnClick();
}

void TQuorvex::ResetBtnClick() {
  if (PlottenPanel) PlottenPanel->ResetBtnClick();
}

void TQuorvex::BtnFOMinusClick(QObject* sender) {
  if (sender == BtnFOMinus) HandleJobOverrideKey(-1);
  if (sender == BtnFOPlus) HandleJobOverrideKey(1);
  if (Print3DActive) return;
  if (sender == BtnSOMinus) HandleJobOverrideKey(-2);
  if (sender == BtnSOPlus) HandleJobOverrideKey(2);
}
