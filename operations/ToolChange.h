#pragma once
#include <cstdint>

// Tool selection, change and measuring (program state 13).
extern int32_t ToolChangeSubstate;

// One step; pops its state when the change ends.
void ToolChangeStep();
// Stop request ("Werkzeug-Auswahl Stop-Button").
void StopToolChange();

// The tool the change works on (0 none) and the tool operation it was pushed with.
extern int32_t ToolChangeTool;
extern int32_t ToolCommand;
int32_t GetToolChangeTool();
// The grab macro (14) has made the grabbed tool active; cleared before that macro fires.
extern uint8_t GrabMacroToolSet;
// A failed homing above the change ends it: back to its idle step, its state popped.
void AbortToolChange();
