// The classic window's critical-area switch and its 5 ms sender, on a channel that only
// records what is sent and a tick the test sets.
#include "app/ThreadedTimer.h"
#include "components/Image.h"
#include "core/host/ReceiveState.h"
#include "tests/ui/main/CommandFixture.h"

namespace {

using qvtest::CommandTest;

class CriticalArea : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    UseInternalCore = 0;
    ParamTable[P::TOP].value = 500;
    Tick = 1000;
  }
  // The lines sent since the mark.
  std::vector<std::string> Sent(size_t mark) const {
    std::vector<std::string> out;
    const auto lines = protocol.Texts();
    for (size_t i = mark; i < lines.size(); ++i)
      if (lines[i].rfind("@D", 0) == 0) out.push_back(lines[i].substr(0, 4));
    return out;
  }
  // Ticks 5 ms apart while the sender runs; the number of ticks it ran.
  int Run(int most) {
    int n = 0;
    for (; n < most && W().CriticalAreaTimer->Enabled(); ++n) {
      W().CriticalAreaTick();
      Tick += 5;
    }
    return n;
  }
  std::vector<bool> Pictures() {
    return {W().imKritischerBereichAus->isVisibleTo(&W()), W().imKritischerBereichAn->isVisibleTo(&W()),
            W().imKritischerBereichDeaktiviert->isVisibleTo(&W())};
  }
};

TEST_F(CriticalArea, TheSwitchTableAndTheLineItSends) {
  struct Row {
    int32_t before, after;
    std::vector<bool> pictures;  // off, on, not available
    const char* line;            // null: nothing new to send
  };
  const Row rows[] = {{2, 1, {true, false, false}, "@D20"},
                      {1, 2, {false, true, false}, "@D10"},
                      {0, 0, {false, false, false}, "@D20"},
                      {7, 7, {true, true, true}, nullptr}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.before);
    for (TImage* image : {W().imKritischerBereichAus, W().imKritischerBereichAn, W().imKritischerBereichDeaktiviert})
      image->setVisible(r.line == nullptr);
    W().CriticalAreaState = r.before;
    ReplyReceived = 1;  // nothing outstanding
    const size_t mark = Mark();
    W().imKritischerBereichAnClick();
    EXPECT_EQ(W().CriticalAreaState, r.after);
    EXPECT_EQ(Pictures(), r.pictures);
    EXPECT_TRUE(W().CriticalAreaTimer->Enabled());
    W().CriticalAreaTick();
    if (r.line) {
      EXPECT_EQ(Sent(mark), std::vector<std::string>{r.line});
      ReplyReceived = 1;  // the controller answers
    } else {
      EXPECT_TRUE(Sent(mark).empty());
    }
    W().CriticalAreaTick();
    EXPECT_FALSE(W().CriticalAreaTimer->Enabled()) << "a reply ends the wait";
    EXPECT_EQ(W().CriticalAreaState, r.after);
  }
}

TEST_F(CriticalArea, ItWaitsForARealReplyAndSendsOnlyTheLastOfTwoQuickClicks) {
  W().CriticalAreaState = 1;
  ReplyReceived = 0;  // a sequencer line is outstanding
  const size_t mark = Mark();
  W().imKritischerBereichAnClick();
  W().imKritischerBereichAnClick();
  EXPECT_EQ(ReplyReceived, 0) << "the sequencer's wait is not answered by the switch";
  EXPECT_EQ(Run(300), 300) << "no time limit while the channel is busy";
  EXPECT_TRUE(Sent(mark).empty());
  EXPECT_EQ(ReplyReceived, 0);
  ReplyReceived = 1;  // the sequencer's own reply
  W().CriticalAreaTick();
  EXPECT_EQ(Sent(mark), std::vector<std::string>{"@D20"});
  EXPECT_EQ(ReplyReceived, 0) << "the channel is taken by the sent line";
  ReplyReceived = 1;
  W().CriticalAreaTick();
  EXPECT_FALSE(W().CriticalAreaTimer->Enabled());
  EXPECT_EQ(W().CriticalAreaState, 1);
}

TEST_F(CriticalArea, WithoutAReplyWithinTopTheSwitchGoesBackAndSaysSo) {
  W().CriticalAreaState = 1;
  ReplyReceived = 1;
  const size_t mark = Mark();
  W().imKritischerBereichAnClick();
  EXPECT_EQ(Pictures(), (std::vector<bool>{false, true, false}));
  const int ticks = Run(1000);
  EXPECT_GE(ticks, 500 / 5);
  EXPECT_LE(ticks, 500 / 5 + 3) << "the wait is limited by TOP";
  EXPECT_EQ(Sent(mark), std::vector<std::string>{"@D10"});
  EXPECT_EQ(W().CriticalAreaState, 1);
  EXPECT_EQ(Pictures(), (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(LoggedSince(mark, "Critical area switch not confirmed by the controller"));
  // The next switch starts from the state shown again, and a confirmed one stays.
  ReplyReceived = 1;
  W().imKritischerBereichAnClick();
  W().CriticalAreaTick();
  ReplyReceived = 1;
  W().CriticalAreaTick();
  EXPECT_FALSE(W().CriticalAreaTimer->Enabled());
  EXPECT_EQ(W().CriticalAreaState, 2);
}

}  // namespace
