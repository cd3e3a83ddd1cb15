/*
 * Checks how link timing sets are picked, how the core clock follows timer ticks, and how the link
 * timer and the lock-guarded core step behave when timed by hand. The program clock is manual, so
 * time moves only when a test advances it. The TimerOnScript fixture allocates the link work area,
 * resets the link state and attaches a ScriptedDriver as the device with handle 1. Its TearDown
 * kills the timer, frees the area and detaches the device, so each test starts without a running
 * timer.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/engine/CoreClock.h"
#include "core/engine/CoreEnvironment.h"
#include "core/engine/CoreLocks.h"
#include "core/engine/CoreLog.h"
#include "core/engine/CoreState.h"
#include "core/engine/LinkStart.h"
#include "core/engine/LinkState.h"
#include "core/engine/LinkTimer.h"
#include "core/engine/LinkTiming.h"
#include "core/engine/LinkWorkArea.h"
#include "core/engine/MoveState.h"
#include "platform/Clock.h"
#include "tests/core/engine/ScriptedDriver.h"
#include "tests/support/TestEnv.h"

namespace {

struct TimingCase {
  int32_t speed, steps;
  LinkTimingSet expected;
};

class TimingSets : public ::testing::TestWithParam<TimingCase> {};

TEST_P(TimingSets, FollowUsbSpeedAndUsbSteps) {
  const TimingCase& c = GetParam();
  const LinkTimingSet t = TimingSetFor(c.speed, c.steps, 100);
  EXPECT_EQ(t.periodMs, c.expected.periodMs);
  EXPECT_EQ(t.moveBlock, c.expected.moveBlock);
  EXPECT_EQ(t.moveSteps, c.expected.moveSteps);
  EXPECT_EQ(t.minBrakeSteps, c.expected.minBrakeSteps);
  EXPECT_EQ(t.latencyMs, c.expected.latencyMs);
}

// The speed 1 cases with 0 and 40 steps differ only in the third expected value (60 against 40).
// Speed 7 yields the same set as speed 2.
INSTANTIATE_TEST_SUITE_P(Sets, TimingSets,
                         ::testing::Values(TimingCase{0, 0, {5, 10000, 80, 240, 6, 100}},
                                           TimingCase{1, 0, {3, 5000, 60, 180, 4, 100}},
                                           TimingCase{1, 40, {3, 5000, 40, 180, 4, 100}},
                                           TimingCase{2, 0, {1, 3000, 30, 90, 2, 100}},
                                           TimingCase{7, 0, {1, 3000, 30, 90, 2, 100}}));

// Traced: three advances of 1 put the core clock 3 ahead while the program clock stands. The
// program clock then moves 2 ms, which is below the 3 already counted, so nothing changes. At 4 ms
// the program clock passes the advances and the core clock reads 4.
TEST(CoreClock, MovesByTheTimerPeriodWhileTheProgramClockStands) {
  qvclock::UseManualClock(1000);
  UpdateCoreClock();
  const int32_t start = CoreClockMs();
  for (int i = 0; i < 3; ++i) {
    AddCoreClockAdvance(1);
    UpdateCoreClock();
  }
  EXPECT_EQ(CoreClockMs() - start, 3);
  // The program clock catches up: the clock does not run backwards or twice.
  qvclock::AdvanceManualClock(2);
  UpdateCoreClock();
  EXPECT_EQ(CoreClockMs() - start, 3);
  qvclock::AdvanceManualClock(2);
  UpdateCoreClock();
  EXPECT_EQ(CoreClockMs() - start, 4);
}

class TimerOnScript : public ::testing::Test {
 protected:
  void SetUp() override {
    qvclock::UseManualClock(1000);
    SetCoreFolder(qvtest::MakeTempDir("core"));
    // An ASSERT in SetUp stops the test before the body runs if the work area cannot be allocated.
    ASSERT_TRUE(AllocateLinkWorkArea());
    ResetLinkState();
    LinkDevice.driver = &device;
    LinkDevice.handle = 1;
  }
  void TearDown() override {
    KillLinkTimer();
    FreeLinkWorkArea();
    LinkDevice.driver = nullptr;
    LinkDevice.handle = 0;
  }
  ScriptedDriver device;
};

TEST_F(TimerOnScript, ATickWithTheLinkSilencedRunsOnlyTheCoreStep) {
  CoreLinkMode.store(0);
  StartLinkTimer(1);
  for (int i = 0; i < 20; ++i) TickLinkTimerByHand();
  EXPECT_TRUE(device.writes.empty());
  std::atomic<bool> free{false};
  // The probe runs on a second thread, so the lock reads as busy whichever thread holds it.
  std::thread other([&] {
    free = LinkLock().try_lock();
    if (free) LinkLock().unlock();
  });
  other.join();
  EXPECT_TRUE(free.load());
  CoreLinkMode.store(2);
  for (int i = 0; i < 6; ++i) TickLinkTimerByHand();
  EXPECT_FALSE(device.writes.empty());  // now the link idles on the wire
}

// The log is switched on so that the restart line can be found in WVELKOR.DEB in the core folder.
// It is switched off at the end so later tests do not log.
TEST_F(TimerOnScript, AStalledTimerIsRestartedByTheNextLine) {
  SetCoreLogOn(true);
  CoreLinkMode.store(2);
  StartLinkTimer(1);
  TickLinkTimerByHand();
  qvclock::AdvanceManualClock(150);
  // 150 ms after the last tick the timer is not yet counted as stalled. At 250 ms it is restarted
  // once.
  CheckLinkTimer();
  EXPECT_EQ(LinkTimerRestarts(), 0);
  qvclock::AdvanceManualClock(100);
  CheckLinkTimer();
  EXPECT_EQ(LinkTimerRestarts(), 1);
  EXPECT_NE(qvtest::ReadFile(CoreFilePath("WVELKOR.DEB")).find("++++ Reset MMTimer 1"), std::string::npos);
  SetCoreLogOn(false);
}

// The user-interface thread's core step takes both locks: it never runs while the timer
// thread's link step holds the link lock.
TEST_F(TimerOnScript, TheInterfaceThreadsCoreStepWaitsForNeitherLockAndSkipsWhenOneIsBusy) {
  std::atomic<bool> held{false}, release{false};
  std::thread timer([&] {
    LinkLock().lock();
    held = true;
    while (!release) std::this_thread::yield();
    LinkLock().unlock();
  });
  while (!held) std::this_thread::yield();
  // With the link lock held by the other thread, the cycle returns 0 at once instead of blocking.
  // After the lock is released, the same call returns 1.
  EXPECT_EQ(RunCoreCycleOnce(), 0);
  release = true;
  timer.join();
  EXPECT_EQ(RunCoreCycleOnce(), 1);
}

TEST_F(TimerOnScript, AStalledLinkLosesItsQueueCountAndBrakesAProbeMove) {
  pAppPtr->bufcnt = 40;
  pAppPtr->moveMark = 2;
  ProbeArmed = 1;
  BrakeRequest = 0;
  // The first check leaves the queue count alone. Only the second call in a row, with nothing run
  // between them, clears bufcnt and moveMark and, because a probe is armed, raises BrakeRequest.
  CheckLinkStall();
  EXPECT_EQ(pAppPtr->bufcnt, 40);
  CheckLinkStall();
  EXPECT_EQ(pAppPtr->bufcnt, 0);
  EXPECT_EQ(pAppPtr->moveMark, 0);
  EXPECT_EQ(BrakeRequest, 1);
  // These are globals that outlive the fixture, so they are put back for the tests that follow.
  ProbeArmed = 0;
  BrakeRequest = 0;
}

}  // namespace
