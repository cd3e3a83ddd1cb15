#pragma once
#include <cstdint>

// The stop requests that the main window's key timer hands to homing and position moves.

// The handwheel's stop button was pressed (taken: the request is cleared). Only with the
// handwheel switched on (HANDRAD) and present.
bool TakeHandwheelStop();
// Takes one waiting event code: true when it is the stop or Escape key (with the alt and shift
// keys held adding 1000 and 2000) or input 178 switched on (553).
bool TakeStopKeyEvent();
