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

void TQuorvex::werk1Click(QObject* sender) {
  if (PlottenPanel || StopGuard || DialogGuard || KeyGuard || !CheckUserLevelAccess() || !JobLoaded) return;
  if (sender == CBLeerWege) {
    ShowEmptyMoves = ShowEmptyMoves ? 0 : 1;
    ToolLayerRedraw = 1;
    ToggleToolLayer(ToolCount + 1);
  } else if (sender == werk[0]) {
    ShowHighTools = ShowHighTools ? 0 : 1;
    LayerShown[0] = ShowHighTools;
    ToggleToolLayer(0);
  } else {
    int k = 1;
    while (k <= 10 && werk[k] != sender) ++k;
    if (k > 10) return;
    ToggleToolLayer(ToolGroupOffset + k);
  }
  // The job run takes the layer switches again before its next step.
  for (int flag : {PlungeSpeedsChanged, FeedSpeedsChanged, LiftSpeedsChanged}) ParamReloadFlags[flag] = 1;
  ClearSaved();
}
