#include "operations/Macro.h"

#include "app/ProgramStateStack.h"
#include "core/host/Protocol.h"
#include "ui/main/Quorvex.h"

int32_t PendingMacro = 0;
uint8_t MacrosEnabled = 1;

// The macro commands come with their own issue; until then a macro ends at its first step,
// so a cancel always finds it still starting.
void MacroStep() { ZustandOp(POP, 0); }

void CancelMacro() {
  if (CurrentZustand != ZsMacro) return;
  TQuorvex::ControllerChannel.SendString("@B\r");
  ZustandOp(POP, 0);
  ProtocolLine("Macro canceled");
}
