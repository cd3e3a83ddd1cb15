#pragma once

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
