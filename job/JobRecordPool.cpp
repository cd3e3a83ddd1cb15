#include "job/JobRecordPool.h"

#include <unistd.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "job/JobRecords.h"

namespace {
constexpr size_t kSlabRecords = 8192;

struct FreeSlot {
  FreeSlot* next;
};

std::vector<JobRecord*> slabs;
FreeSlot* freeSlots = nullptr;
size_t slabUsed = kSlabRecords;  // records handed out of the newest slab
int64_t live = 0;
int64_t limitForTest = 0;
int failSlabs = 0;

void ReleaseSlabs() {
  for (JobRecord* slab : slabs) std::free(slab);
  slabs.clear();
  freeSlots = nullptr;
  slabUsed = kSlabRecords;
}
}  // namespace

int64_t JobRecordLimit() {
  if (limitForTest > 0) return limitForTest;
  static const int64_t limit = [] {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    int64_t records = (pages > 0 && pageSize > 0)
                          ? static_cast<int64_t>(pages) * pageSize / 4 / static_cast<int64_t>(sizeof(JobRecord))
                          : 0;
    if (records < 100000) records = 100000;
    if (records > 2000000000) records = 2000000000;
    return records;
  }();
  return limit;
}

void SetJobRecordLimitForTest(int64_t limit) { limitForTest = limit; }
void FailNextJobRecordSlabsForTest(int n) { failSlabs = n; }

JobRecord* NewJobRecord() {
  if (live >= JobRecordLimit()) return nullptr;
  void* slot = nullptr;
  if (freeSlots) {
    slot = freeSlots;
    freeSlots = freeSlots->next;
  } else {
    if (slabUsed == kSlabRecords) {
      JobRecord* slab = nullptr;
      if (failSlabs > 0) {
        --failSlabs;
      } else {
        slab = static_cast<JobRecord*>(std::malloc(kSlabRecords * sizeof(JobRecord)));
      }
      if (!slab) return nullptr;
      slabs.push_back(slab);
      slabUsed = 0;
    }
    slot = slabs.back() + slabUsed++;
  }
  ++live;
  return new (slot) JobRecord{};
}

void FreeJobRecord(JobRecord* record) {
  if (!record) return;
  auto* slot = reinterpret_cast<FreeSlot*>(record);
  slot->next = freeSlots;
  freeSlots = slot;
  if (--live == 0) ReleaseSlabs();
}

int64_t LiveJobRecords() { return live; }
