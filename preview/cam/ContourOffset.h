#pragma once
#include <cstdint>

#include "preview/cam/CamModel.h"

// The tool-radius correction: every closed contour of a row with a radius gets its
// equidistant in the exact points and chain links of its lines.
void OffsetContours();
// Merges collinear neighbours and runs of short lines that turn little, before offsetting.
void MergeShortLines(CamLine* first);

// Contours of the last run whose every attempt failed: they have no corrected path.
extern int32_t CamFailedContours;
