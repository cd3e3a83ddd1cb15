#pragma once
#include <cstddef>
#include <cstdint>

struct JobRecord;

// Job records come from slabs instead of one heap block each, so a record costs its 64 bytes
// and not the allocator's header on top. Records are still freed one at a time (the passes
// unlink single records); a freed record is reused by the next allocation. When the last live
// record is freed the slabs go back to the system.

// Null when the slab cannot be allocated or the load already holds JobRecordLimit() records.
JobRecord* NewJobRecord();
void FreeJobRecord(JobRecord* record);
// Records alive now.
int64_t LiveJobRecords();
// The most records one load may hold: a quarter of the machine's physical memory, in
// records of 64 bytes (at least 100000). A file that needs more ends its load with a message
// instead of running the machine out of memory.
int64_t JobRecordLimit();
// Tests: a smaller limit (0 goes back to the memory-derived one).
void SetJobRecordLimitForTest(int64_t limit);
// Tests: the next n slab allocations fail as a full memory would.
void FailNextJobRecordSlabsForTest(int n);
