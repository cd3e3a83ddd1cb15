#include "core/engine/LinkTimer.h"

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <ctime>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "core/engine/CoreClock.h"
#include "core/engine/CoreEnvironment.h"
#include "core/engine/CoreFrame.h"
#include "core/engine/CoreLocks.h"
#include "core/engine/CoreLog.h"
#include "core/engine/CoreState.h"
#include "core/engine/LinkStart.h"
#include "core/engine/LinkState.h"
#include "core/engine/LinkTick.h"
#include "core/engine/LinkWorkArea.h"
#include "core/engine/MoveState.h"
#include "platform/Clock.h"

namespace {
// The thread that paces the ticks. A pacer whose thread has stopped ticking is retired (it
// ends at its next wake-up) and a new one takes over; one that is inside a tick is never
// touched, since a tick always returns.
struct Pacer {
  std::thread thread;
  std::atomic<bool> stop{false};
  std::atomic<bool> exited{false};
  std::atomic<bool> inTick{false};
};

std::mutex pacerMutex;  // user-interface thread side: start, stop, watchdog
std::unique_ptr<Pacer> pacer;
std::deque<std::unique_ptr<Pacer>> retired;
std::atomic<bool> started{false};
std::atomic<bool> byHand{false};
std::atomic<int32_t> period{1};
std::atomic<int32_t> lastTick{0};
std::atomic<int32_t> restarts{0};
std::atomic<bool> firstTick{true};

std::mutex protocolMutex;
std::deque<std::string> protocolLines;

void RaisePriority() {
  sched_param p{};
  p.sched_priority = sched_get_priority_min(SCHED_FIFO) + 10;
  const bool ok = pthread_setschedparam(pthread_self(), SCHED_FIFO, &p) == 0;
  QueueLinkProtocolLine(ok ? "Velkor : Real MMT Prio Set" : "Velkor : Real MMT Prio NOT Set");
}

void AddNs(timespec& t, int64_t ns) {
  t.tv_nsec += ns;
  while (t.tv_nsec >= 1000000000) {
    t.tv_nsec -= 1000000000;
    ++t.tv_sec;
  }
}

void Run(Pacer* p) {
  timespec next{};
  clock_gettime(CLOCK_MONOTONIC, &next);
  while (!p->stop.load()) {
    const int64_t ns = static_cast<int64_t>(period.load()) * 1000000;
    AddNs(next, ns);
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
    if (p->stop.load()) break;
    // After a long stall the pace starts again from now instead of catching up.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if ((now.tv_sec - next.tv_sec) * 1000000000LL + (now.tv_nsec - next.tv_nsec) > 20 * ns) next = now;
    if (firstTick.exchange(false)) RaisePriority();
    p->inTick.store(true);
    LinkTimerCallback();
    p->inTick.store(false);
  }
  p->exited.store(true);
}

void JoinRetired(bool all) {
  for (auto it = retired.begin(); it != retired.end();) {
    if (all || (*it)->exited.load()) {
      (*it)->stop.store(true);
      if ((*it)->thread.joinable()) (*it)->thread.join();
      it = retired.erase(it);
    } else {
      ++it;
    }
  }
}

// Under pacerMutex.
void StartPacer() {
  if (byHand.load()) return;
  auto p = std::make_unique<Pacer>();
  Pacer* raw = p.get();
  p->thread = std::thread([raw] { Run(raw); });
  pacer = std::move(p);
}

void RetirePacer() {
  if (!pacer) return;
  pacer->stop.store(true);
  retired.push_back(std::move(pacer));
}
}  // namespace

void QueueLinkProtocolLine(const char* text) {
  std::lock_guard<std::mutex> lock(protocolMutex);
  protocolLines.emplace_back(text ? text : "");
}

void FlushLinkProtocolLines() {
  std::deque<std::string> lines;
  {
    std::lock_guard<std::mutex> lock(protocolMutex);
    lines.swap(protocolLines);
  }
  for (const std::string& l : lines) CoreProtocolLine(l.c_str());
}

void NoteLinkTick() { lastTick.store(CoreClockMs()); }
int32_t LastLinkTickTime() { return lastTick.load(); }

void LinkTimerCallback() {
  AddCoreClockAdvance(static_cast<uint32_t>(period.load()));
  UpdateCoreClock();
  bool linkHeld = LinkLock().try_lock();
  if (linkHeld && CoreLinkMode.load() != 0) {
    LinkTick(1);
    LinkLock().unlock();
    linkHeld = false;
    if (CoreLock().try_lock()) {
      CoreCycle(1);
      CoreLock().unlock();
    }
  } else {
    if (linkHeld) LinkLock().unlock();
    if (CoreLock().try_lock()) {
      CoreCycle(0);
      CoreLock().unlock();
    }
  }
  NoteLinkTick();
}

void StartLinkTimer(int32_t periodMs) {
  std::lock_guard<std::mutex> lock(pacerMutex);
  period.store(periodMs > 0 ? periodMs : 1);
  byHand.store(qvclock::IsManual());
  RetirePacer();
  JoinRetired(false);
  UpdateCoreClock();
  NoteLinkTick();
  started.store(true);
  StartPacer();
}

void KillLinkTimer() {
  std::lock_guard<std::mutex> lock(pacerMutex);
  started.store(false);
  RetirePacer();
  JoinRetired(true);
}

bool LinkTimerStarted() { return started.load(); }
int32_t LinkTimerPeriod() { return period.load(); }
int32_t LinkTimerRestarts() { return restarts.load(); }

void TickLinkTimerByHand() {
  if (!started.load() || !byHand.load()) return;
  qvclock::AdvanceManualClock(static_cast<uint32_t>(period.load()));
  LinkTimerCallback();
}

void CheckLinkTimer() {
  UpdateCoreClock();
  FlushLinkProtocolLines();
  std::lock_guard<std::mutex> lock(pacerMutex);
  JoinRetired(false);
  if (!started.load()) return;
  if (CoreClockMs() - lastTick.load() < 200) return;
  // A pacer inside a tick is left alone: the tick returns, and its locks with it.
  if (pacer && !pacer->exited.load() && pacer->inTick.load()) return;
  RetirePacer();
  StartPacer();
  NoteLinkTick();
  restarts.fetch_add(1);
  if (LinkIsSerialKind()) {
    CoreLogWrite("++++ Reset MMTimer 3\n");
    return;
  }
  // The locks are never made anew: one that another thread holds stays with it.
  const bool coreFree = CoreLock().try_lock();
  if (coreFree) CoreLock().unlock();
  CoreLogWrite(coreFree ? "++++ Reset MMTimer 1\n" : "++++ Reset MMTimer 2\n");
}

int RunCoreCycleOnce() {
  // Both locks, link lock first: a cycle on this thread moves the block ring's indices as
  // the link's tick on the timer thread does.
  TryLockGuard link(LinkLock());
  if (!link.Held()) return 0;
  TryLockGuard core(CoreLock());
  if (!core.Held()) return 0;
  CoreCycle(1);
  return 1;
}

void CheckLinkStall() {
  if (!pAppPtr) return;
  LinkWorkAreaData& w = *pAppPtr;
  // Only a controller that answers without taking its queue is stalled; one that stopped
  // answering may still be moving, until the watchdog has reported it lost.
  const bool judged = CoreConnectionState == 14 || CoreClockMs() - LinkVars.lastStatusTime <= 200;
  if (judged && w.bufcnt != 0 && w.bufcnt == LinkVars.stallBufcnt && USBfolgenr == LinkVars.stallUsb &&
      (InputWait == 0 || InputWait > 1000)) {
    w.bufcnt = 0;
    w.moveMark = 0;
    if (ProbeArmed) BrakeRequest = 1;
  }
  LinkVars.stallBufcnt = w.bufcnt;
  LinkVars.stallUsb = USBfolgenr;
}

void LinkWaitMs(int32_t ms) {
  if (ms <= 0) return;
  if (qvclock::IsManual()) {
    qvclock::AdvanceManualClock(static_cast<uint32_t>(ms));
    // A device on another thread (a pseudo-terminal) gets a moment of real time to answer.
    const long us = ms * 100L < 500 ? 500 : (ms * 100L > 10000 ? 10000 : ms * 100L);
    timespec pause{0, us * 1000L};
    nanosleep(&pause, nullptr);
  } else {
    timespec pause{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
    nanosleep(&pause, nullptr);
  }
  UpdateCoreClock();
}

void ServiceLinkDuringWait() {
  if (!started.load() || CoreLinkMode.load() == 0 || !pAppPtr) return;
  TryLockGuard link(LinkLock());
  if (!link.Held()) return;
  LinkTick(1);
  NoteLinkTick();
}
