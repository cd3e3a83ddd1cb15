#pragma once
#include <cstdint>
#include <string>

// Writing the parameter files. Every file is written as a new file beside it that is then
// renamed over it: a crash leaves the old file or the new one, never a torn one.

// projectName empty: the program's files. Else the project files <project>.QVI (group 0) and
// <project>.QVW (group 2), and QUORVEX.QVI gets the partial update (groups 1 and 3 only).
// A file that cannot be written keeps its old content and is reported (protocol line and
// question 17). True when every parameter file of the save was written.
bool SaveParamFiles(const std::string& projectName);
// The full write of QUORVEX.QVI and QUORVEX.QVW, whether or not the outside CAM program's
// hand-over file is there: every value reaches the program's files.
bool SaveAllParamFiles();

// Rewrites the lines of entry n in QUORVEX.QVI with the value (appending one when there is
// none); the table itself is not changed.
void ChangeParamFileLine(int n, int32_t value);
