#pragma once
#include <cstdint>
#include <cstdio>

// One element of a job, in file units. 64 bytes.
struct JobRecord {
  uint32_t TypeWord;  // bits 0-7 type, 8-11 axes mask, 0x4000 absolute, 0x8000 pen up
  int32_t Tool;
  double V1, V2, V3, V4;
  int32_t SourceLine;
  int32_t Spare;  // the dispensing pass's own word of a type 10 record
  JobRecord* Next;
  JobRecord* Prev;
};
static_assert(sizeof(JobRecord) == 64, "a job record is 64 bytes");

enum JobRecordType : uint32_t {
  JrMove2D = 0,
  JrMove3D = 1,
  JrFeedRates = 2,
  JrPower = 3,
  JrWaitInput = 4,
  JrDwell = 5,
  JrOutput = 6,
  JrAbsoluteMode = 7,
  JrStop = 8,
  JrSubprogramCall = 9,
  JrDispenseOff = 10,
  JrArcStart = 11,
  JrArcEnd = 12,
  JrWorkOffsetValues = 14,
  JrWorkOffsetSelect = 15,
  JrMacroCall = 16,
  JrWorkOffsetMark = 17,
};

constexpr uint32_t kJobAxisX = 0x100, kJobAxisY = 0x200, kJobAxisZ = 0x400, kJobAxis4 = 0x800;
constexpr uint32_t kJobAbsoluteBit = 0x4000, kJobPenUpBit = 0x8000;
constexpr int kSubprogramListCount = 101;
constexpr int kJobCallStackSize = 101;

// The main list's head; the one write cursor shared by all lists.
extern JobRecord* JobList;
extern JobRecord* JobListTail;
// List heads 1..100 (0 is never filled) and the list being filled (0 the main list).
extern JobRecord* SubprogramLists[kSubprogramListCount];
extern int32_t CurrentSubprogram;

struct JobCallStackFrame {
  JobRecord* ReturnRecord;
  int32_t SavedSubprogram;
};
struct JobCallStackType {
  JobCallStackFrame Frames[kJobCallStackSize];
  int32_t Depth;
  // False (nothing pushed) when the stack is full: a deeper call is not followed.
  bool Push(JobRecord* returnRecord, int32_t subprogram);
  bool Pop(JobRecord*& returnRecord, int32_t& subprogram);
};
extern JobCallStackType JobCallStack;

// The list as read while the height-corrected copy is JobList, that copy, and a snapshot.
extern JobRecord* JobBaseList;
extern JobRecord* LevelledJobList;
extern JobRecord* JobCopyList;

// The shared load state.
struct JobPoint4 {
  double X, Y, Z, U;
};
struct JobPoint3 {
  double X, Y, Z;
};
extern uint8_t PenUp;
extern JobPoint4 PendingPoint;
extern JobPoint3 StartPoint;
extern uint32_t LastRecordType;
extern uint8_t JobAbsoluteMode;
extern int32_t JobAxisModes;
extern int32_t CurrentJobTool;
// Per tool 0..30, and at ToolCount + 1 whether the preview drew travel lines.
extern uint8_t JobToolsUsed[32];
struct JobBox {
  double MaxX, MaxY, MinX, MinY, MaxZ, MinZ, MinUpZ;
};
extern JobBox JobBoundingBox;
constexpr double kBoxMaxSentinel = -999999999.0, kBoxMinSentinel = 999999999.0;
extern int32_t JobRecordCount;
extern int32_t JobSourceLine;
extern int32_t MaxJobPower;
extern uint8_t JobTransformOn;
extern int32_t WorkOffsetRange[4];  // min V1, max V1, min V2, max V2 of type 14 records
extern FILE* JobDumpFile;
// Set when a record was refused because the load holds the most records allowed.
extern uint8_t JobRecordLimitHit;

// Appends one record to the list being filled (only the emitters call it).
void AppendJobRecord(uint32_t typeWord, double v1, double v2, double v3, double v4, uint8_t penUp, int32_t tool);

// Frees a chain of records linked by Next.
void FreeJobRecordChain(JobRecord*& head);
// Frees the main list, the snapshot and the subprogram lists and empties the cursors, the
// call stack and the pen state (the list part of a reset).
void FreeAllJobLists();
// Resets the box, the counts and the work-offset range.
void ResetJobBox();
// Creates the dump file anew with its two header lines while the protocol is on.
void ReopenJobDumpFile();
void CloseJobDumpFile();

// Copies the main list into JobCopyList (freeing the previous copy).
void SnapshotJobList();
// Makes the snapshot the main list again, when there is one.
void RestoreJobList();
