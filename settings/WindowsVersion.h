#pragma once
#include <cstdint>

// The system's version as the original's Windows major × 10 + minor (0 when unknown). The
// number only gates what needs a modern system (the settings backup needs 60 or more); every
// Linux desktop the program runs on stands for Windows 10.
int32_t GetWindowsVersionNumber();
