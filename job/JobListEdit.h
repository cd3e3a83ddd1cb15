#pragma once
#include <cstdint>

#include "job/JobRecords.h"

// Small edits of the main list shared by the passes that rewrite it.

// Unlinks a record of the main list from both neighbours and frees it; the head and the
// tail follow.
void RemoveJobRecord(JobRecord* record);
// A new record with the fields of from (unlinked); null when none can be allocated.
JobRecord* CopyJobRecord(const JobRecord& from);
// Links fresh into the main list right after at; the tail follows.
void InsertJobRecordAfter(JobRecord* at, JobRecord* fresh);

inline uint32_t JobType(const JobRecord* r) { return r->TypeWord & 0xFF; }
inline bool IsJobMove(const JobRecord* r) { return JobType(r) <= 1; }
inline bool IsJobPenUp(const JobRecord* r) { return (r->TypeWord & kJobPenUpBit) != 0; }
// The value truncated toward zero, held to 32 bits.
int32_t TruncToInt32(double v);

// Counts the records a long pass walks and runs one heartbeat per 4000 of them.
class JobPassPacer {
 public:
  void Step();

 private:
  int32_t count_ = 0;
};
// Heartbeats the passes have run (tests follow the pacing with it).
extern int64_t JobPassHeartbeats;
