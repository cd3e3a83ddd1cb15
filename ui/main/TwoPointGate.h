#pragma once
#include <functional>

class QWidget;

// The opening of a two-point measurement, the same from either main window: the user-level
// gate, the window's own checks, then the bar at once on a referenced or offline machine,
// the reference set at the current position without reference switches, or the reference
// question (answered by the handwheel keys as well) with a homing run before the bar.
struct TwoPointOpening {
  QWidget* owner = nullptr;                      // of the question box
  std::function<bool()> checks;                  // false: refused, nothing more happens
  std::function<void(bool homingFirst)> prepare;  // the window's bar
  std::function<void()> resize;                  // the window's preview fitted to its panel
};
void OpenTwoPointMeasurement(const TwoPointOpening& window);

// Inside the run its last step tidies up; outside it the window restores itself at once.
void CancelTwoPointMeasurement(const std::function<void()>& restore);
