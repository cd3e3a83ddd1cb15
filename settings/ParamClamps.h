#pragma once
#include <cstdint>

// The consistency steps that follow every parameter load. Nothing here is logged.

// The path values the sequencer sends, derived by UpdateCommonAxisLimits.
extern int32_t PathMaxSpeed;
extern int32_t PathRamp;
extern int32_t PathStartSpeed;

// X, Y, Z: the reference, manual and rapid speeds lowered to the axis maximum, the start
// speed to a fifth of it; DREH and MINDREH exchanged when DREH is the smaller.
void ClampSpeedsToAxisMax();
// Tools 1..10 only: WE and WAU lowered to GMZ, WV to the larger of GMX and GMY.
void ClampToolSpeeds();
// The X values, or for controllers before version 16000 the extremes over X, Y and Z.
void UpdateCommonAxisLimits();
