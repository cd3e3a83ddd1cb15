#pragma once
#include <cstdint>

// The readouts of position, feed and spindle speed in the classic main window's left panel,
// the position display window and the touch main window; a window that does not exist is
// skipped. The labels of the two main windows are rewritten only when their text changed.
//
// field 0..2: X, Y, Z machine position (micrometres); 3: the fourth axis (thousandths of its
// unit); 4: the fourth axis's letter as a character code, 0 without a fourth axis; 5: feed
// speed (micrometres per second); 6: spindle output value 0..255. Other fields write nothing.
void UpdatePositionDisplay(int32_t field, int32_t value);
