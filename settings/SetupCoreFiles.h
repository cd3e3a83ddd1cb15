#pragma once
#include <cstdint>
#include <string>

// The controller's own core files as the machine setup files move them (controllers with
// their own core, variant 0): section names, file names and the transfer that runs while
// its modal box is shown.

// For the file index 0..3 (SYS, PLO, AWL, STR).
const char* CoreFileSection(int file);  // "CSYS", "CPLO", "CAWL", "CSTR"
const char* CoreFileName(int file);     // "VELKOR.SYS" ...

// Runs the transfer of that kind in its program state (19 for the fetches 0..3, else 20)
// and returns its result when the box has closed.
int32_t RunCoreFileTransferKind(int32_t kind);

// The protocol text of a failed transfer: "VELKOR.SYS Abbruch-Timeout" and alike; result 3
// gives "... nicht vorhanden".
std::string TransferFailureText(int file, int32_t result);
