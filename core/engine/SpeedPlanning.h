#pragma once
#include <cstdint>

// The core's motion planner: it picks the leading axis of a straight move, derives the
// leading axis' step period from the speed profile, adapts it to the path and hands the
// move one leading-axis step at a time to the block path (QueueStep). Periods are integer
// microseconds per step, factors per mille (1000 = 1.0). Runs inside the core cycle only.

// Bounds a step period to 12..65500 us.
uint32_t ClampStepPeriod(int64_t period);

// The path-speed factor of a two- or three-axis move from its step distances (scaled to
// core units first). Both also record the move's leading distance.
int32_t VectorSpeedFactor2(int32_t a, int32_t b);
int32_t VectorSpeedFactor3(int32_t a, int32_t b, int32_t c);
// The factor of a ratio in per mille (larger over smaller distance).
int32_t VectorFactorOfRatio(int64_t ratio);
// Multiply the leading-axis period by the cached factor / 1000 (computed first when the
// cache is empty).
void ApplyVectorFactor2(int32_t a, int32_t b);
void ApplyVectorFactor3(int32_t a, int32_t b, int32_t c);
// Empties the factor caches (every new move of the job stream).
void ClearVectorFactorCache();
// The leading distance of the last factor computation.
int32_t VectorLeadDistance();

// Prepares the profile (0-based) and the axes when needed and loads MoveState.
void SelectSpeedProfile(int profile, int leadAxis);
// The value of ramp shape 1..4 at index 0..1023.
int32_t RampShapeValue(int shape, int index);

// The entry of every straight move: start 1 begins a move from the four signed remaining
// step counts, start 0 continues the move in progress after the block ring had filled. The
// counts are the caller's; they run towards 0 as steps are emitted.
void PlanLinearMoveSpeed(int32_t& x, int32_t& y, int32_t& z, int32_t& u, int start);

// The path adaptations of the job stream; reset 1 clears their state.
void TangentialCornerSpeed(int32_t a, int32_t b, int32_t c, int reset);
void CornerRadiusSpeed(int32_t a, int32_t b, int reset);
void AxisJumpLimit(int32_t x, int32_t y, int32_t z, int reset);
void ResetCornerPlanning();

// The jump limit of axis X, Y or Z from the last preparation (steps per second per 10 ms).
int32_t AxisJumpLimitValue(int axis);
