#pragma once
#include <cstdint>

// The number of tools (10, or 30 with WERK30), set when the parameters dialog commits its
// values; 0 before.
extern int32_t ToolCount;
