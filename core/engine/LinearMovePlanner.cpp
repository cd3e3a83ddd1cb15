/*
 * Turns a linear move's signed step counts into queued step patterns with a Bresenham walk over
 * two, three or four axes. PlanLinearMoveSpeed does the once-per-move work when start is set:
 * backlash, move mark, output updates and the choice of width. It then calls StepLinearMove. On a
 * start, StepLinearMove sets up that width's LineState through StartLine, and EmitSteps then
 * queues one pattern per lead step. The caller's counts are stepped towards zero in place, so
 * between calls they hold what is left of the move. In core mode 2, StartLine also lets the
 * job-stream adaptations change the lead period before the step order is fixed.
 */
#include <cstdint>
#include <cstdlib>

#include "core/engine/BlockRing.h"
#include "core/engine/CoreParamTable.h"
#include "core/engine/CoreSetupData.h"
#include "core/engine/CoreState.h"
#include "core/engine/LinkWorkArea.h"
#include "core/engine/MoveState.h"
#include "core/engine/PlannerState.h"
#include "core/engine/SignalMap.h"
#include "core/engine/SpeedPlanning.h"

namespace {
// The Bresenham state of one planner width (2, 3 or 4 axes).
struct LineState {
  int axes = 0;            // axes of this width
  // Indexed by axis, not by order; EmitSteps moves these towards zero as it queues steps.
  int32_t* remaining[4] = {nullptr, nullptr, nullptr, nullptr};  // the caller's counts
  int order[4] = {0, 1, 2, 3};  // by count, largest first
  int32_t count[4] = {0, 0, 0, 0};
  // An ordered axis steps when its error is not negative; it then loses lead and gains its count
  // on every lead step.
  int32_t error[4] = {0, 0, 0, 0};
  uint8_t part[4] = {0, 0, 0, 0};  // step pattern part of each ordered axis
  // The largest absolute count, which is the number of patterns the whole move takes.
  int32_t lead = 0;
  // Kept between calls, so a move cut short by a full queue, a stop or a brake goes on from here
  // on the next call with start 0.
  int32_t emitted = 0;
};
LineState lines[3];  // 0: four axes, 1: three, 2: two
int width = 2;       // the planner of the move in progress: 0 four, 1 three, 2 two axes

uint8_t PartFor(int axis, int32_t remaining) {
  return remaining < 0 ? AxisStepPatternMinus[axis] : AxisStepPatternPlus[axis];
}

void TowardsZero(int32_t* v) {
  if (*v > 0)
    --*v;
  else if (*v < 0)
    ++*v;
}

// Step 3 of a move start: the adaptations of the job stream.
void AdaptForJobStream(int axes, int32_t x, int32_t y, int32_t z) {
  // The period on entry already holds the axis limits of StartLine; the final clamp keeps the
  // adaptations from going below it.
  const uint32_t floor = MoveState.leadPeriod;
  const int32_t startPeriod = LeadStartPeriod();
  // Taken before any adaptation, so the check further down can see whether an adaptation moved the
  // period from below the start period to above it.
  const bool belowStart = MoveState.leadPeriod < static_cast<uint32_t>(startPeriod);
  int32_t dy = CoreParamValue(CP_DY);
  const int32_t ax = std::abs(x), ay = std::abs(y), az = std::abs(z);
  if (dy & 1) {
    if (axes >= 3 && z != 0)
      ApplyVectorFactor3(ax, ay, az);
    else
      ApplyVectorFactor2(ax, ay);
  }
  // This writes the table itself, so bits 2 and 4 stay cleared for later moves too, and the two
  // corner adaptations below are skipped.
  if (dy & 0x20) {
    CoreParamTable[CP_DY].value = dy & ~(2 | 4);
    dy = CoreParamTable[CP_DY].value;
    AxisJumpLimit(x, y, axes == 2 ? 0 : z, 0);
  }
  if ((dy & 4) && axes >= 3 && MoveState.leadPeriod < static_cast<uint32_t>(startPeriod))
    TangentialCornerSpeed(ax, ay, az, 0);
  if ((dy & 2) && MoveState.leadPeriod < static_cast<uint32_t>(startPeriod)) {
    if (IsBraked())
      CornerRadiusSpeed(0, 0, 0);
    else
      CornerRadiusSpeed(ax, ay, 0);
  }
  // Example for two or four axes: start period 400, entry 300, adapted 500 gives 400. With three
  // axes the 500 stays.
  if (axes != 3 && belowStart && MoveState.leadPeriod > static_cast<uint32_t>(startPeriod))
    MoveState.leadPeriod = static_cast<uint32_t>(startPeriod);
  if (MoveState.leadPeriod > 65500) MoveState.leadPeriod = 65500;
  // The floor is applied last, so it wins over the 65500 cap when the entry period is higher.
  if (MoveState.leadPeriod < floor) MoveState.leadPeriod = floor;
}

void StartLine(LineState& s, int axes, int32_t* counts[4]) {
  s.axes = axes;
  int32_t abs[4] = {0, 0, 0, 0};
  for (int k = 0; k < axes; ++k) {
    s.remaining[k] = counts[k];
    abs[k] = std::abs(*counts[k]);
  }
  int lead = 0;
  for (int k = 1; k < axes; ++k)
    if (abs[k] > abs[lead]) lead = k;
  SelectSpeedProfile(MoveState.profile, lead);

  // An axis that cannot follow at the lead's period slows the lead down.
  const int64_t leadCount = abs[lead];
  for (int k = 0; k < axes; ++k) {
    if (k == lead || abs[k] == 0) continue;
    // In 64 bits to avoid overflow. Example: lead period 100, lead count 1000, axis count 500
    // gives 200. If minPeriod is 300, the lead period becomes 300*500/1000 = 150.
    const int64_t period = static_cast<int64_t>(MoveState.leadPeriod) * leadCount / abs[k];
    if (period < MoveState.minPeriod[k])
      MoveState.leadPeriod = static_cast<uint32_t>(static_cast<int64_t>(MoveState.minPeriod[k]) * abs[k] / leadCount);
  }

  if (CoreMode == 2) AdaptForJobStream(axes, *counts[0], *counts[1], axes >= 3 ? *counts[2] : 0);

  // Axes by count, largest first, ties to the lower index.
  int order[4] = {0, 1, 2, 3};
  // A stable insertion sort, so equal counts keep their axis order.
  for (int i = 1; i < axes; ++i)
    for (int j = i; j > 0 && abs[order[j]] > abs[order[j - 1]]; --j) std::swap(order[j], order[j - 1]);
  s.lead = abs[order[0]];
  for (int i = 0; i < axes; ++i) {
    const int k = order[i];
    s.order[i] = k;
    s.count[i] = abs[k];
    s.part[i] = PartFor(k, *counts[k]);
    // Example: lead 4, count 2 gives -1, so the axis steps on lead steps 2 and 4. A zero count
    // gets -1 and gains nothing, so it never steps.
    s.error[i] = abs[k] == 0 ? -1 : (abs[k] - s.lead) / 2;
  }
  s.emitted = 0;
}

void EmitSteps(LineState& s) {
  // QueueStep's count 65535 ends the call.
  while (s.emitted < s.lead && QueuedBlockCount() != 65535 && !StopRequest && !BrakeRequest) {
    uint8_t pattern = s.part[0];
    TowardsZero(s.remaining[s.order[0]]);
    for (int i = 1; i < s.axes; ++i) {
      if (s.error[i] >= 0) {
        pattern = static_cast<uint8_t>(pattern | s.part[i]);
        s.error[i] -= s.lead;
        TowardsZero(s.remaining[s.order[i]]);
      }
      s.error[i] += s.count[i];
    }
    QueueStep(pattern, 1);
    if (s.emitted == 0 && PlannerState.entryPeriod != 0) {
      // The slow-down of a corner applies to the step at the junction only.
      if (PlannerState.entryPeriod != MoveState.leadPeriod) MoveState.leadPeriod = PlannerState.entryPeriod;
      // Cleared after the first step, so later calls of the same move leave leadPeriod as it is.
      PlannerState.entryPeriod = 0;
    }
    ++s.emitted;
  }
}

void StepLinearMove(int index, int axes, int32_t* counts[4], int start) {
  LineState& s = lines[index];
  if (start) StartLine(s, axes, counts);
  EmitSteps(s);
}
}  // namespace

void PlanLinearMoveSpeed(int32_t& x, int32_t& y, int32_t& z, int32_t& u, int start) {
  int32_t* counts[4] = {&x, &y, &z, &u};
  // A move with no steps leaves all state, including the width, unchanged.
  if (x == 0 && y == 0 && z == 0 && u == 0) return;
  if (start) {
    // Example: backlash 5 and count -100 after a positive move gives -105 and a mark of -(k+1). An
    // axis with a zero count keeps its remembered direction.
    if (BacklashInUse) {
      for (int k = 0; k < 4; ++k) {
        const int32_t backlash = AxisRecords[k].backlash;
        if (*counts[k] == 0) continue;
        const int negative = *counts[k] < 0 ? 1 : 0;
        if (backlash != 0 && negative != PlannerState.lastDirectionNegative[k]) {
          *counts[k] += negative ? -backlash : backlash;
          EnqueueShortBlock(kBlockLineMark, negative ? -(k + 1) : (k + 1));
        }
        PlannerState.lastDirectionNegative[k] = negative;
      }
    }
    if (CoreMode == 2) ClearVectorFactorCache();
    SetMoveMark(1);
    UpdateMotionOutputs();
    UpdateOutputPorts(1);
    // The width persists, so calls with start 0 use the same LineState.
    if (u != 0)
      width = 0;
    else if (z != 0)
      width = 1;
    else
      width = 2;
  }
  StepLinearMove(width, 4 - width, counts, start);
}
