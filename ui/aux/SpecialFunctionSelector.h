#pragma once
#include <cstdint>

// The entry of the special-functions sequencer, set before program state 8 is pushed:
// 1 controller information, 2 signal test, 3 motor test, 22 spindle warm-up.
extern int32_t SpecialFunctionSelector;
