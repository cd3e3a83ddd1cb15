/*
 * Arms a single-shot Qt timer for when the interval should end, and on each wake checks the
 * program clock; Poll fires OnTimer only if the interval has really passed, and otherwise re-arms
 * for the rest.
 */
#include "components/ClockTimer.h"

#include "platform/Clock.h"

TClockTimer::TClockTimer(QObject* owner) : QObject(owner) {
  wake_.setSingleShot(true);
  wake_.setTimerType(Qt::PreciseTimer);
  connect(&wake_, &QTimer::timeout, this, &TClockTimer::Poll);
}

void TClockTimer::SetInterval(int32_t ms) {
  interval_ = ms;
  if (enabled_) {
    start_ = timeGetTime();
    Arm();
  }
}

void TClockTimer::SetEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  if (on) {
    start_ = timeGetTime();
    Arm();
  } else {
    wake_.stop();
  }
}

void TClockTimer::Arm() {
  if (!enabled_ || interval_ <= 0) {
    wake_.stop();
    return;
  }
  // Unsigned subtraction keeps the elapsed time right even when the clock wraps.
  const uint32_t passed = timeGetTime() - start_;
  const uint32_t left = passed >= uint32_t(interval_) ? 0 : uint32_t(interval_) - passed;
  // On the manual clock nothing passes by itself: look again after a full interval.
  wake_.start(int(left > 0 ? left : 1));
}

void TClockTimer::Poll() {
  if (!enabled_ || interval_ <= 0) return;
  const uint32_t now = timeGetTime();
  if (now - start_ >= uint32_t(interval_)) {
    start_ = now;
    // Re-arming before the callback lets OnTimer disable the timer or change its interval.
    Arm();
    if (OnTimer) OnTimer(this);
    return;
  }
  Arm();
}
