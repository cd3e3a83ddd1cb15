#pragma once
#include <cstdint>

#include "preview/cam/CamModel.h"

// The direction of travel of a closed contour. Mode 0 reads the list ring on the integer
// points (the contour), mode 1 the chain ring on the exact points (the corrected path).

// 1 when the sum of the turns is negative (clockwise), else 0.
int ContourIsClockwise(CamLine* first, int mode);
// Reverses the contour when its direction is not the wanted one (1 clockwise).
void SetContourOrientation(int wanted, CamLine* first, int mode);
// Reverses both rings in place, links untouched: First and the start point stay.
void ReverseContour(CamLine* first);
// The cutting direction of every contour by its row's side flag and its nesting depth;
// flag 1 makes every contour clockwise.
void OrientContours(int flag, int mode);
