#include "manual/LeftManuell.h"

#include "core/host/Protocol.h"

TLeftManuellClass* LeftManuellClass = nullptr;

void TLeftManuellClass::StopManBtn() {
  ProtocolLine("StopManBtn : Sidepanel");
  State = 0;
}

// The side panel's moves come with their own issue; with none running a step has nothing
// to do.
void TLeftManuellClass::SidePanelStep() {}
