#include "manual/LeftManuell.h"

#include "core/host/Protocol.h"
#include "manual/ManualMove.h"

TLeftManuellClass* LeftManuellClass = nullptr;

void TLeftManuellClass::StopManBtn() {
  ProtocolLine("StopManBtn : Sidepanel");
  State = 0;
}

void TLeftManuellClass::StopMan() { ProtocolLine("StopMan : Sidepanel"); }

void TLeftManuellClass::SwitchManualOutputs(int32_t which) {
  if (State == 0) ::SwitchManualOutputs(which);
}

// The side panel's moves come with their own issue; with none running a step has nothing
// to do.
void TLeftManuellClass::SidePanelStep() {}
