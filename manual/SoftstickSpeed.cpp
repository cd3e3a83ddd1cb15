#include <algorithm>

#include "core/host/ReceiveState.h"
#include "manual/SoftstickSpeed.h"

std::array<int32_t, 4> SoftstickDeflection{};
int32_t SoftstickSpeedLevel = 0;

void SetSoftstickSpeed(int32_t axis, int32_t deflection, int32_t level) {
  if (axis < 1 || axis > 4) return;
  SoftstickDeflection[axis - 1] = std::clamp(deflection, -980, 980);
  SoftstickSpeedLevel = GuardOpen ? 0 : std::clamp(level, 0, 2);
}
