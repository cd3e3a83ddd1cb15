#pragma once
#include <cstdint>

// The controller takes the spindle override the other way round (200 - value): its PWM output
// (line 218) is assigned without its invert mark on a controller of variant 2..5 with the kind
// flag. refresh 0 returns the flag of the last refresh; 1 works it out again.
uint8_t SpindleOverrideInverted(int refresh);
