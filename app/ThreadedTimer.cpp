#include "app/ThreadedTimer.h"

#include <pthread.h>
#include <sched.h>

#include <QCoreApplication>
#include <QEvent>
#include <chrono>

#include "core/host/Protocol.h"
#include "platform/Clock.h"

int32_t IsWin10OrLater = 0;
int32_t MmcssDisabled = 0;

namespace {
const QEvent::Type kTickEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

TThreadedTimer::Sleeper testSleeper;
std::mutex testSleeperMutex;

// A real-time priority is a privilege; without it the worker runs at the normal one.
std::atomic<bool> realtimeRefused{false};
std::atomic<bool> realtimeRefusalLogged{false};

void TrySchedFifo(int priority) {
  sched_param p{};
  p.sched_priority = priority;
  if (pthread_setschedparam(pthread_self(), SCHED_FIFO, &p) != 0) realtimeRefused = true;
}

void ApplyPriority(TThreadPriority priority) {
  switch (priority) {
    case tpTimeCritical: TrySchedFifo(sched_get_priority_max(SCHED_FIFO)); break;
    case tpHighest: TrySchedFifo(sched_get_priority_min(SCHED_FIFO) + 1); break;
    default: break;  // the others stay with the process's normal scheduling
  }
}
}  // namespace

TTimerThread::TTimerThread(TThreadedTimer* timer) : timer_(timer), thread_([this] { Execute(); }) {}

TTimerThread::~TTimerThread() {
  {
    std::lock_guard<std::mutex> lock(timer_->mutex_);
    timer_->terminating_ = true;
  }
  timer_->wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void TTimerThread::Execute() {
  // Taken once: a later change of the property does not reach the running worker.
  ApplyPriority(timer_->priority_.load());
  // The stand-in for the scheduler's "Audio" task at its critical level.
  if (IsWin10OrLater && MmcssDisabled == 0) TrySchedFifo(sched_get_priority_min(SCHED_FIFO) + 2);
  uint16_t lastDuration = 0;
  for (;;) {
    if (!timer_->WaitWhileSuspended()) return;
    const uint16_t interval = timer_->interval_.load();
    if (interval > lastDuration) timer_->Sleep(interval - lastDuration);
    // A property changed meanwhile takes effect before the tick.
    if (!timer_->WaitWhileSuspended()) return;
    const uint32_t t0 = timeGetTime();
    if (!timer_->HandOver()) return;
    lastDuration = static_cast<uint16_t>((timeGetTime() - t0) & 0xFFFFu);
  }
}

TThreadedTimer::TThreadedTimer(QObject* owner) : QObject(owner) { worker_ = new TTimerThread(this); }

TThreadedTimer::~TThreadedTimer() {
  SetEnabled(false);
  if (deletedFlag_) *deletedFlag_ = true;
  // Ends the worker also while it waits for a tick that will now never be handled; the
  // posted tick goes with this object.
  delete worker_;
  worker_ = nullptr;
}

void TThreadedTimer::SetEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  UpdateTimer();
}

void TThreadedTimer::SetInterval(uint16_t ms) {
  if (ms == interval_.load()) return;
  interval_ = ms;
  UpdateTimer();
}

void TThreadedTimer::SetThreadPriority(TThreadPriority priority) {
  if (priority == priority_.load()) return;
  priority_ = priority;
  UpdateTimer();
}

void TThreadedTimer::SetOnTimer(TimerHandler handler) {
  onTimer_ = std::move(handler);
  UpdateTimer();
}

void TThreadedTimer::UpdateTimer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    suspended_ = !(interval_.load() != 0 && enabled_ && onTimer_);
  }
  wake_.notify_all();
}

bool TThreadedTimer::WorkerSuspended() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return suspended_;
}

void TThreadedTimer::Timer() {
  if (realtimeRefused && !realtimeRefusalLogged.exchange(true))
    ProtocolLine("Thdtimer : realtime priority not permitted");
  // A copy: the handler may free the timer and with it its own stored handler.
  if (TimerHandler handler = onTimer_) handler(this);
}

bool TThreadedTimer::WaitWhileSuspended() {
  std::unique_lock<std::mutex> lock(mutex_);
  wake_.wait(lock, [this] { return terminating_ || !suspended_; });
  return !terminating_;
}

bool TThreadedTimer::HandOver() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (terminating_) return false;
    tickPending_ = true;
  }
  QCoreApplication::postEvent(this, new QEvent(kTickEvent));
  std::unique_lock<std::mutex> lock(mutex_);
  wake_.wait(lock, [this] { return terminating_ || (!tickPending_ && !tickRunning_); });
  return !terminating_;
}

bool TThreadedTimer::event(QEvent* e) {
  if (e->type() != kTickEvent) return QObject::event(e);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!tickPending_ || terminating_) return true;
    tickPending_ = false;
    // A tick posted before the timer was switched off is not run.
    if (suspended_) {
      wake_.notify_all();
      return true;
    }
    tickRunning_ = true;
  }
  // The handler may free this timer (its window closes); nothing of it is touched then.
  bool deleted = false;
  deletedFlag_ = &deleted;
  Timer();
  if (deleted) return true;
  deletedFlag_ = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    tickRunning_ = false;
  }
  wake_.notify_all();
  return true;
}

void TThreadedTimer::Sleep(uint32_t ms) {
  {
    std::lock_guard<std::mutex> lock(testSleeperMutex);
    if (testSleeper) {
      testSleeper(ms);
      return;
    }
  }
  std::unique_lock<std::mutex> lock(mutex_);
  wake_.wait_until(lock, std::chrono::steady_clock::now() + std::chrono::milliseconds(ms),
                   [this] { return terminating_; });
}

void TThreadedTimer::SetSleeperForTest(Sleeper sleeper) {
  std::lock_guard<std::mutex> lock(testSleeperMutex);
  testSleeper = std::move(sleeper);
}
