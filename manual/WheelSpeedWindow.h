#pragma once
#include <cstdint>

// The handwheel's speed from its last ten motion reports: intervals and counts with their
// sums, shared by the three kinds, with each kind's own last report tick and busy mark.
class TWheelSpeedWindow {
 public:
  static constexpr int kEntries = 10;
  // One report carrying a wheel count c of handwheel kind 1..3, at now (ms); the new
  // WheelSpeed of HandwheelInput.
  void Measure(int32_t kind, int32_t c, int32_t now);
  void Reset();

 private:
  int32_t intervals_[kEntries] = {};
  int32_t counts_[kEntries] = {};
  int32_t intervalSum_ = 0, countSum_ = 0;
  int32_t lastTick_[4] = {0, 0, 0, 0};
  uint8_t busy_[4] = {0, 0, 0, 0};
};

extern TWheelSpeedWindow WheelSpeedWindow;
