#pragma once
#include <cstdint>

// Drill files ("Bohren 1" and "Bohren 2", *.DRL, *.EXC, *.SMM): a header up to the first "%"
// line, then lines of T, X and Y words, each coordinate a hole. "Bohren 1" writes its
// coordinates with leading zeros and without trailing ones, "Bohren 2" as plain numbers.
void DrillReaderInit();
int32_t DrillReaderStep();
