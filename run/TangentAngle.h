#pragma once
#include <cstdint>

// The tangential knife's memory between moves (radians, thousandths of a degree).
extern double TangentLastAngle;
extern int32_t TangentLastOutput;
// With DREH360: the lower and upper bound of the angle (the upper is the lower + 2 pi).
extern double TangentWindow[2];
// Corner limits (radians) from SCHNW1 and SCHNW2.
extern double TangentCornerLimit[2];

// The knife direction of a move (thousandths of a degree); without DREH360 it is unwrapped
// against the last one, so the axis turns the short way. Sets TangentCornerState.
int32_t TangentAngle(int32_t dX, int32_t dY);

// Tool n cuts with the tangential knife: all tools (SCHNENA2 0), the odd ones (1) or the even
// ones (2), while the technology and its axis are on.
bool IsTangentialTool(int32_t n);
