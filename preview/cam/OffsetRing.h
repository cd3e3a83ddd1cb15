#pragma once
#include <cstdint>

#include "preview/cam/CamModel.h"

// Building the equidistant of one closed contour: each line moved sideways by the offset,
// then the moved lines joined at the corners.

// Exact points := integer points on the list ring; chain links := list links.
void ResetExactFromInteger(CamLine* first);
// Every line offset by the row's Offset; a contour too small for an inside offset collapses
// (all exact points 0).
void OffsetRing(int row, CamLine* first);
// The integer points moved by d to the left of the direction of travel, into the exact points.
void OffsetLine(CamLine& line, int32_t d);
// Joins the offset lines: miter, bevel connector or trim at every corner but the first.
// Returns the line that is to become First.
CamLine* JoinOffsetLines(CamLine* first);
// True when the first line and the line after it have all exact coordinates 0.
bool OffsetRingCollapsed(const CamLine* first);
