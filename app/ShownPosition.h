#pragma once
#include <cstdint>

// The four axis values last handed to the position display (fields 0..3).
extern int32_t ShownPosition[4];
