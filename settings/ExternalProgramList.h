#pragma once
#include <string>

constexpr int kExternalPrograms = 256;

// Job files by program number 0..255, chosen from outside by controller inputs; empty = none.
extern std::string ExternalProgramList[kExternalPrograms];

// Reads <exe>.EPR ("number,path" lines) while EXTPROG is on.
void LoadExternalProgramList();
