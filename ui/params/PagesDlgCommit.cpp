// The one commit primitive of the parameters dialog and Save, which accepts the dialog and
// writes the parameter files while it stays open.
#include "app/ProgramGlobals.h"
#include "run/RunControl.h"
#include "settings/ParamChangeLog.h"
#include "settings/ParamFieldConverters.h"
#include "settings/ParamReloadFlagNames.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/params/CommitFlags.h"
#include "ui/params/PagesDlg.h"

void TPagesDlg::CommitParam(int n, uint8_t* flag, bool clearSaved) {
  if (n < 0 || n >= kParamCount) return;
  ParamEntry& e = ParamTable[n];
  if (e.editValue == e.value) return;
  if (n >= P::WT1 && n <= P::WT1 + 29) ParamReloadFlags[PreviewParamsChanged] = 1;
  // No password value may reach the protocol.
  if (n != P::PW1 && n != P::PW2) LogParamChange(static_cast<unsigned>(n), e.value, e.editValue);
  e.value = e.editValue;
  e.dirty = 1;
  if (flag) *flag = 1;
  ParamsModified = 1;
  if (clearSaved) ClearSaved();
  ParamsCommitted = 1;
}

void TPagesDlg::SaveParam() {
  ApplyCompactControllerLimits();
  CheckParam(LastSender.data());
  ParamFormOK();
  if (Quorvex) {
    Quorvex->ParamSichernClick();
    Quorvex->ParamsSavedFromDialog = 1;
  }
  ParamsModified = 0;
  raise();
  activateWindow();
  update();
}
