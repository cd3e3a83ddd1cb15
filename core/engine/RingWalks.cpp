/*
 * Walks the block ring between outzeiger and inzeiger to find move blocks, measure the braking
 * distance and re-time blocks along an axis ramp. RetimeBackwards steps from the newest move block
 * towards outzeiger and gives each move block the entry at a falling ramp index. It moves to the
 * new axis' ramp when the lead axis changes. When packed blocks were changed, it either rewinds
 * outUSB and PCfolgenr through RestartPackingAt so their packet goes out again, or only logs.
 * Packet numbers wrap at 1024, so every distance to USBfolgenr is taken modulo 1024.
 */
#include "core/engine/RingWalks.h"

#include <cstdio>

#include "core/engine/BlockRing.h"
#include "core/engine/CoreLog.h"
#include "core/engine/CoreParamTable.h"
#include "core/engine/CoreSetupData.h"
#include "core/engine/LinkState.h"
#include "core/engine/LinkWorkArea.h"

uint32_t RampEntry(int axis, int32_t index) {
  const AxisSpeedData& a = AxisSpeed[axis & 3];
  // The index must lie in 0..ramp-1. Any other index, or a table that was never allocated, yields
  // 0.
  if (a.RampTable.empty() || index < 0 || index >= a.ramp) return 0;
  return static_cast<uint32_t>(a.RampTable[static_cast<size_t>(index)]);
}

int32_t NewestMoveBlock() {
  LinkWorkAreaData& w = *pAppPtr;
  // Walks backwards from inzeiger, and the block at outzeiger itself is never examined.
  for (int32_t i = w.inzeiger; i != w.outzeiger; i = PreviousBlock(i))
    if (IsMoveBlock(&w, i)) return i;
  return -1;
}

void RetimeBlock(int32_t i, uint32_t time) {
  LinkWorkAreaData& w = *pAppPtr;
  // A time not above kLastControlKind is refused, and the block stays unchanged.
  if (time <= kLastControlKind) return;
  w.time[i] = time;
  w.argument[i] = static_cast<int16_t>(w.argument[i] | 1);
  // The effective speed scales inversely with the time. For example, vectorSpeed 1000 at
  // periodAtSelection 200, re-timed to 400, gives 500.
  w.effectiveSpeed[i] =
      static_cast<int32_t>(static_cast<int64_t>(w.vectorSpeed[i]) * w.periodAtSelection[i] / static_cast<int64_t>(time));
}

bool NearController(int32_t i) {
  const int32_t s = pAppPtr->sequence[i];
  if (s < 0) return false;
  // Example of the wrap: sequence 3 with USBfolgenr 1020 gives d = 7, so it is not near. Sequence
  // 1018 gives d = 1022, which is above 900 and counts as behind the controller.
  const int32_t d = (s - USBfolgenr) & 1023;
  return d <= 5 || d > 900;
}

void RestartPackingAt(int32_t index) {
  LinkWorkAreaData& w = *pAppPtr;
  const int32_t n = w.sequence[index];
  if (n < 0) return;
  int32_t first = index;
  while (first != w.outzeiger && w.sequence[PreviousBlock(first)] == n) first = PreviousBlock(first);
  // outUSB is left one block before the packet, so packing resumes at its first block.
  w.outUSB = PreviousBlock(first);
  PCfolgenr = n;
  ++LinkVars.resendCount;
}

int32_t FirstBlockOfNextPacket(int32_t index) {
  LinkWorkAreaData& w = *pAppPtr;
  const int32_t n = w.sequence[index];
  int32_t i = index;
  // Only blocks up to outUSB have been packed. An unpacked block (sequence < 0) also ends the
  // search.
  while (i != w.outUSB) {
    i = NextBlock(i);
    if (w.sequence[i] < 0) return -1;
    if (w.sequence[i] != n) return i;
  }
  return -1;
}

int32_t BrakingDistanceBlock(int32_t stopAtSequence, int32_t minAboveController, bool* stoppedEarly) {
  LinkWorkAreaData& w = *pAppPtr;
  const int64_t brake = static_cast<int64_t>(CoreParamValue(CP_BREMSZEIT)) * 5000;
  int64_t sum = 0;
  if (stoppedEarly) *stoppedEarly = false;
  // NextBlock is applied before each check, so the walk covers inzeiger but not outzeiger.
  for (int32_t i = w.outzeiger; i != w.inzeiger;) {
    i = NextBlock(i);
    if (stopAtSequence >= 0 && w.sequence[i] == stopAtSequence) {
      if (stoppedEarly) *stoppedEarly = true;
      return i;
    }
    if (IsMoveBlock(&w, i)) sum += w.time[i];
    if (sum < brake) continue;
    if (minAboveController > 0) {
      const int32_t s = w.sequence[i];
      // Once the braking sum is reached, a block is still skipped while it is unpacked or its
      // packet lies fewer than minAboveController numbers ahead of the controller's, modulo 1024.
      if (s < 0 || ((s - USBfolgenr) & 1023) < minAboveController) continue;
    }
    return i;
  }
  return -1;
}

void RetimeBackwards(int32_t newest, int axis, int32_t startIndex, bool rampDown, const char* tag) {
  LinkWorkAreaData& w = *pAppPtr;
  int32_t index = startIndex;
  int a = axis;
  int32_t i = newest;
  bool packedRetimed = false;
  bool reachedOut = false;
  // Each re-timed move block uses up one ramp index. The walk also stops at outzeiger, near the
  // controller, or at the first block that needs no new time.
  while (index > 0) {
    if (i == w.outzeiger) {
      reachedOut = true;
      break;
    }
    if (NearController(i)) {
      CoreLogWrite("Abbruch wg. USBfolgenr\n");
      break;
    }
    if (IsMoveBlock(&w, i)) {
      if (w.leadAxis[i] != a) {
        // The period reached on the old axis is looked up on the new lead axis' ramp through
        // RampPosition, and the index is clamped to that ramp's last entry.
        index = RampPosition(RampEntry(a, index), w.leadAxis[i], 1);
        a = w.leadAxis[i];
        if (index >= AxisSpeed[a].ramp) index = AxisSpeed[a].ramp - 1;
        if (index <= 0) break;
      }
      const uint32_t entry = RampEntry(a, index);
      // A ramp-down re-times only blocks shorter than the entry, while a slow-down also re-times
      // blocks equal to it.
      const bool retime = rampDown ? entry > w.time[i] : w.time[i] <= entry;
      if (!retime) break;
      RetimeBlock(i, entry);
      if (w.sequence[i] >= 0) packedRetimed = true;
      --index;
    }
    i = PreviousBlock(i);
  }
  if (!packedRetimed) return;
  char text[80];
  const int32_t outstanding = (PCfolgenr - USBfolgenr) & 1023;
  // Here i is the block where the walk stopped. Example: PCfolgenr 2 and USBfolgenr 1020 give 6
  // outstanding packets, so a packed stop block is packed again.
  if (!reachedOut && outstanding >= 5 && w.sequence[i] >= 0) {
    std::snprintf(text, sizeof text, "***** neuaufsetzen%s\n", tag);
    CoreLogWrite(text);
    RestartPackingAt(i);
  } else {
    std::snprintf(text, sizeof text, "***** neuaufsetzen%s löschen\n", tag);
    CoreLogWrite(text);
  }
}
