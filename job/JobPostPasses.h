#pragma once
#include <cstdint>

struct JobRecord;

// The passes over the main list after a load; the loader calls them in its fixed order.
void ComputeJobExtents();
void PlaceJobOrigin();
void MergeShortMoves();
void ScaleJobPower();
void RotateJobRecords();
void DropLeadingUpMoves();
// The walk cursor of ComputeJobExtents (null: the next call starts at the head).
extern JobRecord* JobExtentsCursor;
// Sets the position that ComputeJobExtents tracks back to 0.
void ResetJobExtentsPosition();

struct JobPoint3D {
  double X, Y, Z;
};
// The point of the job (file units) that the run places at the workpiece zero.
extern JobPoint3D JobOrigin;
// The reference point that the preview shows, in the display unit.
extern JobPoint3D JobReferenceDisplay;

// The extents walk follows subprogram calls for at most this many records; a nest of calls
// that would visit more is cut there with a message, and the box holds what was walked.
constexpr int64_t kJobExtentsVisitLimit = 50000000;
// Tests: a smaller limit (0 goes back to the normal one).
void SetJobExtentsVisitLimitForTest(int64_t limit);
// The limit in force (the preview's walk of subprograms keeps to it too).
int64_t JobExtentsVisitLimit();
