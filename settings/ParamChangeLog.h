#pragma once
#include <cstdint>

// Traces the change of a stored parameter value in the protocol file, one line per change:
// "Param %3d ", the parameter's log name padded to 29 characters, the new value and the old
// one in parentheses. Does nothing while the protocol is off. Callers without an old value
// pass 0. A number above 1072 (a negative one as well) is logged as "neuer Parameter"; the
// codes PW1, PW2 and the user-level switch MP are shown as "****".
void LogParamChange(unsigned n, int32_t oldValue, int32_t newValue);
