#include "operations/CommandSequencer.h"

#include <cstdio>

#include "app/ProgramStateStack.h"
#include "core/host/Protocol.h"

int32_t czustand = 0;
int32_t CommandOp = 0;
uint8_t StartupCheckDone = 0;
int32_t ControllerVersion = 0;
int32_t ControllerVariant = 0;
int32_t ControllerKindFlag = 0;
int32_t ControllerIsUsbType = 0;
int32_t ControllerIdNumber = 0;
int32_t ControllerHardwareNumber = 0;
int32_t ControllerSerialNumber = 0;
uint8_t LinkTimedOut = 0;
uint8_t ReferenceMonitorOn = 0;
uint8_t ColletOpen = 0;
uint8_t KeypadActive = 0;
uint8_t CoreResetReloading = 0;
uint8_t ToolSensorAssigned = 0;
std::string ProgramTitle;

void ResetCommandSequencer(int32_t trace) {
  if (trace && czustand != 0) ProtocolLineFormat("*** COMMANDSENDEN czustand = %d", czustand);
  czustand = 0;
}

// The controller dialogue of the sequencer comes with its own issue. Until then the
// start-up connection check ends at its first step by pushing the start-up notices (backup,
// notice slot, news: they run last pushed first); every other operation, and the check once
// its notices are done, ends by leaving state 5.
int32_t COMMANDSENDEN() {
  if (czustand == 0 && !StartupCheckDone) {
    ZustandOp(PUSH, ZsBackup);
    ZustandOp(PUSH, ZsStartNotice);
    ZustandOp(PUSH, ZsNewsNotice);
    StartupCheckDone = 1;
    czustand = 1;
    return czustand;
  }
  czustand = 0;
  ZustandOp(POP, 0);
  return czustand;
}
