/*
 * Stretches the lead-axis step period of a move so that each axis' change in velocity from the
 * previous move stays within that axis' jump limit. Each axis' velocity is its count relative to
 * the lead count, times the rate 1192000 / leadPeriod. Its jump is compared with
 * AxisJumpLimitValue, and the period grows in proportion. Previous velocities and a three-entry
 * period history per axis persist in jump between calls. A reset call, a brake, a short ramp or an
 * arc clears them, and a changed period rescales vectorSpeed inversely.
 */
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "core/engine/AxisScaling.h"
#include "core/engine/CoreParamTable.h"
#include "core/engine/CoreSetupData.h"
#include "core/engine/LinkWorkArea.h"
#include "core/engine/MoveState.h"
#include "core/engine/PlannerState.h"
#include "core/engine/SpeedPlanning.h"

namespace {
struct JumpMemory {
  double previous[3] = {0, 0, 0};
  uint32_t history[3][3] = {};
  bool filled[3] = {false, false, false};
};
JumpMemory jump;

void Clear() { jump = JumpMemory{}; }

double Signed(double magnitude, double sign) { return sign < 0 ? -magnitude : magnitude; }
}  // namespace

void AxisJumpLimit(int32_t x, int32_t y, int32_t z, int reset) {
  if (reset) {
    Clear();
    return;
  }
  PlannerState.entryPeriod = MoveState.leadPeriod;
  // factor2 is computed only while it is zero, so once per planner reset.
  if (PlannerState.factor2 == 0) PlannerState.factor2 = VectorSpeedFactor2(std::abs(x), std::abs(y));
  const int leadAxis = MoveState.leadAxis;
  // Only axes 0..2 index counts; a higher lead axis leaves the period unchanged.
  if (leadAxis > 2) return;
  const bool braked = IsBraked() != 0;
  if (braked) Clear();
  // A period of 0 is treated as 1 so the division is defined.
  const uint32_t period = MoveState.leadPeriod > 0 ? MoveState.leadPeriod : 1;
  const double rate = static_cast<double>(1192000u / period);
  const int32_t counts[3] = {x, y, z};
  const double lead = std::fabs(static_cast<double>(counts[leadAxis]));
  if (lead == 0) return;
  if (rate == 0) return;
  // Example: lead count 500 at period 1192 gives a rate of 1000 and o = 500.
  double o = lead * 1000 / rate;
  if (o == 0) return;
  const double ramp = CoreParamValue(static_cast<CoreParamIndex>(CP_RZ1 + leadAxis));
  // When the lead distance exceeds what the axis' ramp covers at this rate, the history starts
  // fresh.
  if (std::trunc(ramp * rate * 0.0005) < PlannerState.leadDistance) Clear();
  double v[3] = {x * rate / lead, y * rate / lead, z * rate / lead};
  // On an arc, X and Y take the axis-scaled radius over a quarter-circle time from the profile
  // speed, keeping the signs of the straight estimate.
  if (MoveState.ArcRadius > 0) {
    Clear();
    const int32_t speed = SpeedProfile[MoveState.profile >= 0 && MoveState.profile < kSpeedProfiles ? MoveState.profile : 0].speed;
    o = MoveState.ArcRadius * M_PI * 0.5 * 1000 / (speed > 0 ? speed : 1);
    v[0] = Signed(AxisScaleFixed(MoveState.ArcRadius, 0) * 1000.0 / o, v[0]);
    v[1] = Signed(AxisScaleFixed(MoveState.ArcRadius, 1) * 1000.0 / o, v[1]);
  }
  uint32_t largest = MoveState.leadPeriod;
  for (int i = 0; i < 3; ++i) {
    // Example: previous velocity 0, new 1000 and o 500 give j = 20. With limit 10 and leadPeriod
    // 100, p becomes 200.
    const double j = std::fabs(std::trunc((v[i] - jump.previous[i]) * 10 / o));
    const uint64_t jumpValue = j > 4294967295.0 ? 4294967295ull : static_cast<uint64_t>(j);
    const uint64_t limit = static_cast<uint64_t>(AxisJumpLimitValue(i) > 0 ? AxisJumpLimitValue(i) : 1);
    uint64_t p = jumpValue > limit ? static_cast<uint64_t>(MoveState.leadPeriod) * jumpValue / limit : MoveState.leadPeriod;
    if (p > 60000) p = 60000;
    uint32_t* h = jump.history[i];
    // The first value fills all three slots, so the mean starts at that value.
    if (!jump.filled[i]) {
      h[0] = h[1] = h[2] = static_cast<uint32_t>(p);
      jump.filled[i] = true;
    } else {
      h[0] = h[1];
      h[1] = h[2];
      h[2] = static_cast<uint32_t>(p);
    }
    // A stretched period is smoothed to the mean of the last three; for example, a history of 100,
    // 100, 400 gives 200.
    if (p > MoveState.leadPeriod) p = (static_cast<uint64_t>(h[0]) + h[1] + h[2]) / 3;
    if (p > largest) largest = static_cast<uint32_t>(p);
  }
  const uint32_t before = MoveState.leadPeriod;
  // While braking, the period is left as it is, but the velocities are still stored.
  if (!braked) MoveState.leadPeriod = largest;
  for (int i = 0; i < 3; ++i) jump.previous[i] = v[i];
  // Speed scales inversely with period: a change from 100 to 200 halves vectorSpeed.
  if (MoveState.leadPeriod != before && MoveState.leadPeriod > 0)
    MoveState.vectorSpeed = static_cast<int32_t>(static_cast<int64_t>(MoveState.vectorSpeed) * before / MoveState.leadPeriod);
}
