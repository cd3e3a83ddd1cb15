/*
 * Brings loaded parameter values back into agreement with the axis maxima, and derives the path
 * limits stored in SharedAxisLimits. Entries are laid out per axis as X, Y, Z in consecutive
 * slots, so first + axis selects the Y and Z entries.
 */
#include "settings/ParamClamps.h"

#include <algorithm>
#include <utility>

#include "operations/CommandSequencer.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"

AxisLimitSet SharedAxisLimits;

namespace {
int32_t& V(int n) { return ParamTable[n].value; }

void LowerTo(int n, int32_t limit) { V(n) = std::min(V(n), limit); }
}  // namespace

void ClampSpeedsToAxisMax() {
  for (int axis = 0; axis < 3; ++axis) {
    const int32_t max = V(P::GMX + axis);
    for (int first : {P::GR1X, P::GR2X, P::GM1X, P::GM2X, P::GEX}) LowerTo(first + axis, max);
    // For example, GMX 10000 caps GSX at 2000.
    LowerTo(P::GSX + axis, max / 5);
  }
  // After this swap, DREH is never smaller than MINDREH.
  if (V(P::DREH) < V(P::MINDREH)) std::swap(V(P::DREH), V(P::MINDREH));
}

void ClampToolSpeeds() {
  const int32_t feed = std::max(V(P::GMX), V(P::GMY));
  for (int t = 0; t < 10; ++t) {
    LowerTo(P::WE1 + t, V(P::GMZ));
    LowerTo(P::WAU1 + t, V(P::GMZ));
    LowerTo(P::WV1 + t, feed);
  }
}

void UpdateCommonAxisLimits() {
  SharedAxisLimits.maxSpeed = V(P::GMX);
  SharedAxisLimits.ramp = V(P::RMPX);
  SharedAxisLimits.startSpeed = V(P::GSX);
  if (ControllerVersion < 16000) {
    // For example, GMX 50000, GMY 60000 and GMZ 20000 give 60000. The ramp also takes the largest
    // value, while the start speed takes the smallest.
    SharedAxisLimits.maxSpeed = std::max({V(P::GMX), V(P::GMY), V(P::GMZ)});
    SharedAxisLimits.ramp = std::max({V(P::RMPX), V(P::RMPY), V(P::RMPZ)});
    SharedAxisLimits.startSpeed = std::min({V(P::GSX), V(P::GSY), V(P::GSZ)});
  }
}
