#pragma once
#include <cstdint>

// The softstick of the manual-move engine. Axis 1..4 (X, Y, Z, fourth axis): value is a
// deflection in thousandths of full scale and level the speed level (0 slow, 1 mean,
// 2 fast); it sets the axis's target speed, which the engine's next pass sends. Axis 0:
// value 0 starts softstick mode, 1 ends it.
void SetSoftstickSpeed(int32_t axis, int32_t value, int32_t level);

// The target speed of a deflection on axis 1..4: level 0 while the guard is open, the
// deflection limited to ±980, slow, the mean of slow and fast, or fast.
int32_t SoftstickTargetSpeed(int32_t axis, int32_t deflection, int32_t level);
