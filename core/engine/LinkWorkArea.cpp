/*
 * Owns the block ring that the core and the link share, together with the link's runtime counters.
 * AllocateLinkWorkArea creates or reuses it at link start and zeroes it. FreeLinkWorkArea saves
 * the axis positions into LinkVars before deleting it, so positions survive while the link is
 * closed. Each accessor checks pAppPtr first. All ReadBack functions share one backward cursor.
 */
#include "core/engine/LinkWorkArea.h"

#include <cstring>
#include <new>

#include "core/engine/LinkState.h"
#include "core/engine/MoveState.h"
#include "core/engine/SignalMap.h"

LinkWorkAreaData* pAppPtr = nullptr;
int32_t PCfolgenr = 0;
int32_t USBfolgenr = 0;
uint32_t lastdauer = 0;
LinkRuntimeData LinkVars;

namespace {
// There is one cursor for every ReadBack call, so mixing them in one walk steps each field from a
// different block.
int32_t readBackIndex = 0;

// Returns the current index, then moves back by one. With outzeiger 0, a restart yields 0 and the
// next call yields 65535.
int32_t ReadBackStep(int restart) {
  if (restart) readBackIndex = pAppPtr->outzeiger;
  const int32_t i = readBackIndex;
  readBackIndex = PreviousBlock(readBackIndex);
  return i;
}
}  // namespace

void ResetLinkState() {
  // Every runtime field returns to its default except positionWithoutArea, which carries the axis
  // positions across a closed link.
  const LinkRuntimeData fresh;
  const int32_t kept[4] = {LinkVars.positionWithoutArea[0], LinkVars.positionWithoutArea[1],
                           LinkVars.positionWithoutArea[2], LinkVars.positionWithoutArea[3]};
  LinkVars = fresh;
  std::memcpy(LinkVars.positionWithoutArea, kept, sizeof kept);
  PCfolgenr = 0;
  USBfolgenr = 0;
  lastdauer = 0;
}

bool AllocateLinkWorkArea() {
  if (!pAppPtr) pAppPtr = new (std::nothrow) LinkWorkAreaData;
  if (!pAppPtr) return false;
  LinkWorkAreaData& w = *pAppPtr;
  // The area is zeroed even when it is reused, so no block or counter from an earlier link
  // survives.
  std::memset(&w, 0, sizeof w);
  // -1 marks a block that no packet has carried yet.
  for (int i = 0; i < kBlockRingSize; ++i) w.sequence[i] = -1;
  for (int k = 0; k < 4; ++k) {
    w.minPeriod[k] = 10000;
    w.axisPosition[k] = LinkVars.positionWithoutArea[k];
  }
  w.gebremst = 1;
  return true;
}

void FreeLinkWorkArea() {
  if (pAppPtr) {
    // These are the positions that GetLinkAxisPosition answers from once pAppPtr is null.
    for (int k = 0; k < 4; ++k) LinkVars.positionWithoutArea[k] = pAppPtr->axisPosition[k];
  }
  delete pAppPtr;
  pAppPtr = nullptr;
}

// The mask handles wrap-around: inzeiger 2 with outzeiger 65534 gives 4.
int32_t QueuedBlockCount() { return pAppPtr ? (pAppPtr->inzeiger - pAppPtr->outzeiger) & kBlockRingMask : 0; }

int32_t MotionPending() {
  if (!pAppPtr) return 0;
  return pAppPtr->bufcnt > 0 ? pAppPtr->bufcnt : pAppPtr->moveMark;
}

int32_t GetInzeiger() { return pAppPtr ? pAppPtr->inzeiger : 0; }
int32_t GetOutzeiger() { return pAppPtr ? pAppPtr->outzeiger : 0; }
// outzeiger is the last block released, so the next block to be released is the one after it.
uint32_t NextReleaseTime() { return pAppPtr ? pAppPtr->time[NextBlock(pAppPtr->outzeiger)] : 0; }

uint32_t ReadBackTime(int restart) { return pAppPtr ? pAppPtr->time[ReadBackStep(restart)] : 0; }
uint8_t ReadBackPattern(int restart) { return pAppPtr ? pAppPtr->pattern[ReadBackStep(restart)] : 0; }
uint8_t ReadBackLeadAxis(int restart) { return pAppPtr ? pAppPtr->leadAxis[ReadBackStep(restart)] : 0; }
int32_t ReadBackArgument(int restart) { return pAppPtr ? pAppPtr->argument[ReadBackStep(restart)] : 0; }

bool ReadBackBlock(int restart, BlockView& block) {
  if (!pAppPtr) return false;
  const int32_t i = ReadBackStep(restart);
  block.time = pAppPtr->time[i];
  block.pattern = pAppPtr->pattern[i];
  block.leadAxis = pAppPtr->leadAxis[i];
  block.argument = pAppPtr->argument[i];
  return true;
}

void SetMoveMark(int32_t v) {
  if (pAppPtr) pAppPtr->moveMark = v;
}
int32_t GetMoveMark() { return pAppPtr ? pAppPtr->moveMark : 0; }
int32_t GetExecutingFlag() { return pAppPtr ? pAppPtr->executing : 0; }
int32_t GetFlushFlag() { return pAppPtr ? pAppPtr->flush : 0; }
void SetBraked(uint8_t v) {
  if (pAppPtr) pAppPtr->gebremst = v;
}
int32_t IsBraked() { return pAppPtr ? pAppPtr->gebremst : 1; }
void SetLineMarkCount(int32_t v) {
  if (pAppPtr) pAppPtr->lineMarks = v;
}
int32_t GetLineMarkCount() { return pAppPtr ? pAppPtr->lineMarks : 0; }

void SetOutputRequest(int32_t bits) {
  if (!pAppPtr) return;
  // A non-zero value is ORed into the flags already set, so requests accumulate until a 0 clears
  // them all.
  if (bits == 0)
    pAppPtr->moveBlockFlags = 0;
  else
    pAppPtr->moveBlockFlags |= bits;
}

// The arrays have 17 entries and are indexed by slot directly, so entry 0 is never used.
uint8_t GetInputImage(int slot) { return pAppPtr && slot >= 1 && slot <= 16 ? pAppPtr->inputImage[slot] : 0; }
void SetInputPortType(int slot, int32_t type) {
  if (pAppPtr && slot >= 1 && slot <= 16) pAppPtr->inputPortTypes[slot] = static_cast<int16_t>(type);
}
void SetOutputPortType(int slot, int32_t type) {
  if (pAppPtr && slot >= 1 && slot <= 16) pAppPtr->outputPortTypes[slot] = static_cast<int16_t>(type);
}

int32_t GetLinkAxisPosition(int axis) {
  if (axis < 0 || axis > 3) return 0;
  const int32_t p = pAppPtr ? pAppPtr->axisPosition[axis] : LinkVars.positionWithoutArea[axis];
  // The stored position includes the backlash offset. With offset 5, setting 100 stores 105 and
  // reading returns 100.
  return p - LinkVars.backlashOffset[axis];
}

void SetLinkAxisPosition(int axis, int32_t value) {
  if (axis < 0 || axis > 3) return;
  if (!pAppPtr) {
    LinkVars.positionWithoutArea[axis] = value;
    return;
  }
  pAppPtr->axisPosition[axis] = value + LinkVars.backlashOffset[axis];
  // Sets the axis's bit, for example axis 2 sets bit 4, in the request mask.
  LinkVars.positionRequestMask = static_cast<uint8_t>(LinkVars.positionRequestMask | (1u << axis));
}

void ClearLinkAxisOffset(int axis) {
  for (int k = 0; k < 4; ++k)
    if (axis < 0 || axis == k) LinkVars.backlashOffset[k] = 0;
}

void SetAxisMinPeriod(int axis, int32_t period) {
  if (pAppPtr && axis >= 0 && axis < 4) pAppPtr->minPeriod[axis] = period;
}

int32_t GetDynamicOverride() { return pAppPtr ? pAppPtr->pathOverride : 0; }
int32_t GetSpindleOverride() { return pAppPtr ? pAppPtr->spindleOverride : 0; }
void SetSpindleOverrideValue(int32_t v) {
  if (pAppPtr) pAppPtr->spindleOverride = v;
}

void SetMotionFlag() {
  if (pAppPtr && MoveState.motionFlag != 1) MoveState.motionFlag = 1;
}
void ClearMotionFlag() {
  if (pAppPtr && MoveState.motionFlag != 0) MoveState.motionFlag = 0;
}

int32_t GetPwmValue() {
  if (!pAppPtr) return 0;
  const int32_t spindle = LinkVars.spindleReached;
  const int32_t f = CoreSpindleOverride;
  // A zero override passes the spindle value through, capped at 255.
  if (f == 0) return spindle > 255 ? 255 : spindle;
  const int32_t factor = SpeedPwmOutputInverted() ? 256 - f : f;
  // The factor counts in 1/128ths. Spindle 200 with override 64 gives 100; with the output
  // inverted the factor is 192, which gives 300, capped to 255.
  const int32_t v = spindle * factor / 128;
  return v > 255 ? 255 : (v < 0 ? 0 : v);
}

int32_t GetAnalogValue() { return pAppPtr ? LinkVars.pathSpeed : 0; }
