/*
 * Computes tool-length compensation for Z positions and a Z zero point from a tool length, all
 * read from the parameter table. ToolLength reads a tool's stored length, and UpdateRefToolLength
 * caches the reference tool's length in RefToolLength. The two corrected-Z functions add the
 * active or job tool's length minus that cached value, so UpdateRefToolLength must run after WLENR
 * or the lengths change.
 */
#include "app/ToolLengthRoutines.h"

#include <limits>

#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "run/JobRun.h"
#include "settings/ParamChangeLog.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"

int32_t RefToolLength = 0;

namespace {
constexpr int32_t kToolCount = 30;

int32_t V(int n) { return ParamTable[n].value; }

// Clamps instead of wrapping, so a sum beyond the int32 range stops at its limit.
int32_t Saturated(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

int32_t CorrectedZ(int32_t z, int32_t tool, bool needLengthCompensation) {
  if (V(P::WLNULL) || !ToolSensorAssigned || !V(P::WLENA) || tool <= 0 || V(P::WLENR) == 0) return z;
  if (needLengthCompensation && !V(P::LKMESS)) return z;
  // Example: z 5000, tool length 12000 and RefToolLength 10000 give 7000 when every condition
  // above holds.
  return Saturated(int64_t{z} + ToolLength(tool) - RefToolLength);
}

void SetZeroZ(int64_t value) {
  const int32_t uz = Saturated(value);
  LogParamChange(P::UZ, 0, uz);
  ParamTable[P::UZ].value = uz;
}
}  // namespace

int32_t ToolLength(int32_t tool) {
  // WLENR allows numbers up to 100; only tools 1..30 have a stored length.
  if (tool < 1 || tool > kToolCount) return 0;
  return V(P::WLEN1 + tool - 1);
}

void UpdateRefToolLength() {
  if (V(P::WLNULL)) return;
  RefToolLength = V(P::WLENR) == 0 ? 0 : ToolLength(V(P::WLENR));
}

int32_t ToolLengthCorrectedZ(int32_t z) { return CorrectedZ(z, GetActiveTool(), true); }

int32_t JobToolLengthCorrectedZ(int32_t z) { return CorrectedZ(z, GetJobTool(), false); }

void SetZeroZFromToolLength(int32_t kind, int32_t tool) {
  const int32_t ww = V(P::WW);
  if (ww < 1 || ww > 4 || !V(P::WLNULL) || !ToolSensorAssigned) return;
  if (kind == 3) {
    // The sum is widened to 64 bits before saturating, so a large machine Z plus SURBL2 cannot
    // wrap.
    if (V(P::WLDONE) != 0 && V(P::SURBL2) != 0) SetZeroZ(int64_t{MachinePosition[2]} + V(P::SURBL2));
  } else if (kind == 1) {
    if (tool > 0 && ToolLength(tool) != 0 && V(P::SURBL2) != 0) SetZeroZ(int64_t{ToolLength(tool)} + V(P::SURBL2));
  }
}
