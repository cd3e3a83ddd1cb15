#pragma once
#include <cstdint>

// Set by the About box's service door: in the OEM modes 6 and 7 the manual dialog, the side
// panel and the touch window then enable controls that they otherwise keep disabled. It
// lasts until the program ends.
extern uint8_t OemRestrictionsLifted;
