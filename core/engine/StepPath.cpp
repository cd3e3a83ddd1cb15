/*
 * Turns each step of the lead axis into a timed block on the block ring, following the axis's ramp
 * table. QueueStep compares the lead period with lastdauer, the period queued last, which is 0
 * while no move runs. An equal period cruises. A longer one slows down by retiming blocks already
 * queued. A shorter one speeds up by one ramp entry per step. LinkVars.rampRow and rampIndex carry
 * the ramp position from one step to the next, and a period of 0 brakes.
 */
#include "core/engine/BlockRing.h"
#include "core/engine/CoreSetupData.h"
#include "core/engine/LinkState.h"
#include "core/engine/LinkWorkArea.h"
#include "core/engine/MoveState.h"
#include "core/engine/RingWalks.h"

namespace {
int32_t LastEntry(int axis) {
  const int32_t r = AxisSpeed[axis & 3].ramp - 1;
  return r > 0 ? r : 0;
}

void Queue(uint8_t pattern, uint32_t time, int32_t argument) {
  EnqueueBlock(pattern, time, argument);
  if (pAppPtr) ++pAppPtr->bufcnt;
}

void StartOfMove(uint8_t pattern, uint32_t p, int emit) {
  if (emit) EnqueueShortBlock(kBlockDirection, pattern);
  const int lead = MoveState.leadAxis & 3;
  LinkVars.rampRow = lead;
  LinkVars.rampIndex = LastEntry(lead);
  if (JobStreamRampFlag) {
    // Join the ramp where the path already runs: the first entry not above the period.
    int32_t i = LinkVars.rampIndex;
    while (i > 0 && RampEntry(lead, i) > p) --i;
    lastdauer = RampEntry(lead, i);
    LinkVars.rampIndex = i > 0 ? i - 1 : 0;
    if (lastdauer == 0) lastdauer = p;
  } else {
    // Outside stream mode, a period that the ramp's last entry already reaches sets lastdauer to
    // 0xFFFF, so any period below that is dispatched to SpeedUp.
    lastdauer = RampEntry(lead, LinkVars.rampIndex) >= p ? 0xFFFF : p;
  }
}

void Cruise(uint8_t pattern, uint32_t p, int emit) {
  const int lead = MoveState.leadAxis & 3;
  if (LinkVars.rampRow != lead) {
    LinkVars.rampRow = lead;
    LinkVars.rampIndex = RampPosition(p, lead, 0);
  }
  if (emit) Queue(pattern, p, 0);
}

void SlowDown(uint8_t pattern, uint32_t p, int emit) {
  const int32_t newest = NewestMoveBlock();
  if (newest >= 0) {
    const int axis = pAppPtr->leadAxis[newest];
    int32_t index = RampPosition(p, axis, 1);
    if (index > 0) --index;
    RetimeBackwards(newest, axis, index, false, "3");
  }
  const int lead = MoveState.leadAxis & 3;
  LinkVars.rampRow = lead;
  LinkVars.rampIndex = RampPosition(p, lead, 0);
  if (emit) Queue(pattern, p, 1);
  lastdauer = p;
}

void SpeedUp(uint8_t pattern, uint32_t p, int emit) {
  const int lead = MoveState.leadAxis & 3;
  if (LinkVars.rampRow != lead) {
    const int old = LinkVars.rampRow;
    // When the lead axis changes, the period reached on the old row is looked up on the new row,
    // so the ramp goes on from the same speed.
    const uint32_t after = RampEntry(old, LinkVars.rampIndex + 1);
    const uint32_t v = after > lastdauer ? lastdauer : RampEntry(old, LinkVars.rampIndex);
    LinkVars.rampRow = lead;
    LinkVars.rampIndex = RampPosition(v, lead, 0);
  }
  uint32_t period = RampEntry(LinkVars.rampRow, LinkVars.rampIndex);
  --LinkVars.rampIndex;
  // Example: index 5 holding 800 with p 500 queues 800 and leaves index 4. Once an entry falls
  // below p, p is queued and the index is stepped back.
  if (LinkVars.rampIndex < 1) period = p;
  if (period < p) {
    period = p;
    ++LinkVars.rampIndex;
  }
  if (emit) Queue(pattern, period, 1);
  lastdauer = period;
}

void RampDown() {
  const int32_t newest = NewestMoveBlock();
  if (newest >= 0 && !JobStreamRampFlag) {
    const int axis = pAppPtr->leadAxis[newest];
    // The newest move block is retimed backwards from the ramp's last entry, and lastdauer 0 makes
    // the next step start a new move.
    RetimeBackwards(newest, axis, LastEntry(axis), true, "1");
  }
  lastdauer = 0;
  SetBraked(1);
}
}  // namespace

void QueueStep(uint8_t pattern, int emit) {
  if (!pAppPtr) return;
  const uint32_t p = MoveState.leadPeriod;
  if (p == 0) {
    RampDown();
    return;
  }
  if (lastdauer == 0) StartOfMove(pattern, p, emit);
  if (lastdauer == p)
    Cruise(pattern, p, emit);
  else if (lastdauer < p)
    SlowDown(pattern, p, emit);
  else
    SpeedUp(pattern, p, emit);
  SetBraked(0);
}
