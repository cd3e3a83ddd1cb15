#pragma once
#include <string>

// The settings-store key of the core's operating counters, by the program's key rule for
// the values 211..215: the "-$" controller number's subkey when SULPER is 1, else the
// subkey of the controller's own number; empty under "-reg".
std::string CoreCounterKey();
// Hands the key to the core (before every command line, so the core counts where the
// program's registry layer reads).
void RefreshCoreCounterKey();
