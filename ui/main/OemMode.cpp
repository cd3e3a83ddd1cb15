#include "core/host/Protocol.h"
#include "operations/NamedControls.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"

void TQuorvex::SetOEMMode() {
  if (ParamTable[P::OEM].value == 0) return;
  ProtocolLine("SetOEMMode ok");
  // Every OEM mode keeps the machine set-up away from the operator.
  SetControlShown(this, "Maschine1", false);
  if (PagesDlg) PagesDlg->SetTabVisible(PagesDlg->Sheet("TSMaschine"), false);
}
