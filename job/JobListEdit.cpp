/*
 * Edits the doubly linked main job list in place, keeping JobList and JobListTail in step with
 * each unlink and insert, and paces long list walks by running one heartbeat per 4000 records.
 */
#include "job/JobListEdit.h"

#include <cmath>

#include "job/JobLoadView.h"
#include "job/JobRecordPool.h"

int64_t JobPassHeartbeats = 0;

void RemoveJobRecord(JobRecord* record) {
  // A record without a predecessor becomes the new head only if JobList points at it, so a record
  // outside the list leaves the head alone; the tail is handled the same way.
  if (record->Prev)
    record->Prev->Next = record->Next;
  else if (JobList == record)
    JobList = record->Next;
  if (record->Next)
    record->Next->Prev = record->Prev;
  else if (JobListTail == record)
    JobListTail = record->Prev;
  FreeJobRecord(record);
}

JobRecord* CopyJobRecord(const JobRecord& from) {
  JobRecord* r = NewJobRecord();
  if (!r) return nullptr;
  *r = from;
  r->Next = r->Prev = nullptr;
  return r;
}

void InsertJobRecordAfter(JobRecord* at, JobRecord* fresh) {
  fresh->Prev = at;
  fresh->Next = at->Next;
  if (at->Next) at->Next->Prev = fresh;
  at->Next = fresh;
  if (JobListTail == at) JobListTail = fresh;
}

int32_t TruncToInt32(double v) {
  // NaN fails v == v and gives 0; values at or past the int32 range are clamped before the cast,
  // e.g. 3e9 gives INT32_MAX.
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

void JobPassPacer::Step() {
  // Calls 1 to 3999 return here; the 4000th resets the count and runs the heartbeat.
  if (++count_ < 4000) return;
  count_ = 0;
  ++JobPassHeartbeats;
  RunJobHeartbeat();
}
