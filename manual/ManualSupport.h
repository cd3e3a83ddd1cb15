#pragma once
#include <cstdint>
#include <string>

#include "settings/ParamTable.h"

// Small helpers shared by the manual machine's units.
namespace manual {

inline int32_t Par(int n) { return ParamTable[n].value; }

// Axis letters of the controller lines: lower case relative, upper case absolute.
inline char RelativeLetter(int axis) { return "xyzu"[axis & 3]; }
inline char AbsoluteLetter(int axis) { return "XYZU"[axis & 3]; }

// The controller errors that stop a manual move and cost the reference (the limit switches,
// not ready, the machine stop).
inline bool StoppingError(int32_t n) { return n == 14 || (n >= 32 && n <= 39) || n == 62; }

// printf-style formatting into a command line.
std::string Line(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Stores a parameter the engine writes: value, dirty mark and the change log (old value 0).
void WriteParam(int n, int64_t value);

}  // namespace manual
