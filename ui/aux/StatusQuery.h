#pragma once
#include <cstdint>

// The status query, function 1 of the special-functions sequencer (sub-states 1 to 16): asks
// the controller for its version, date, number, run times, buffer underruns and logic state,
// writes them with the program's own facts into the status dialog, shows it modally and
// frees it.
void StatusQueryStep();

// The texts read from the version replies, each at most 19 characters.
constexpr int kStatusTextSize = 20;
extern char FirmwareVersionText[kStatusTextSize];
extern char FirmwareDateText[kStatusTextSize];
extern char ControllerNumberText[kStatusTextSize];
