#pragma once
#include <cstdint>

// Tool selection, change and measuring (program state 13).
extern int32_t ToolChangeSubstate;

// One step; pops its state when the change ends.
void ToolChangeStep();
// Stop request ("Werkzeug-Auswahl Stop-Button").
void StopToolChange();
