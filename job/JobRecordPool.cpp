#include "job/JobRecordPool.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "job/JobRecords.h"

namespace {
// One slab is one huge page: a large job touches hundreds of megabytes of fresh memory, and
// taking it 4 KB page by 4 KB page fault cost more than reading the file.
constexpr size_t kSlabBytes = size_t(2) << 20;
constexpr size_t kSlabRecords = kSlabBytes / sizeof(JobRecord);

// Straight from the system, aligned to the huge page, so that a freed job's memory goes back
// at once and does not stay in the heap.
JobRecord* AllocateSlab() {
  void* p = ::mmap(nullptr, 2 * kSlabBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  const uintptr_t start = reinterpret_cast<uintptr_t>(p);
  const uintptr_t aligned = (start + kSlabBytes - 1) & ~(uintptr_t(kSlabBytes) - 1);
  if (aligned > start) ::munmap(p, aligned - start);
  if (const uintptr_t after = start + 2 * kSlabBytes - (aligned + kSlabBytes))
    ::munmap(reinterpret_cast<void*>(aligned + kSlabBytes), after);
  ::madvise(reinterpret_cast<void*>(aligned), kSlabBytes, MADV_HUGEPAGE);  // a hint only
  return reinterpret_cast<JobRecord*>(aligned);
}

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
  for (JobRecord* slab : slabs) ::munmap(slab, kSlabBytes);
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
        slab = AllocateSlab();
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
