#pragma once
#include <string>

#include "settings/MacroFiles.h"

// The protocol listing of the macro table: while the protocol is on, for each macro with
// commands its trigger line ("- Macro job start"), then one line per command with its editor
// text and its arguments (lengths "%6.3f" in the display unit, inputs and outputs as plain
// numbers, the preset outputs and inputs by their own texts).
void WriteMacroListing();

// The trigger name of macro n ("- Macro unknown" for 39..99).
std::string MacroTriggerName(int n);
// The listing line of one command.
std::string MacroCommandText(const MacroCommand& cmd);
