#pragma once
#include <cstdint>

// The tool pages were filled; OK takes the tool names and colours back only while it is set,
// then clears it.
extern uint8_t ToolPageFilled;
