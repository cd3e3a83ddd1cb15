/*
 * Prepares speed profiles and per-axis ramps on first use and loads MoveState for the selected
 * profile and lead axis. SelectSpeedProfile computes a profile's per-axis step periods once. For
 * each axis not yet prepared it then sets the minimum and start periods and the jump limits, and
 * builds a table of up to 32768 periods that WriteRamp fills and PrepareRamp reverses. Finally it
 * derives the lead axis' period and rate spans in PlannerState. The prepared flags make later
 * selections reuse this work.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

#include "core/engine/AxisScaling.h"
#include "core/engine/CoreErrors.h"
#include "core/engine/CoreParamTable.h"
#include "core/engine/CoreSetupData.h"
#include "core/engine/CoreState.h"
#include "core/engine/LinkWorkArea.h"
#include "core/engine/MoveState.h"
#include "core/engine/PlannerState.h"
#include "core/engine/SpeedPlanning.h"

namespace {
// The entry capacity of each axis ramp table; WriteRamp stops filling when it is reached.
constexpr int kRampRoom = 32768;

CoreParamIndex PerAxis(CoreParamIndex first, int axis) { return static_cast<CoreParamIndex>(first + axis); }

// The numerator of the step period of an axis: with PW the axis resolution applies.
int64_t PeriodBase(int axis) {
  // With PW set, the division comes first: izaehler 3 and inenner 2 give 333333 * 2 = 666666.
  if (CoreParamValue(CP_PW) == 0) return 1000000;
  const AxisGearData& g = AxisGear[axis];
  const int64_t z = g.izaehler > 0 ? g.izaehler : 1;
  return 1000000 / z * g.inenner;
}

// A speed of 0 or below counts as 1, giving the longest period before clamping.
uint32_t PeriodFor(int axis, int64_t speed) { return ClampStepPeriod(PeriodBase(axis) / (speed > 0 ? speed : 1)); }

// Writes the acceleration of one axis from the start of the ramp upwards; the caller
// reverses it. Returns the entry count.
int32_t WriteRamp(int axis, std::vector<int32_t>& table) {
  int64_t j = CoreParamValue(PerAxis(CP_MG1, axis));
  if (CoreParamValue(CP_PW)) j = AxisScaleFixed(static_cast<int32_t>(j), axis);
  if (j > 80000) j = 80000;
  if (j < 1) j = 1;
  const double top = static_cast<double>(j);
  const double r = CoreParamValue(PerAxis(CP_RZ1, axis));
  const int32_t rp = CoreParamValue(CP_RP);
  int32_t n = 0;
  double t = 0.0;
  const auto put = [&](int64_t period) {
    if (n >= kRampRoom) return false;
    table[n++] = static_cast<int32_t>(period);
    return true;
  };
  // Any RP outside 1..4 gives a linear ramp, where the speed grows by top/RZ per unit of t. Each
  // speed level v writes max(1, v/1000) periods of 1000000/v and advances t by 1000/v for each.
  if (rp < 1 || rp > 4) {
    const double s = top / r;
    double v = (t + 1) * s;
    // A start speed below 30 is raised to 30 by moving t forward.
    if (v < 30) {
      t = 30 / s - 1;
      v = (t + 1) * s;
    }
    while (v <= top && n < kRampRoom) {
      int64_t count = static_cast<int64_t>(v / 1000);
      if (count < 1) count = 1;
      const double d = 1000 / v;
      for (int64_t i = 0; i < count; ++i) {
        if (!put(static_cast<int64_t>(1000000 / ((t + 1) * s)))) break;
        t += d;
      }
      v = (t + 1) * s;
    }
    return n;
  }
  // k is a fraction of the top speed in 1024ths, so v = j * k / 1024. For example, j 8000 and k
  // 512 give 4000.
  const auto shape = [&](int index) {
    const int32_t k = RampShapeValue(rp, index);
    return k == 0 ? 1 : k;
  };
  // The first shape index is 1024/RZ - 1, so t runs in units where RZ spans the whole shape.
  int64_t k = shape(static_cast<int>(1024 / r - 1));
  int64_t v = std::max<int64_t>(1, (j * k) >> 10);
  // A loaded shape that never reaches 1024 never reaches the top: the table's room ends it.
  while (v < j && n < kRampRoom) {
    int64_t count = v / 1000;
    if (count < 1) count = 1;
    for (int64_t i = 0; i < count; ++i) {
      // Periods here are capped at 65500, the same upper bound as ClampStepPeriod.
      if (!put(std::min<int64_t>(1000000 / v, 65500))) break;
      t += 1000.0 / static_cast<double>(v);
    }
    // Maps the elapsed t to the shape index t * 1024 / RZ, clamped to 1023.
    const int x = static_cast<int>(std::min(1023.0, std::trunc(t * 1024 / r)));
    k = shape(x);
    v = std::max<int64_t>(1, (j * k) >> 10);
  }
  return n;
}

void PrepareRamp(int axis) {
  AxisSpeedData& a = AxisSpeed[axis];
  // Allocated once per axis. If allocation fails, the axis is left without a ramp and error 22 is
  // raised.
  if (a.RampTable.size() != kRampRoom) {
    try {
      a.RampTable.assign(kRampRoom, 0);
    } catch (const std::bad_alloc&) {
      a.RampTable.clear();
      a.ramp = 0;
      CoreError(22);
      return;
    }
  } else {
    std::fill(a.RampTable.begin(), a.RampTable.end(), 0);
  }
  if (a.mdauer >= a.sdauer) {
    // Nothing to ramp: a count kept from before would point into the cleared table.
    a.ramp = 0;
    return;
  }
  const int32_t n = WriteRamp(axis, a.RampTable);
  // After reversal, entry 0 holds the shortest period and entry ramp-1 the longest, so a higher
  // index means slower.
  std::reverse(a.RampTable.begin(), a.RampTable.begin() + n);
  a.ramp = n;
}

void PrepareJumpLimits() {
  // The limit is MG * 10 / RZ, with PW first scaling MG by izaehler/inenner, rounded. RST 6 leaves
  // it unchanged, lower values divide by 12-2*RST and higher ones multiply by 2*RST-12. For
  // example, MG 6000, RZ 100 and RST 4 give 600 / 4 = 150.
  const int32_t rst = CoreParamValue(CP_RST);
  for (int k = 0; k < 3; ++k) {
    int64_t jump = CoreParamValue(PerAxis(CP_MG1, k));
    if (CoreParamValue(CP_PW)) {
      const AxisGearData& g = AxisGear[k];
      jump = static_cast<int64_t>(static_cast<double>(jump) * g.izaehler / (g.inenner > 0 ? g.inenner : 1) + 0.5);
    }
    int64_t limit = jump * 10 / CoreParamValue(PerAxis(CP_RZ1, k));
    if (rst < 6) limit /= (12 - 2 * rst);
    if (rst > 6) limit *= (2 * rst - 12);
    // A limit of 0 would divide by zero where the jump is weighed against it.
    if (limit < 1) limit = 1;
    if (limit > INT32_MAX) limit = INT32_MAX;
    PlannerState.jumpLimit[k] = static_cast<int32_t>(limit);
  }
}
}  // namespace

int32_t AxisJumpLimitValue(int axis) { return axis >= 0 && axis < 3 ? PlannerState.jumpLimit[axis] : 0; }

int32_t LeadStartPeriod() { return AxisSpeed[MoveState.leadAxis & 3].sdauer; }

void SelectSpeedProfile(int profile, int leadAxis) {
  // An out-of-range profile falls back to profile 0, and the lead axis is taken modulo 4.
  if (profile < 0 || profile >= kSpeedProfiles) profile = 0;
  leadAxis &= 3;
  SpeedProfileEntry& p = SpeedProfile[profile];
  // A profile is prepared on its first selection with a positive speed, and prepared stores the
  // lead axis plus 1. With speed 0 its stepPeriod values are used as they stand.
  if (p.prepared == 0 && p.speed > 0) {
    p.prepared = leadAxis + 1;
    p.angleRad = p.angle * M_PI / 180.0;
    for (int k = 0; k < kAxes; ++k) {
      // Each axis is capped at its own speed. Axis 3 with USETAN in mode 2 uses only its own
      // speed.
      int64_t divisor = std::min<int64_t>(p.speed, AxisSpeed[k].speed);
      if (k == 3 && CoreParamValue(CP_USETAN) && CoreMode == 2) divisor = AxisSpeed[k].speed;
      p.stepPeriod[k] = static_cast<int32_t>(PeriodFor(k, divisor));
    }
  }
  MoveState.leadAxis = leadAxis;
  MoveState.leadPeriod = static_cast<uint32_t>(p.stepPeriod[leadAxis]);
  MoveState.periodAtSelection = p.stepPeriod[leadAxis];
  for (int k = 0; k < kAxes; ++k) MoveState.minPeriod[k] = static_cast<uint32_t>(p.stepPeriod[k]);
  MoveState.vectorSpeed = p.speed;

  for (int k = 0; k < kAxes; ++k) {
    AxisSpeedData& a = AxisSpeed[k];
    if (a.prepared) continue;
    // Recomputes all three jump limits for every axis being prepared.
    PrepareJumpLimits();
    a.mdauer = static_cast<int32_t>(PeriodFor(k, a.speed));
    SetAxisMinPeriod(k, a.mdauer);
    a.sdauer = static_cast<int32_t>(PeriodFor(k, a.rampstart));
    // Reached only while preparing axis 3, after X, Y and Z were handled in this or an earlier
    // call.
    if (k == 3) {
      // X, Y and Z start together at the slowest of their start speeds.
      const int32_t slowest = std::max({AxisSpeed[0].sdauer, AxisSpeed[1].sdauer, AxisSpeed[2].sdauer});
      for (int i = 0; i < 3; ++i) AxisSpeed[i].sdauer = slowest;
    }
    PrepareRamp(k);
    a.prepared = 1;
  }

  const AxisSpeedData& lead = AxisSpeed[leadAxis];
  // With microsecond periods, rateSpan is in steps per second. For example, sdauer 1000 and a lead
  // period of 250 give 1000 - 4000 = -3000.
  PlannerState.span = lead.sdauer - lead.mdauer;
  const int32_t sd = lead.sdauer > 0 ? lead.sdauer : 1;
  const int32_t lp = MoveState.leadPeriod > 0 ? static_cast<int32_t>(MoveState.leadPeriod) : 1;
  PlannerState.rateSpan = 1000000 / sd - 1000000 / lp;
  PlannerState.radiusSpan = CoreParamValue(CP_RMAX) - CoreParamValue(CP_RMIN);
}
