#pragma once
#include <cstdint>

#include "operations/TeachInLines.h"

// Teach-in (program state 16): the operator jogs to points with the manual-move machine and
// each confirmed point becomes a line of an HPGL, drill or DIN/ISO program.

// Set by teach-in before it pushes manual mode: 0 normal jogging, 1 to the teach-in zero
// point, 2 to a line point, 3 to an arc's middle point, 4 to an arc's end point. Manual mode
// pops itself when the point is confirmed.
extern int32_t ManualTeachMode;

// The sub-state: 0 start, 1 dialog up, 2 switch reply, 10 idle (following the machine),
// 20 the dialog has closed, 30/31 the zero point, 40/41 a recorded point; 3 waits for the
// dialog to close after a refused start.
extern int32_t TeachState;
// All written coordinates are relative to the origin.
extern TeachPoint TeachOrigin;
extern TeachPoint TeachLastPoint;
// 0 line, 1 arc waiting for its middle point, 2 waiting for its end point.
extern int32_t TeachMode;
// The arc being recorded: start, middle and end (X, Y, Z).
extern TeachPoint TeachArc[3];
extern uint8_t TeachFormShowPending;
// The list has been saved, or saving was declined; cleared by every change of the list.
extern uint8_t TeachSaved;

// One step of teach-in; pops its state when the dialog has closed.
void TeachInStep();
// The controller keys while teach-in follows the machine (sub-state 10).
void TeachKeyCheck();
