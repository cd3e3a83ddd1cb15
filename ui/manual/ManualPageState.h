#pragma once
#include <cstdint>

// What the manual dialog reads of the main window and the teach-in, until
// those carry it: the page at the dialog's last close (-1 never closed), how manual mode
// was asked for (a jog key, the handwheel).
extern int32_t LastManualPage;
extern uint8_t ManualByKey, ManualByHandwheel;
// The teach-in point being taken: 0 none, 1 a point, 2 to 4 the further points of an arc.
extern int32_t TeachInActive;
// The two points of the angle and scale measurement were taken with the measuring device
// or the pilot laser on.
extern uint8_t AngleScaleOptical[2];
