/*
 * Keeps event codes in a fixed ring, with a small stack of pushed-back codes that PopEventCode
 * serves before the ring.
 */
#include "core/host/EventCodeQueue.h"

#include "core/host/Protocol.h"

EventCodeRing EventCodeQueue;
int32_t LastEventCode = 0;

bool QueueEventCode(int32_t code) {
  EventCodeRing& q = EventCodeQueue;
  // count, not the indices, tells full from empty, because with 100 codes queued writeIndex has
  // caught up with readIndex.
  if (q.count >= kEventCodeRingSize) {
    ProtocolLineFormat("*** EventCodeQueue voll, Code %d verworfen", code);
    return false;
  }
  q.codes[q.writeIndex] = code;
  q.writeIndex = (q.writeIndex + 1) % kEventCodeRingSize;
  ++q.count;
  return true;
}

bool HasEventCode() { return EventCodeQueue.pushBackCount > 0 || EventCodeQueue.count > 0; }

int32_t PopEventCode() {
  EventCodeRing& q = EventCodeQueue;
  int32_t code = 0;
  if (q.pushBackCount > 0) {
    code = q.pushBack[--q.pushBackCount];
  } else if (q.count > 0) {
    code = q.codes[q.readIndex];
    q.readIndex = (q.readIndex + 1) % kEventCodeRingSize;
    --q.count;
  }
  LastEventCode = code;
  return code;
}

void PushBackEventCode(int32_t code) {
  EventCodeRing& q = EventCodeQueue;
  if (q.pushBackCount < kEventCodePushBackDepth) q.pushBack[q.pushBackCount++] = code;
}

void ClearEventCodes() {
  EventCodeRing& q = EventCodeQueue;
  // Moving the read index onto the write index empties the ring without touching the stored codes.
  q.readIndex = q.writeIndex;
  q.count = 0;
  q.pushBackCount = 0;
}
