#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "core/engine/CoreClock.h"
#include "core/engine/CoreLocks.h"
#include "core/engine/SignalMap.h"
#include "tests/core/engine/CoreTestSupport.h"

namespace {

template <class F>
bool WaitUntil(F done, int ms = 5000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// A cycle holds the core lock when the channel closes, as a reload does in its waits: the
// shutdown asks it to end, waits for it, and only then switches the outputs off, so that
// what the cycle switched on last is off afterwards.
TEST_F(CoreEngineTest, TheShutdownWaitsForTheRunningCycleBeforeItSwitchesTheOutputs) {
  Open();
  std::atomic<bool> holding{false}, sawRequest{false};
  std::thread cycle([&] {
    std::lock_guard<std::recursive_mutex> core(CoreLock());
    holding = true;
    sawRequest = WaitUntil([] { return CoreShutdownRequested(); });
    OutputOn(255);  // the end of a reload switches output 255 on
  });
  ASSERT_TRUE(WaitUntil([&] { return holding.load(); }));
  Close();
  cycle.join();
  EXPECT_TRUE(sawRequest.load());
  EXPECT_EQ(OutputState(255), 0);
  EXPECT_EQ(link.shutdowns, 1);
  // Opened again, the core waits as it should: the start has cleared the request.
  Open();
  EXPECT_FALSE(CoreShutdownRequested());
}

// The core's waits run inside a cycle on the timer thread: a shutdown request ends them at
// once, however long they were meant to be.
TEST(CoreWait, EndsOnTheShutdownRequest) {
  std::atomic<bool> done{false};
  std::thread waiter([&] {
    CoreWaitMs(600000);
    done = true;
  });
  RequestCoreShutdown();
  ASSERT_TRUE(WaitUntil([&] { return done.load(); }));
  waiter.join();
}

}  // namespace
