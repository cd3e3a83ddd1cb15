#pragma once
#include <cstdint>

// The input/output test, function 5 of the special-functions sequencer (sub-states 300 to
// 312), run in the signal test window in place of the signal test where a definition file
// (the program file's name with the extension "IO") lies beside the program: each line names
// one input or output and its caption; the inputs are polled onto their lamps, a click on an
// output's lamp toggles it.
void IoTestStep();

// The entries of the definition file: +n input n, -n output n, 0 no signal.
constexpr int kIoEntries = 30;
extern int32_t IoEntry[kIoEntries];
// Counts the automatic first reads of every entry (1 to 30).
extern int32_t IoInitCounter;
