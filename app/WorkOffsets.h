#pragma once
#include <cstdint>

// The six work offsets G54..G59: slot k (0..5) is the parameters N<k+1>X, N<k+1>Y, N<k+1>Z,
// N<k+1>4 (entries 913 + 4k .. 916 + 4k), shown in the work-offset fields vNull1X..vNull64
// of the parameters dialog, the two main windows and the manual dialog (millimetres).

constexpr int kWorkOffsets = 6;

// Set while StoreWorkOffset and ShiftWorkOffset write the parameters dialog's fields: the
// fields' change handler then does nothing.
extern uint8_t WorkOffsetUpdating;

// The current zero point X, Y, Z (micrometres) as the main windows and the preview use it: a
// copy of the stored UX, UY, UZ.
extern int32_t CurrentZeroPoint[3];

// 0..5: slot n becomes the current zero point (UX, UY, UZ, X4U); 6: the machine zero.
void ActivateWorkOffset(int32_t n);
// The current zero point becomes slot n (0..5).
void StoreWorkOffset(int32_t n);
// Adds a measured displacement (micrometres) to slot n's X and Y; its Z and fourth axis
// take the current zero point.
void ShiftWorkOffset(int32_t n, double dx, double dy);
// Shows all six slots in the touch or the classic main window and in the manual dialog;
// nothing while the manual dialog does not exist.
void RefreshWorkOffsetFields();
