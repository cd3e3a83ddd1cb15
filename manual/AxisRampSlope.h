#pragma once
#include <cstdint>

// The velocity change each axis X, Y, Z, fourth may make per update cycle; each user sets
// it for its own cycle before use.
extern int32_t AxisRampSlope[4];
// Maximum speed × cycle / ramp time per axis; a ramp time of 0 sets no limit.
void ComputeAxisRampSlope(int32_t cycleMs);
