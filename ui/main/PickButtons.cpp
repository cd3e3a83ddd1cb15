/*
 * Enables the move and position pick controls and shows their normal or disabled pictures
 * according to whether the machine is homed, and copies the enabled state to the touch window.
 */
#include "operations/NamedControls.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"
#include "app/ProgramGlobals.h"
#include "core/host/ReceiveState.h"

void TQuorvex::UpdatePickButtons() {
  if (JobRunning) return;
  const int32_t oem = ParamTable[P::OEM].value;
  // With OEM 6 or 7, a homed machine leaves the controls as they are, but an unhomed one still
  // gets them disabled.
  if (MachineHomed && (oem == 6 || oem == 7)) return;
  const bool homed = MachineHomed != 0;
  for (const char* name : {"movebtn", "posbtn"}) SetControlEnabled(this, name, homed);
  const char* shown[] = {homed ? "movebtnNormal" : "movebtnDisabled", homed ? "posbtnNormal" : "posbtnDisabled",
                         homed ? "sbWinkelSkalierungNormal" : "sbWinkelSkalierungDisabled"};
  for (const char* name : shown) {
    SetControlShown(this, name, true);
    RaiseControl(this, name);
  }
  if (!homed || (TouchUiActive && FNewQuorvex))
    for (const char* name : {"movebtn", "posbtn"}) SetControlEnabled(FNewQuorvex, name, homed);
}
