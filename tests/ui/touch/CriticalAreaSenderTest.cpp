#include <string>
#include <vector>

#include "app/ThreadedTimer.h"
#include "core/host/ReceiveState.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/ui/touch/TouchTestSupport.h"
#include "ui/touch/CriticalAreaSender.h"

namespace {

// The sender on a recording channel: each step is one 5 ms tick; the reply flag is the
// link's, set only by the test's "controller".
struct Event {
  int atTick;           // the tick on which it happens
  enum { Request, Reply, Busy } what;
  bool on = true;
};

struct SenderCase {
  const char* name;
  uint8_t replyAtStart;  // the channel is free at the first tick
  std::vector<Event> events;
  int ticks;
  std::vector<std::string> sent;
  int stoppedAtTick;  // -1: still running at the end
};

class Sender : public testing::TestWithParam<SenderCase> {};

TEST_P(Sender, SendsOnceTheChannelIsFreeAndWaitsAtMostTheTimeOut) {
  const SenderCase& c = GetParam();
  CriticalAreaSender sender;
  uint8_t reply = c.replyAtStart;
  std::vector<std::string> sent;
  int stoppedAt = -1;
  bool running = false;
  const int32_t timeout = 500;
  for (int t = 0; t < c.ticks && stoppedAt < 0; ++t) {
    for (const Event& e : c.events) {
      if (e.atTick != t) continue;
      if (e.what == Event::Request) {
        sender.Request(e.on);
        running = true;
      } else {
        reply = e.what == Event::Reply ? 1 : 0;
      }
    }
    if (!running) continue;
    const uint8_t before = reply;
    if (!sender.Step(reply, 1000 + 5 * t, timeout, [&](const char* l) { sent.emplace_back(l); })) {
      stoppedAt = t;
      running = false;
    }
    EXPECT_LE(reply, before) << "the sender never sets the reply flag (tick " << t << ")";
  }
  EXPECT_EQ(sent, c.sent);
  EXPECT_EQ(stoppedAt, c.stoppedAtTick);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Sender,
    testing::Values(
        // Free channel: sent at once; the reply 3 ticks later stops the timer.
        SenderCase{"FreeChannelOn", 1, {{0, Event::Request, true}, {3, Event::Reply}}, 50, {"@D10\r"}, 3},
        SenderCase{"FreeChannelOff", 1, {{0, Event::Request, false}, {2, Event::Reply}}, 50, {"@D20\r"}, 2},
        // Busy channel: waits well beyond the time-out, sends when the earlier reply came.
        SenderCase{"BusyChannelWaitsWithoutLimit", 0,
                   {{0, Event::Request, true}, {300, Event::Reply}, {305, Event::Reply}}, 400, {"@D10\r"}, 305},
        // No reply: it stops once it has waited more than the time-out (500 ms = 100 ticks).
        SenderCase{"AReplyThatNeverComes", 1, {{0, Event::Request, true}}, 400, {"@D10\r"}, 101},
        // A second request before the first was sent: only the last goes out, once.
        SenderCase{"SecondRequestBeforeSending", 0,
                   {{0, Event::Request, true}, {10, Event::Request, false}, {20, Event::Reply}, {25, Event::Reply}}, 100,
                   {"@D20\r"}, 25}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SenderWrap, TheTimeOutHoldsAcrossTheTicksWrapAround) {
  CriticalAreaSender sender;
  uint8_t reply = 1;
  sender.Request(true);
  const int32_t start = INT32_MAX - 100;
  ASSERT_TRUE(sender.Step(reply, start, 500, [](const char*) {}));
  EXPECT_TRUE(sender.Step(reply, static_cast<int32_t>(static_cast<uint32_t>(start) + 400u), 500, [](const char*) {}));
  EXPECT_FALSE(sender.Step(reply, static_cast<int32_t>(static_cast<uint32_t>(start) + 501u), 500, [](const char*) {}));
}

}  // namespace
