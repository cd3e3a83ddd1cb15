#pragma once
#include <QObject>
#include <QTimer>

#include <cstdint>

#include "components/ComponentEvents.h"

// A window-system timer of the components, measured on the program clock (timeGetTime), so
// that a test on the manual clock decides when it is due. The event loop looks at the clock
// when the time should be up; Poll() does the same at once. A late look fires once, as a
// window-system timer does, and the next interval counts from then.
class TClockTimer : public QObject {
  Q_OBJECT
 public:
  explicit TClockTimer(QObject* owner = nullptr);

  // Interval 0 or less: the timer never fires.
  void SetInterval(int32_t ms);
  int32_t Interval() const { return interval_; }
  // Switching it on, or writing the interval while it is on, starts a new interval now.
  void SetEnabled(bool on);
  bool Enabled() const { return enabled_; }

  TNotifyEvent OnTimer;  // sender: this timer

  // Fires OnTimer when an interval has passed on the program clock.
  void Poll();

 private:
  void Arm();

  QTimer wake_;
  int32_t interval_ = 1000;
  bool enabled_ = false;
  uint32_t start_ = 0;
};
