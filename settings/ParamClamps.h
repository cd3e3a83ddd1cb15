#pragma once
#include <cstdint>

// The consistency steps that follow every parameter load. Nothing here is logged.

// The path values the sequencer sends to controllers before version 16000, derived by
// UpdateCommonAxisLimits.
struct AxisLimitSet {
  int32_t maxSpeed = 0;
  int32_t ramp = 0;
  int32_t startSpeed = 0;
};
extern AxisLimitSet SharedAxisLimits;

// X, Y, Z: the reference, manual and rapid speeds lowered to the axis maximum, the start
// speed to a fifth of it; DREH and MINDREH exchanged when DREH is the smaller.
void ClampSpeedsToAxisMax();
// Tools 1..10 only: WE and WAU lowered to GMZ, WV to the larger of GMX and GMY.
void ClampToolSpeeds();
// The X values, or for controllers before version 16000 the extremes over X, Y and Z.
void UpdateCommonAxisLimits();
