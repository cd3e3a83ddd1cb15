#pragma once

#include "preview/cam/CamModel.h"

// Lead-in and lead-out moves of the corrected contours (exact points, chain links).
void AddApproachMoves();
// Side 1 starts after the sharpest left turn, any other side after the sharpest right turn;
// without a turn above 30 degrees the side approach is used. Returns the new first line.
CamLine* AddCornerApproach(CamLine* first, int side);
// A slanted lead-in from the waste side and, unless plasma is in use, a lead-out back to it.
CamLine* AddSideApproach(CamLine* first);
