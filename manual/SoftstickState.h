#pragma once
#include <array>
#include <cstdint>

// The softstick's record in a manual machine: the speeds the sticks ask for and the ones the
// controller last got, per axis X, Y, Z, fourth axis (micrometres per second; the fourth axis
// in its own unit).
struct SoftstickState {
  std::array<int32_t, 4> TargetSpeed{};
  std::array<int32_t, 4> SentSpeed{};
  // 0 none, 1 X, 2 Y, 3 Z, 4 fourth axis: the axis of the last velocity line, whose
  // positions are polled.
  int32_t PolledAxis = 0;
  bool Moving = false;
  bool WasMoving = false;
};
