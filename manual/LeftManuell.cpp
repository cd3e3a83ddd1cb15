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

// The side panel shares the manual engine's zero points and position displays.
void TLeftManuellClass::SetZeropoint(int32_t kind) { ::SetZeropoint(kind); }
void TLeftManuellClass::ShowPosition(int32_t axis) { ShowManualPosition(axis); }

// The side panel's moves come with their own issue; with none running a step has nothing
// to do.
void TLeftManuellClass::SidePanelStep() {}
