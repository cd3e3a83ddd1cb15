#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/engine/BlockRing.h"
#include "core/engine/CoreClock.h"
#include "core/engine/CoreLocks.h"
#include "core/engine/CoreSetupData.h"
#include "core/engine/CoreState.h"
#include "core/engine/InProcessChannel.h"
#include "core/engine/LinkState.h"
#include "core/engine/LinkTimer.h"
#include "core/engine/LinkWorkArea.h"
#include "core/engine/SignalMap.h"
#include "tests/sim/LinkedCore.h"
#include "tests/support/TestEnv.h"

namespace {

using Clock = std::chrono::steady_clock;

// The core and its link on the real clock: the link's timer runs on its own thread, the test
// thread plays the user-interface thread. These cases are what the thread sanitizer build
// watches; each also checks what the user would see.
class CoreThreads : public LinkedCoreTest {
 protected:
  CoreThreads() { realClock = true; }

  // Polls until done() holds, at most ms milliseconds.
  template <class F>
  static bool WaitUntil(F done, int ms = 5000) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
      if (Clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // Runs fn under both locks, link lock first, as the interface thread's core step does.
  template <class F>
  static void Locked(F fn) {
    const bool ran = WaitUntil([&] {
      TryLockGuard link(LinkLock());
      if (!link.Held()) return false;
      TryLockGuard core(CoreLock());
      if (!core.Held()) return false;
      fn();
      return true;
    });
    ASSERT_TRUE(ran) << "the locks stayed busy";
  }

  // The reply lines read so far (flow-control and event bytes, which are never part of a
  // line, and position reports left out).
  std::vector<std::string> ReplyLines() {
    std::string text;
    while (vk_comm_avail()) text += vk_comm_getc();
    for (char c : text) {
      if (c == '\r') {
        if (partial.empty() || partial[0] != '!') lines.push_back(partial);
        partial.clear();
      } else if (static_cast<unsigned char>(c) >= 32) {
        partial += c;
      }
    }
    return lines;
  }

  // Sends a line and waits for its reply line.
  std::string Ask(const std::string& line) {
    const size_t before = ReplyLines().size();
    vk_comm_puts(line.c_str());
    if (!WaitUntil([&] { return ReplyLines().size() > before; })) return "(no reply)";
    return lines[before];
  }

  bool Standing() {
    bool standing = false;
    Locked([&] { standing = MotionPending() == 0 && pAppPtr && pAppPtr->outUSB == pAppPtr->inzeiger; });
    return standing && sim->QueuedPackets() == 0;
  }

  int32_t LinkPosition(int axis) {
    int32_t p = 0;
    Locked([&] { p = GetLinkAxisPosition(axis); });
    return p;
  }

  // Plans one piece of the pending move on this thread after the next tick, as an
  // interpreter plans one piece per core cycle; false when nothing is left.
  bool FeedMove() {
    const int32_t tick = LastLinkTickTime();
    WaitUntil([&] { return LastLinkTickTime() != tick; }, 1000);
    bool more = false;
    Locked([&] { more = ContinueMove(); });
    return more;
  }

  // A move of the first speed profile at 10 steps per millisecond.
  void StartFastMove(int32_t x) {
    Locked([&] {
      SpeedProfile[0].speed = 10000;
      SpeedProfile[0].prepared = 0;
      StartMove(x, 0, 0, 0);
    });
  }

  void RunMove(int32_t x) {
    StartFastMove(x);
    while (FeedMove()) {
    }
    Locked([&] { bremsen(); });
    ASSERT_TRUE(WaitUntil([&] { return Standing(); }, 20000));
  }

  std::string partial;
  std::vector<std::string> lines;
};

bool AnyOutputOn(SimController& sim) {
  for (int i = 0; i < 4; ++i)
    if (sim.OutputByte(i) != 0) return true;
  return false;
}

// Closing the channel during a reload ("#X" runs 410 ms of waits inside a core cycle on the
// timer thread) must not switch the outputs under that cycle, and the outputs that the
// close switched off reach the controller.
TEST_F(CoreThreads, TheChannelClosedDuringAReloadLeavesEveryOutputOff) {
  // Output 255, which the start and the reload switch on, drives a pin of the controller.
  std::string text = qvtest::ReadFile(qvtest::SourceDir() + "/resources/WVELKOR.SYS");
  const size_t at = text.find("Q243=");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 5, "Q255=");
  qvtest::WriteFile(folder + "WVELKOR.SYS", text);
  for (int run = 0; run < 50; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    lines.clear();
    Open();
    ASSERT_TRUE(WaitUntil([&] { return AnyOutputOn(*sim); })) << "the start switched no output on";
    ASSERT_EQ(Ask("#X\r"), "");
    // The reload switches the outputs off first and then waits: close inside that wait.
    ASSERT_TRUE(WaitUntil([&] { return !AnyOutputOn(*sim); }));
    Close();
    EXPECT_FALSE(AnyOutputOn(*sim));
    EXPECT_EQ(OutputState(255), 0) << "the reload went on after the close";
    EXPECT_FALSE(LinkTimerStarted());
    const std::vector<std::string> outs = Journal("Out ");
    ASSERT_FALSE(outs.empty());
    const std::vector<std::string> last = Fields(outs.back());
    EXPECT_EQ(std::vector<std::string>(last.end() - 4, last.end()), (std::vector<std::string>{"0", "0", "0", "0"}));
  }
}

// Queries and parameter lines keep coming while a move streams to the controller: every line
// gets its own answer, and the move arrives to the step.
TEST_F(CoreThreads, AFloodOfLinesWhileAMoveStreamsLosesNoAnswerAndNoStep) {
  Open();
  ASSERT_EQ(Ask("@C0\r"), "");
  ASSERT_EQ(Ask("@C\r"), "@C100");
  lines.clear();
  const int32_t start = sim->MachinePosition(0);
  const std::string yRead = "&LY," + std::to_string(LinkPosition(1));  // Y stands
  StartFastMove(20000);
  int sent = 0;
  bool feeding = true;
  const auto end = Clock::now() + std::chrono::seconds(20);
  while ((feeding || sent < 400) && Clock::now() < end) {
    if (feeding) feeding = FeedMove();
    // A few lines in flight at a time: the query ring holds 256 bytes.
    if (sent < 400 && static_cast<int>(ReplyLines().size()) + 8 > sent) {
      vk_comm_puts(sent % 2 ? "&LY\r" : "@C\r");
      ++sent;
    } else {
      std::this_thread::yield();
    }
  }
  ASSERT_FALSE(feeding);
  Locked([&] { bremsen(); });
  ASSERT_TRUE(WaitUntil([&] { return ReplyLines().size() >= 400u; }));
  ASSERT_TRUE(WaitUntil([&] { return Standing(); }, 20000));
  int queries = 0, reads = 0;
  for (const std::string& l : ReplyLines()) {
    if (l == "@C100")
      ++queries;
    else if (l == yRead)
      ++reads;
    else
      ADD_FAILURE() << "unexpected reply: " << l;
  }
  EXPECT_EQ(queries, 200);
  EXPECT_EQ(reads, 200);
  EXPECT_EQ(sim->MachinePosition(0), start + 20000);
  EXPECT_EQ(LinkPosition(0), start + 20000);
}

// A stop line arrives while the move runs: the controller halts at once, and the next move
// starts from where it stood.
TEST_F(CoreThreads, AStopDuringARunningMoveHaltsTheControllerWhereItIs) {
  Open();
  const int32_t start = sim->MachinePosition(0);
  StartFastMove(60000);
  ASSERT_TRUE(WaitUntil([&] {
    FeedMove();
    return sim->MachinePosition(0) > start + 5000;
  }));
  EXPECT_EQ(Ask("@S\r"), "");
  Locked([&] {
    EXPECT_EQ(StopRequest, 1);
    pending[0] = 0;  // the interpreter drops its move on the stop request
    StopRequest = 0;
  });
  ASSERT_TRUE(WaitUntil([&] { return Standing(); }));
  const int32_t stopped = sim->MachinePosition(0);
  EXPECT_LT(stopped, start + 50000);
  EXPECT_EQ(LinkPosition(0), stopped);
  RunMove(100);
  EXPECT_EQ(sim->MachinePosition(0), stopped + 100);
  EXPECT_EQ(LinkPosition(0), stopped + 100);
}

// A pacer that has not ticked for 200 ms is replaced by the next line; the link goes on
// answering, and the close ends the old pacers as well as the new one.
TEST_F(CoreThreads, TheWatchdogReplacesAPacerThatStoppedTicking) {
  Open();
  // A period longer than the watchdog's 200 ms: every pacer looks stalled before it ticks.
  StartLinkTimer(250);
  ASSERT_EQ(Ask("@C0\r"), "");
  // Each line comes while the pacer sleeps past the watchdog's limit (on a busy machine the
  // pacer may tick first, so a few more lines are allowed).
  for (int i = 0; i < 20 && LinkTimerRestarts() < 3; ++i) {
    ASSERT_TRUE(WaitUntil([] {
      UpdateCoreClock();
      return CoreClockMs() - LastLinkTickTime() > 210;
    }));
    EXPECT_EQ(Ask("@C\r"), "@C100") << i;
  }
  EXPECT_GE(LinkTimerRestarts(), 3);
  Close();
  EXPECT_FALSE(LinkTimerStarted());
}

}  // namespace
