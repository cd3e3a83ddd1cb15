#include "app/ThreadedTimer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Clock.h"

namespace {

// Runs the event loop until the condition holds or two seconds passed.
bool RunUntil(const std::function<bool()>& done) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return done();
}

void RunFor(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

TEST(ThreadedTimer, TheWorkerRunsOnlyWithIntervalHandlerAndEnabled) {
  TThreadedTimer timer;
  EXPECT_TRUE(timer.Enabled());
  EXPECT_EQ(timer.Interval(), 1000);
  EXPECT_TRUE(timer.WorkerSuspended());  // no handler yet
  timer.SetInterval(5);
  EXPECT_TRUE(timer.WorkerSuspended());
  timer.SetOnTimer([](QObject*) {});
  EXPECT_FALSE(timer.WorkerSuspended());
  timer.SetInterval(0);
  EXPECT_TRUE(timer.WorkerSuspended());
  timer.SetInterval(5);
  timer.SetEnabled(false);
  EXPECT_TRUE(timer.WorkerSuspended());
  timer.SetEnabled(true);
  EXPECT_FALSE(timer.WorkerSuspended());
}

TEST(ThreadedTimer, ASlowHandlerGetsItsNextTickAtOnceAndTicksNeverQueueUp) {
  qvclock::UseManualClock(1000);
  std::mutex m;
  std::vector<uint32_t> sleeps;
  TThreadedTimer::SetSleeperForTest([&](uint32_t ms) {
    std::lock_guard<std::mutex> lock(m);
    sleeps.push_back(ms);
  });
  TThreadedTimer timer;
  timer.SetInterval(5);
  int ticks = 0, depth = 0, deepest = 0;
  // Handler durations on the manual clock: 12 ms (slower than the interval), then 2 ms.
  const uint32_t durations[] = {12, 2, 0};
  timer.SetOnTimer([&](QObject* sender) {
    EXPECT_EQ(sender, &timer);
    deepest = std::max(deepest, ++depth);
    qvclock::AdvanceManualClock(durations[ticks]);
    // A handler that runs a loop of its own (a modal box) holds its timer's next tick back.
    RunFor(20);
    if (++ticks == 3) timer.SetEnabled(false);
    --depth;
  });
  ASSERT_TRUE(RunUntil([&] { return ticks == 3; }));
  RunFor(50);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(deepest, 1);
  std::lock_guard<std::mutex> lock(m);
  // Before tick 1 the whole interval, none after the 12 ms tick, 5 - 2 after the 2 ms tick.
  EXPECT_EQ(sleeps, (std::vector<uint32_t>{5, 3}));
  TThreadedTimer::SetSleeperForTest(nullptr);
}

TEST(ThreadedTimer, RealPacingTicksAboutEveryInterval) {
  TThreadedTimer timer;
  timer.SetInterval(20);
  int ticks = 0;
  timer.SetOnTimer([&](QObject*) { ++ticks; });
  RunFor(230);
  EXPECT_GE(ticks, 3);
  EXPECT_LE(ticks, 12);
}

TEST(ThreadedTimer, FreedWhileAHandOverWaitsTheWorkerEndsAndTheTickIsDropped) {
  int ticks = 0;
  {
    TThreadedTimer timer;
    timer.SetInterval(1);
    timer.SetOnTimer([&](QObject*) { ++ticks; });
    // The user-interface thread does not take the tick: the worker waits in its hand-over.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  RunFor(30);
  EXPECT_EQ(ticks, 0);
}

TEST(ThreadedTimer, ATickPostedBeforeTheTimerWasSwitchedOffIsNotRun) {
  int ticks = 0;
  TThreadedTimer timer;
  timer.SetInterval(1);
  timer.SetOnTimer([&](QObject*) { ++ticks; });
  // The worker has posted its tick and waits for the user-interface thread to take it.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  timer.SetEnabled(false);
  RunFor(30);
  EXPECT_EQ(ticks, 0);
  timer.SetEnabled(true);
  EXPECT_TRUE(RunUntil([&] { return ticks > 0; }));
}

TEST(ThreadedTimer, AHandlerMayFreeItsOwnTimer) {
  auto* timer = new TThreadedTimer;
  int ticks = 0;
  timer->SetInterval(1);
  timer->SetOnTimer([&](QObject*) {
    ++ticks;
    delete timer;
    timer = nullptr;
  });
  ASSERT_TRUE(RunUntil([&] { return timer == nullptr; }));
  RunFor(20);
  EXPECT_EQ(ticks, 1);
}

TEST(ThreadedTimer, ASuspendedTimerResumesWhereItStopped) {
  TThreadedTimer timer;
  timer.SetInterval(2);
  int ticks = 0;
  timer.SetOnTimer([&](QObject*) { ++ticks; });
  ASSERT_TRUE(RunUntil([&] { return ticks >= 2; }));
  timer.SetEnabled(false);
  RunFor(20);  // at most the tick already handed over
  const int stopped = ticks;
  RunFor(40);
  EXPECT_EQ(ticks, stopped);
  timer.SetEnabled(true);
  EXPECT_TRUE(RunUntil([&] { return ticks >= stopped + 2; }));
}

}  // namespace
