#pragma once
#include <cstdint>

#include "run/FeedPointer.h"

struct JobRecord;

// One machine step as the feeder hands it to the run: micrometres (thousandths of a degree on
// a rotary fourth axis). Fields a fetch does not fill keep their previous values.
struct MachineStep {
  int32_t StepType = 0;
  int32_t StepX = 0, StepY = 0, StepZ = 0, StepU = 0;
  uint8_t StepToolUp = 0;
  int32_t Tool = 0;
  int32_t Line = 0;
};

struct FeedPoint4 {
  int32_t X, Y, Z, U;
};
struct SlotValues {
  double X, Y, Z, U;
};

extern JobRecord* LastFedRecord;
extern JobRecord* PreviousFedRecord;
// The start of a tool pass to repeat; null when none is marked.
extern JobRecord* FeedMark;
extern int32_t LastFeedMarkOp;
extern JobRecord* SavedFeedPointer;
// Source line of the last motion step handed out (0 none): the single-step stops compare it.
extern int32_t StepStopLine;
// DIN/ISO and ISEL position in file units.
extern FeedPoint4 FeedPosition;
// The work offset in force: 0..5 G54..G59, 6 G53; and the one chosen when the run started.
extern int32_t WorkOffsetSlot;
extern int32_t StartWorkOffsetSlot;
// The work-offset values the zero point already holds, and those of the slot in force.
extern SlotValues SlotBase;
extern SlotValues SlotOffset;
extern int32_t ShownZeroOffset[3];
// Single-step mode of the run (the run dialog's and main window's box).
extern uint8_t SingleStepMode;

// DIN/ISO (format 3) and ISEL (6) jobs; false at the end of the job list.
bool FetchJobStep(MachineStep& step);
// All other data formats.
bool FetchPlotStep(MachineStep& step);
// 0 forget the mark, 1 mark the record before the last one handed out, 2 rewind to the mark,
// 3 query (the result: the last other code given).
int32_t MarkJobFeed(int32_t n);
void RewindJobFeed();
// A walker that shares the cursor (the redraw) brackets its walk with these.
void SaveJobFeedPos();
void RestoreJobFeedPos();
// Start of a DIN/ISO or ISEL run, and before a seek.
int32_t BeginJobFeed();
// Slot n (0..5) becomes the offset in force relative to the current zero point.
void ComputeWorkOffsetOrigin(int32_t n);
void SetJobZeroZ(int32_t ignored, int32_t length, int32_t fromMachine);
bool JobOffsetsZero();
uint8_t ToolUsedInJob(int32_t n);
// Unloads the job as far as the user interface is concerned.
void DiscardJob();
