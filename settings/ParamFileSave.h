#pragma once
#include <cstdint>
#include <string>

// Writing the parameter files. Every file is written as a new file beside it that is then
// renamed over it: a crash leaves the old file or the new one, never a torn one.

// projectName empty: the program's files. Else the project files <project>.QVI (group 0) and
// <project>.QVW (group 2), and QUORVEX.QVI gets the partial update (groups 1 and 3 only).
// True when QUORVEX.QVI was written.
bool SaveParamFiles(const std::string& projectName);

// Rewrites the lines of entry n in QUORVEX.QVI with the value (appending one when there is
// none); the table itself is not changed.
void ChangeParamFileLine(int n, int32_t value);
