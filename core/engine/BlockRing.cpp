/*
 * Queues blocks for the link into the ring in the work area at pAppPtr. inzeiger marks the last
 * slot written and outzeiger the reader's slot. EnqueueBlock merges each move pattern with the
 * remembered direction bits and the U-axis couplings. If the ring is full, it waits by running the
 * link and the core itself. It fills every per-slot array before advancing inzeiger.
 * EnqueueShortBlock wraps control blocks, while RampPosition and BrakeDistance read an axis' ramp
 * table.
 */
#include "core/engine/BlockRing.h"

#include "core/engine/CoreClock.h"
#include "core/engine/CoreErrors.h"
#include "core/engine/CoreFrame.h"
#include "core/engine/CoreLocks.h"
#include "core/engine/CoreParamTable.h"
#include "core/engine/CoreSetupData.h"
#include "core/engine/CoreState.h"
#include "core/engine/LinkStart.h"
#include "core/engine/LinkState.h"
#include "core/engine/LinkTick.h"
#include "core/engine/LinkTimer.h"
#include "core/engine/LinkTiming.h"
#include "core/engine/LinkWorkArea.h"
#include "core/engine/MoveState.h"
#include "core/engine/SignalMap.h"

namespace {
// Error of a block that cannot be queued because the ring is full and the link does not
// run; raised once until a block could be queued again.
constexpr int kLinkNotRunningError = 68;
// Set when a block is dropped and the error raised; cleared by the next block that gets queued.
bool dropReported = false;

// Each axis owns two bits of a pattern: axis k uses bits 2k and 2k+1.
uint8_t PairOf(uint8_t pattern, int axis) { return static_cast<uint8_t>((pattern >> (2 * axis)) & 3); }
uint8_t WithPair(uint8_t pattern, int axis, uint8_t pair) {
  const uint8_t mask = static_cast<uint8_t>(3u << (2 * axis));
  return static_cast<uint8_t>((pattern & ~mask) | ((pair & 3u) << (2 * axis)));
}

uint8_t MovePattern(uint8_t pattern) {
  uint8_t& dirs = LinkVars.directionBits;
  for (int k = 0; k < 4; ++k) {
    const uint8_t stepBit = static_cast<uint8_t>(2u << (2 * k));
    const uint8_t dirBit = static_cast<uint8_t>(1u << (2 * k));
    // An axis that steps updates the remembered direction. One that does not step gets the
    // remembered direction copied in, so the direction bits stay steady between steps.
    if (pattern & stepBit)
      dirs = static_cast<uint8_t>((dirs & ~dirBit) | (pattern & dirBit));
    else
      pattern = static_cast<uint8_t>(pattern | (dirs & dirBit));
  }
  // Inputs 220 and 171 make U's pair copy that of X or Y. While XSensorHoming or YSensorHoming is
  // set, that axis' own pair is cleared.
  const bool uWithX = InputMapped(220) != 0;
  const bool uWithY = InputMapped(171) != 0;
  // 0x40 is axis 3's direction bit; it is set when CP_RES12 is 0 and U is not tied to X.
  if (CoreParamValue(CP_RES12) == 0 && !uWithX) pattern = static_cast<uint8_t>(pattern | 0x40);
  if (uWithX) {
    pattern = WithPair(pattern, 3, PairOf(pattern, 0));
    if (XSensorHoming) pattern = WithPair(pattern, 0, 0);
  }
  if (uWithY) {
    pattern = WithPair(pattern, 3, PairOf(pattern, 1));
    if (YSensorHoming) pattern = WithPair(pattern, 1, 0);
  }
  return pattern;
}

// Waits while the ring is full by driving the link and the core itself. False when the
// block is to be dropped: the link is closed, being closed, or does not run.
bool WaitForRoom(int32_t next) {
  // The ring is full when the slot after inzeiger is the reader's slot outzeiger.
  while (pAppPtr && next == pAppPtr->outzeiger) {
    if (CoreLinkMode.load() == 0 || LinkDevice.closing || CoreShutdownRequested()) {
      if (!dropReported) {
        dropReported = true;
        CoreError(kLinkNotRunningError);
      }
      return false;
    }
    UpdateCoreClock();
    bool ticked = false;
    {
      // If the link lock is not free, this round does not tick and only waits.
      TryLockGuard link(LinkLock());
      if (link.Held()) {
        LinkTick(1);
        ticked = true;
      }
    }
    if (ticked) {
      CoreCycle(0);
      NoteLinkTick();
    }
    // Waits one link period only if the tick left no room.
    if (pAppPtr && next == pAppPtr->outzeiger) LinkWaitMs(LinkTiming.periodMs);
  }
  // Returns false also when the work area went away while waiting.
  return pAppPtr != nullptr;
}
}  // namespace

void EnqueueBlock(uint8_t pattern, uint32_t time, int32_t argument) {
  // A spindle block that repeats the last spindle argument is skipped. Line marks do not replace
  // the remembered block, so a mark between two equal spindle blocks still skips the second.
  if (time == kBlockSpindle && LinkVars.rememberedKind == kBlockSpindle && LinkVars.rememberedArgument == argument)
    return;
  if (time != kBlockLineMark) {
    LinkVars.rememberedKind = time;
    LinkVars.rememberedArgument = argument;
  }
  // Values above kLastControlKind are moves; their time is used below as a divisor.
  const bool move = time > kLastControlKind;
  if (move) pattern = MovePattern(pattern);
  if (!pAppPtr) return;
  const int32_t next = NextBlock(pAppPtr->inzeiger);
  if (!WaitForRoom(next)) return;
  // Queuing a block re-arms the one-time drop error.
  dropReported = false;
  LinkWorkAreaData& w = *pAppPtr;
  w.time[next] = time;
  w.pattern[next] = pattern;
  // The argument is narrowed to 16 bits.
  w.argument[next] = static_cast<int16_t>(argument);
  w.leadAxis[next] = static_cast<uint8_t>(MoveState.leadAxis & 3);
  w.sequence[next] = -1;
  if (move) {
    w.argument[next] = static_cast<int16_t>(argument | w.moveBlockFlags);
    for (int k = 0; k < 4; ++k) {
      const uint8_t pair = PairOf(pattern, k);
      // Pair 3 stores +1, pair 2 stores -1, and a pair without a step bit stores 0.
      w.steps[next][k] = static_cast<int8_t>(pair == 3 ? 1 : (pair == 2 ? -1 : 0));
    }
    w.periodAtSelection[next] = MoveState.periodAtSelection;
    w.vectorSpeed[next] = MoveState.vectorSpeed;
    // With bit 0 of the argument set, the speed is rescaled by periodAtSelection / time; speed
    // 1000, 200 and time 400 give 500.
    w.effectiveSpeed[next] =
        (argument & 1) ? static_cast<int32_t>(static_cast<int64_t>(MoveState.vectorSpeed) * MoveState.periodAtSelection /
                                              static_cast<int64_t>(time))
                       : MoveState.vectorSpeed;
  } else {
    for (int k = 0; k < 4; ++k) w.steps[next][k] = 0;
    if (time == kBlockSpindle) {
      w.effectiveSpeed[next] = argument;
      w.vectorSpeed[next] = argument;
    }
  }
  // inzeiger moves only after every field of the slot is written, so the slot joins the ring only
  // once it is filled.
  w.inzeiger = next;
}

void EnqueueShortBlock(int32_t kind, int32_t count) {
  if (kind == kBlockDirection) {
    // For a direction block, count carries the pattern.
    EnqueueBlock(static_cast<uint8_t>(count), kBlockDirection, 0);
  } else if (kind == kBlockDwell) {
    // A dwell of count units becomes count separate one-unit dwell blocks.
    for (int32_t i = 0; i < count; ++i) EnqueueBlock(0, kBlockDwell, 1);
  } else {
    EnqueueBlock(kControlPattern, static_cast<uint32_t>(kind), count);
  }
}

// Binary-searches the ascending ramp table for period, then walks linearly. With the table 10, 20,
// 30, 40 and period 25, upward gives 2 (the first entry above) and downward gives 1 (the last
// entry below).
int32_t RampPosition(uint32_t period, int axis, int upward) {
  const AxisSpeedData& a = AxisSpeed[axis & 3];
  const int32_t ramp = a.RampTable.empty() ? 0 : a.ramp;
  const auto entry = [&](int32_t i) { return static_cast<uint32_t>(a.RampTable[static_cast<size_t>(i)]); };
  // An empty table or a ramp of 0 or below gives position 0.
  if (ramp <= 0) return 0;
  int32_t low = 0;
  int32_t high = ramp - 1 > 0 ? ramp - 1 : 0;
  int32_t middle = high / 2;
  while (high - low > 1 && entry(middle) != period) {
    if (period > entry(middle)) {
      low = middle;
      middle = middle + (high - middle) / 2;
    } else {
      high = middle;
      middle = middle - (middle - low) / 2;
    }
  }
  if (upward) {
    while (middle < ramp && period >= entry(middle)) ++middle;
  } else {
    while (middle > 0 && period <= entry(middle)) --middle;
  }
  return middle;
}

int32_t BrakeDistance() {
  const AxisSpeedData& a = AxisSpeed[MoveState.leadAxis & 3];
  // The steps still needed are the move steps plus the ramp entries not yet climbed; ramp 100,
  // index 40 and 5 steps give 65, never less than minBrakeSteps.
  const int32_t d = LinkTiming.moveSteps + (a.ramp - LinkVars.rampIndex);
  return d > LinkTiming.minBrakeSteps ? d : LinkTiming.minBrakeSteps;
}
