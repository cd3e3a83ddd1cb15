#pragma once
#include <cstdint>

// Tool-length measuring, the tool checks, the changer's spindle checks and the laser surface
// measurement: sub-states of the tool machine (program state 13) on the tool-length sensor,
// logical input 221.

// X and Y where a job measurement or a check started: the point it returns to.
extern int32_t ToolReturnX, ToolReturnY;
// The tool in the spindle was measured or found within tolerance since the last grab.
extern uint8_t ToolLengthChecked;
// The operator cancelled the laser measurement's question.
extern uint8_t LaserMeasureCancelled;

// One step of a measuring path (sub-states 50..78, 80..108, 180..200, 220..236, 299..321,
// 350..379); any other sub-state does nothing.
void ToolMeasureStep();
