#pragma once
#include <cstdint>

// The connection check's reading of its query run: the controller's identity and versions,
// the settings it holds (written into the parameter table as sent values), which signals and
// options it has, and the controls of the windows that follow them.
void EvaluateConnectionReplies();

// A value the controller reported: stored as the value and as the last sent value, and the
// change logged.
void TakeControllerValue(int param, int32_t value);

// Without macros (OMAK): the macro page, the macro menu and the macro option are taken away.
void ApplyNoMacroRule();
