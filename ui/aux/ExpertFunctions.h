#pragma once
#include <cstdint>

// The expert functions are unlocked (through the About box in the OEM modes); the position
// save is then allowed in the OEM modes 6 and 7.
extern uint8_t ExpertFunctionsUnlocked;
