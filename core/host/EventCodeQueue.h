#pragma once
#include <cstdint>

// The host's queue of event codes: the receive side appends every valid input event
// number, the machine operations take them on later heartbeats, and an operation that
// takes a code it does not handle pushes it back for the next reader. User-interface
// thread only.

constexpr int kEventCodeRingSize = 100;
constexpr int kEventCodePushBackDepth = 9;

struct EventCodeRing {
  int32_t codes[kEventCodeRingSize] = {};
  int32_t readIndex = 0;
  int32_t writeIndex = 0;
  int32_t count = 0;  // a full ring is never read as empty
  int32_t pushBack[kEventCodePushBackDepth] = {};
  int32_t pushBackCount = 0;
};
extern EventCodeRing EventCodeQueue;
// The code last taken (0 included).
extern int32_t LastEventCode;

// Appends a code; a full ring keeps the codes it holds and drops the new one, with a
// protocol line. False when dropped.
bool QueueEventCode(int32_t code);
bool HasEventCode();
// The top of the push-back stack (last pushed, first taken), else the oldest queued code;
// 0 when none. The result is kept in LastEventCode.
int32_t PopEventCode();
// Onto the push-back stack while it holds fewer than 9 codes; otherwise dropped.
void PushBackEventCode(int32_t code);
void ClearEventCodes();
