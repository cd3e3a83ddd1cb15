/*
 * Fills AxisRampSlope for the four axes as maximum speed × cycleMs / ramp time, in 64 bits so the
 * product cannot overflow, clamped to 0 to INT32_MAX; a ramp of 0 or less gives INT32_MAX. GM
 * 20000, a 10 ms cycle and a ramp of 200 give 1000.
 */
#include "manual/AxisRampSlope.h"

#include <algorithm>
#include <limits>

#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"

int32_t AxisRampSlope[4] = {0, 0, 0, 0};

void ComputeAxisRampSlope(int32_t cycleMs) {
  static const int kMax[4] = {P::GMX, P::GMY, P::GMZ, P::X4GM};
  static const int kRamp[4] = {P::RMPX, P::RMPY, P::RMPZ, P::X4RMP};
  for (int a = 0; a < 4; ++a) {
    const int64_t ramp = ParamTable[kRamp[a]].value;
    const int64_t slope = ramp <= 0 ? std::numeric_limits<int32_t>::max()
                                    : int64_t{ParamTable[kMax[a]].value} * cycleMs / ramp;
    AxisRampSlope[a] = static_cast<int32_t>(std::clamp<int64_t>(slope, 0, std::numeric_limits<int32_t>::max()));
  }
}
