/*
 * Keeps a sliding window of the last ten handwheel reports, with running sums of their counts and
 * intervals. From it, WheelSpeed is derived as counts per second over the time the non-zero counts
 * span, limited to ±500. A kind's first report, or a long pause after movement, resets the window.
 */
#include "manual/WheelSpeedWindow.h"

#include <algorithm>
#include <iterator>

#include "manual/HandwheelInput.h"

TWheelSpeedWindow WheelSpeedWindow;

// Each interval starts at 100, so the interval sum starts at 1000.
void TWheelSpeedWindow::Reset() {
  std::fill(std::begin(counts_), std::end(counts_), 0);
  std::fill(std::begin(intervals_), std::end(intervals_), 100);
  countSum_ = 0;
  intervalSum_ = 100 * kEntries;
}

void TWheelSpeedWindow::Measure(int32_t kind, int32_t c, int32_t now) {
  const int k = kind >= 1 && kind <= 3 ? kind : 0;
  // Guards against a nested call for the same kind while a measurement is running.
  if (busy_[k]) return;
  busy_[k] = 1;
  int32_t& speed = HandwheelInput.WheelSpeed;
  if (lastTick_[k] == 0) {
    speed = 0;
    Reset();
  } else {
    // Intervals under 5 ms count as 5.
    const int32_t dt = std::max(now - lastTick_[k], 5);
    intervalSum_ -= intervals_[0];
    countSum_ -= counts_[0];
    std::copy(std::begin(intervals_) + 1, std::end(intervals_), std::begin(intervals_));
    std::copy(std::begin(counts_) + 1, std::end(counts_), std::begin(counts_));
    intervals_[kEntries - 1] = dt;
    counts_[kEntries - 1] = c;
    intervalSum_ += dt;
    countSum_ += c;
    // The wheel has stood still.
    if (dt > 90 && c == 0 && countSum_ != 0) Reset();
    if (countSum_ == 0 || intervalSum_ == 0) {
      speed = 0;
    } else if (countSum_ >= -2 && countSum_ <= 2) {
      // Any sum from -2 to 2, including negative ones, gives speed 1.
      speed = 1;
    } else {
      int first = 0, last = kEntries - 1;
      while (first < kEntries && counts_[first] == 0) ++first;
      while (last > first && counts_[last] == 0) --last;
      int64_t span = 0;
      // The span leaves out the interval of the first non-zero entry. Example: count sum 6 over a
      // 200 ms span gives 6 * 1000 / 200 = 30.
      for (int i = first + 1; i <= last; ++i) span += intervals_[i];
      speed = span == 0 ? 0 : static_cast<int32_t>(std::clamp<int64_t>(int64_t{countSum_} * 1000 / span, -500, 500));
    }
  }
  lastTick_[k] = now;
  busy_[k] = 0;
}
