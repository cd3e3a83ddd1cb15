/*
 * Builds and frees the record lists of a load. AppendJobRecord takes each record from the pool and
 * links it through the shared JobListTail cursor into the main list or into the subprogram list
 * chosen by CurrentSubprogram. While the dump file is open, it also writes each record there as a
 * row. FreeAllJobLists and ResetJobBox empty the lists and the box before a load, and
 * SnapshotJobList and RestoreJobList keep a copy of the main list and put it back.
 */
#include "job/JobRecords.h"

#include <cstring>

#include "app/ErrorDisplay.h"
#include "app/ProgramGlobals.h"
#include "core/host/Protocol.h"
#include "job/JobCharReader.h"
#include "job/JobLoadFlags.h"
#include "job/JobRecordPool.h"
#include "job/SideTextFile.h"

JobRecord* JobList = nullptr;
JobRecord* JobListTail = nullptr;
JobRecord* SubprogramLists[kSubprogramListCount] = {};
int32_t CurrentSubprogram = 0;
JobCallStackType JobCallStack = {};
JobRecord* JobBaseList = nullptr;
JobRecord* LevelledJobList = nullptr;
JobRecord* JobCopyList = nullptr;
uint8_t PenUp = 1;
JobPoint4 PendingPoint = {};
JobPoint3 StartPoint = {};
uint32_t LastRecordType = 0;
uint8_t JobAbsoluteMode = 1;
int32_t JobAxisModes = 0;
int32_t CurrentJobTool = 0;
uint8_t JobToolsUsed[32] = {};
// The maxima start at the very low kBoxMaxSentinel and the minima at the very high
// kBoxMinSentinel, so the first point compared replaces every bound.
JobBox JobBoundingBox = {kBoxMaxSentinel, kBoxMaxSentinel, kBoxMinSentinel, kBoxMinSentinel,
                         kBoxMaxSentinel, kBoxMinSentinel, kBoxMinSentinel};
int32_t JobRecordCount = 0;
int32_t JobSourceLine = 0;
int32_t MaxJobPower = 0;
uint8_t JobTransformOn = 0;
int32_t WorkOffsetRange[4] = {};
FILE* JobDumpFile = nullptr;
uint8_t JobRecordLimitHit = 0;

bool JobCallStackType::Push(JobRecord* returnRecord, int32_t subprogram) {
  // A negative depth is refused like a full stack, so Frames is only indexed at 0..100; the 102nd
  // nested call is not pushed.
  if (Depth < 0 || Depth >= kJobCallStackSize) return false;
  Frames[Depth].ReturnRecord = returnRecord;
  Frames[Depth].SavedSubprogram = subprogram;
  ++Depth;
  return true;
}

bool JobCallStackType::Pop(JobRecord*& returnRecord, int32_t& subprogram) {
  if (Depth <= 0) return false;
  --Depth;
  returnRecord = Frames[Depth].ReturnRecord;
  subprogram = Frames[Depth].SavedSubprogram;
  return true;
}

namespace {
// Example: type word 0x301 with the pen up in absolute mode gives the columns 1, 3 and 49921
// (0x301 + 0x8000 + 0x4000). The tool, the pen flag, the four values at width 12 with 3 decimals,
// and the source line follow.
void WriteDumpRow(uint32_t typeWord, double v1, double v2, double v3, double v4, uint8_t penUp, int32_t tool) {
  uint32_t full = typeWord;
  if (penUp) full += 0x8000;
  if (JobAbsoluteMode) full += 0x4000;
  char row[320];
  int n = std::snprintf(row, sizeof row, "%2d %1X %5d %2d %d", static_cast<int>(typeWord & 0xFF),
                        static_cast<unsigned>((typeWord & 0xF00) >> 8), static_cast<int>(full), tool, penUp ? 1 : 0);
  for (double v : {v1, v2, v3, v4}) {
    row[n++] = ' ';
    n += static_cast<int>(FormatFixed(row + n, v, 12, 3));
  }
  n += std::snprintf(row + n, sizeof row - static_cast<size_t>(n), " %5d\n", JobSourceLine);
  WriteSideText(JobDumpFile, row, static_cast<size_t>(n));
}
}  // namespace

void AppendJobRecord(uint32_t typeWord, double v1, double v2, double v3, double v4, uint8_t penUp, int32_t tool) {
  // The row is written before the allocation, so it appears even for a record the pool then
  // refuses.
  if (JobDumpFile) WriteDumpRow(typeWord, v1, v2, v3, v4, penUp, tool);
  JobRecord* r = NewJobRecord();
  if (r) {
    r->TypeWord = typeWord + (penUp ? kJobPenUpBit : 0u) + (JobAbsoluteMode ? kJobAbsoluteBit : 0u);
    r->V1 = v1, r->V2 = v2, r->V3 = v3, r->V4 = v4;
    r->Tool = tool;
    r->SourceLine = JobSourceLine;
    // The list being filled takes r as its head while it is empty; otherwise r goes after
    // JobListTail, the one cursor shared by all lists.
    const bool newHead = CurrentSubprogram == 0 ? JobList == nullptr : SubprogramLists[CurrentSubprogram] == nullptr;
    if (newHead) {
      if (CurrentSubprogram == 0)
        JobList = r;
      else
        SubprogramLists[CurrentSubprogram] = r;
    } else if (JobListTail) {
      JobListTail->Next = r;
      r->Prev = JobListTail;
    }
    JobListTail = r;
  } else if (LiveJobRecords() >= JobRecordLimit()) {
    // Too large a job for this machine: the loader ends the load with its own message.
    JobRecordLimitHit = 1;
    JobLoadAbort = 1;
  } else {
    // A null record below the record limit means the pool could not get a slab.
    ShowError(14);
  }
  // The type and the count advance even when no record was stored, so the count follows the
  // records read, not those kept.
  LastRecordType = typeWord;
  ++JobRecordCount;
}

void FreeJobRecordChain(JobRecord*& head) {
  for (JobRecord* r = head; r;) {
    JobRecord* next = r->Next;
    FreeJobRecord(r);
    r = next;
  }
  head = nullptr;
}

void FreeAllJobLists() {
  // While the refined copy is in use JobList is that copy and JobBaseList the list as read.
  if (JobList == JobBaseList || JobList == LevelledJobList) JobList = nullptr;
  FreeJobRecordChain(JobBaseList);
  FreeJobRecordChain(LevelledJobList);
  FreeJobRecordChain(JobList);
  FreeJobRecordChain(JobCopyList);
  for (JobRecord*& head : SubprogramLists) FreeJobRecordChain(head);
  JobListTail = nullptr;
  JobCallStack.Depth = 0;
  CurrentSubprogram = 0;
  CurrentJobTool = 0;
  PenUp = 1;
  JobRecordLimitHit = 0;
}

void ResetJobBox() {
  WorkOffsetRange[0] = WorkOffsetRange[1] = WorkOffsetRange[2] = WorkOffsetRange[3] = 0;
  JobBoundingBox = {kBoxMaxSentinel, kBoxMaxSentinel, kBoxMinSentinel, kBoxMinSentinel,
                    kBoxMaxSentinel, kBoxMinSentinel, kBoxMinSentinel};
  JobRecordCount = 0;
}

void CloseJobDumpFile() { CloseSideTextFile(JobDumpFile); }

void ReopenJobDumpFile() {
  CloseJobDumpFile();
  // The dump is made only while a protocol file name is set, and its rows follow the two header
  // lines written here.
  if (ProtocolFileName.empty()) return;
  JobDumpFile = OpenSideTextFile(JobDumpFileName);
  WriteSideText(JobDumpFile, "Quorvex Data\nTyp Achsen Typ+Achsen Wkzg Oben X Y Z U Zeile\n");
}

void SnapshotJobList() {
  FreeJobRecordChain(JobCopyList);
  JobRecord* tail = nullptr;
  for (const JobRecord* r = JobList; r; r = r->Next) {
    JobRecord* copy = NewJobRecord();
    // On a refused copy the snapshot ends there and holds only the records before it.
    if (!copy) {
      ShowError(14);
      break;
    }
    *copy = *r;
    copy->Next = nullptr;
    copy->Prev = tail;
    if (tail)
      tail->Next = copy;
    else
      JobCopyList = copy;
    tail = copy;
  }
}

void RestoreJobList() {
  if (!JobCopyList) return;
  FreeJobRecordChain(JobList);
  JobList = JobCopyList;
  JobCopyList = nullptr;
  // The tail is found by walking, since the snapshot keeps no tail pointer.
  JobRecord* last = JobList;
  while (last->Next) last = last->Next;
  JobListTail = last;
}
