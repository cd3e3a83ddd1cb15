#include "operations/ToolChange.h"

#include "app/ProgramStateStack.h"
#include "core/host/Protocol.h"

int32_t ToolChangeSubstate = 0;

// The tool change comes with its own issue; until then a started change ends at once and a
// stop request finds nothing running.
void ToolChangeStep() {
  ToolChangeSubstate = 0;
  ZustandOp(POP, 0);
}

void StopToolChange() { ProtocolLine("Werkzeug-Auswahl Stop-Button"); }

int32_t ToolChangeTool = 0;
int32_t ToolCommand = 0;
uint8_t GrabMacroToolSet = 0;

int32_t GetToolChangeTool() { return ToolChangeTool; }

void AbortToolChange() {
  ToolChangeSubstate = -2;
  ZustandOp(POP, 0);
}
