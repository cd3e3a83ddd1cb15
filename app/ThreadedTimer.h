#pragma once
#include <QObject>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

// Read by the timers' worker threads; the classic main window takes both at its creation
// (the running system counts as Windows 10 or later, and the copy of RTNOMMPRIO).
extern int32_t IsWin10OrLater;
extern int32_t MmcssDisabled;

enum TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

class TThreadedTimer;

// The worker of a threaded timer: it only paces and hands each tick to the user-interface
// thread, waiting there until the handler has returned.
class TTimerThread {
 public:
  explicit TTimerThread(TThreadedTimer* timer);
  ~TTimerThread();  // terminates the worker and waits for it
  void Execute();

 private:
  TThreadedTimer* timer_;
  std::thread thread_;
};

// A timer whose pacing runs on a worker thread of its own and whose OnTimer handler runs on
// the user-interface thread. A handler slower than the interval gets its next tick at
// once; ticks are never queued up. The worker runs only while the timer is enabled, has an
// interval and a handler.
class TThreadedTimer : public QObject {
  Q_OBJECT
 public:
  using TimerHandler = std::function<void(QObject* sender)>;

  explicit TThreadedTimer(QObject* owner = nullptr);
  ~TThreadedTimer() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);
  uint16_t Interval() const { return interval_.load(); }
  void SetInterval(uint16_t ms);
  TThreadPriority ThreadPriority() const { return priority_.load(); }
  void SetThreadPriority(TThreadPriority priority);
  void SetOnTimer(TimerHandler handler);
  bool HasOnTimer() const { return static_cast<bool>(onTimer_); }

  // Calls OnTimer with the timer as sender when it is set (user-interface thread).
  void Timer();
  // The worker is held (disabled, no interval or no handler).
  bool WorkerSuspended() const;

  // Tests: how the worker sleeps (milliseconds); nullptr: clock_nanosleep on the monotonic clock.
  using Sleeper = std::function<void(uint32_t ms)>;
  static void SetSleeperForTest(Sleeper sleeper);

 protected:
  bool event(QEvent* e) override;

 private:
  friend class TTimerThread;
  void UpdateTimer();
  // Worker side: wait while suspended; false when the worker is to end.
  bool WaitWhileSuspended();
  // Worker side: hands one tick over and waits until it was handled; false when ended.
  bool HandOver();
  void Sleep(uint32_t ms);

  bool enabled_ = true;
  std::atomic<uint16_t> interval_{1000};
  std::atomic<TThreadPriority> priority_{tpNormal};
  TimerHandler onTimer_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool suspended_ = true;
  bool terminating_ = false;
  bool tickPending_ = false;  // a tick waits for the user-interface thread
  bool tickRunning_ = false;
  TTimerThread* worker_ = nullptr;
  bool* deletedFlag_ = nullptr;  // set while the handler runs
};
