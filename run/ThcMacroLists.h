#pragma once
#include <cstdint>

struct MacroCommand;

// The torch-height control's two macros of a run, fired as macros 37 (on) and 38 (off);
// ActiveThcMacro holds 37 or 38 while one of them is in use.
extern MacroCommand* ThcOnMacro;
extern MacroCommand* ThcOffMacro;
extern int32_t ActiveThcMacro;

// Builds both lists anew from the torch-height parameters.
void BuildThcMacroLists();
void FreeThcMacroLists();
