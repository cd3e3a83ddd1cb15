/*
 * Handles the tool-layer colour buttons of the classic window. The group button steps
 * ToolGroupOffset by ten and renumbers buttons 1..10. A click on a button maps to a layer and
 * toggles it, then marks the speed parameters for reload and clears the saved state. werk1Click
 * only acts with a job loaded and no guard raised.
 */
#include "ui/main/ToolGroupButton.h"

#include "app/LanguageTexts.h"
#include "components/ColorBut.h"
#include "preview/ToolLayerButtons.h"
#include "run/RunControl.h"
#include "run/dialogs/PlottenPanel.h"
#include "settings/ParamReloadFlagNames.h"
#include "settings/UserLevels.h"
#include "ui/main/Quorvex.h"

void cbNextWerkzeugGroupClick(TQuorvex& w, QObject*) {
  // Before the parameters dialog has set the tool count the group stays at the first ten.
  w.ToolGroupOffset = ToolCount > 0 ? (w.ToolGroupOffset + 10) % ToolCount : 0;
  for (int k = 1; k <= 10; ++k)
    if (w.werk[k]) w.werk[k]->SetCaption(QString::number(w.ToolGroupOffset + k));
  const int hint = w.ToolGroupOffset == 0 ? 61 : w.ToolGroupOffset == 10 ? 62 : 60;
  const QString text = QString::fromStdString(GetText(7, hint));
  w.cbNextWerkzeugGroup->setToolTip(text);
  w.cbNextWerkzeugGroup->setStatusTip(text);
  UpdateToolLayerButtons();
}

void ToolLayerButtonAction(TQuorvex& w, int button) {
  if (button == kRapidMovesButton) {
    // The rapid-moves layer is toggled at index ToolCount + 1, one past the last tool.
    w.ShowEmptyMoves = w.ShowEmptyMoves ? 0 : 1;
    w.ToolLayerRedraw = 1;
    ToggleToolLayer(ToolCount + 1);
  } else if (button == kHighToolsButton) {
    w.ShowHighTools = w.ShowHighTools ? 0 : 1;
    w.LayerShown[0] = w.ShowHighTools;
    ToggleToolLayer(0);
  } else {
    ToggleToolLayer(w.ToolGroupOffset + button);
  }
  // The job run takes the layer switches again before its next step.
  for (int flag : {PlungeSpeedsChanged, FeedSpeedsChanged, LiftSpeedsChanged}) ParamReloadFlags[flag] = 1;
  ClearSaved();
}

void TQuorvex::werk1Click(QObject* sender) {
  if (PlottenPanel || StopGuard || DialogGuard || KeyGuard || !CheckUserLevelAccess() || !JobLoaded) return;
  if (sender == CBLeerWege) {
    ToolLayerButtonAction(*this, kRapidMovesButton);
    return;
  }
  int k = 0;
  while (k <= 10 && werk[k] != sender) ++k;
  if (k <= 10) ToolLayerButtonAction(*this, k);
}
