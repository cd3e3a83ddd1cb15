#pragma once
#include <cstdint>

// The torch-height Z keys during a run: held flags, the direction (+1 down, -1 up) and the
// released marker, read by the run's torch-height control.
extern uint8_t ThcZUp, ThcZDown, ThcKeysReleased;
extern int32_t ThcKeyDirection;
