#pragma once
#include <cstdint>

// The handwheel-mode variables of one manual machine.
struct THandwheelMotion {
  int32_t MarkTick = 0;
  int32_t StepStartTick = 0;
  // The first wheel count of the move was positive.
  uint8_t Direction = 0;
  // Continuous mode: signed target velocity, the one last sent, change per count, largest
  // magnitude.
  int32_t ContinuousTarget = 0, ContinuousSent = 0, ContinuousIncrement = 0, ContinuousMax = 0;
  // Follow mode: velocity from the wheel speed, the one last sent, and the velocities at full
  // wheel speed while moving and from standstill.
  int32_t FollowTarget = 0, FollowSent = 0, FollowMax = 0, FollowSlow = 0;
  // Within 100 µm of a soft limit.
  uint8_t HandwheelLimitReached = 0;
};
