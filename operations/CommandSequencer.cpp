#include "operations/CommandSequencer.h"

#include <cstdio>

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

void ResetCommandSequencer(int32_t trace) {
  if (trace && czustand != 0) ProtocolLineFormat("*** COMMANDSENDEN czustand = %d", czustand);
  czustand = 0;
}
