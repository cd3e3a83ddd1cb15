#pragma once
#include <array>
#include <cstdint>

// The softstick's deflection of axis 1..4 (thousandths of full scale, limited to ±980) at
// speed level 0 slow, 1 medium, 2 fast; level 0 while the guard is open.
void SetSoftstickSpeed(int32_t axis, int32_t deflection, int32_t level);
extern std::array<int32_t, 4> SoftstickDeflection;
extern int32_t SoftstickSpeedLevel;
