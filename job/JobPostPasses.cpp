#include "job/JobPostPasses.h"

// The passes themselves come with their own change; until then the records stay as read.

JobRecord* JobExtentsCursor = nullptr;

#include <cstdint>

namespace {
int32_t trackedX = 0, trackedY = 0, trackedZ = 0, trackedU = 0;
}

void ResetJobExtentsPosition() { trackedX = trackedY = trackedZ = trackedU = 0; }
void ComputeJobExtents() {}
void PlaceJobOrigin() {}
void MergeShortMoves() {}
void ScaleJobPower() {}
void RotateJobRecords() {}
void DropLeadingUpMoves() {}
