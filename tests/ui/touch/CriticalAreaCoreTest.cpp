// The touch window's critical-area switch through the real command channel, the in-process
// control core and the simulated controller, all on the manual clock.
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/support/SimLinkBeats.h"
#include "tests/support/SimProgramFolder.h"
#include "tests/ui/touch/TouchTestSupport.h"

namespace {

class CriticalAreaThroughTheCore : public TouchWindowTest {
 protected:
  void SetUp() override {
    TouchWindowTest::SetUp();
    qvtest::PrepareSimProgramFolder();
    TouchUiActive = true;
    ParamTable[P::TOP].value = 500;
    MakeTouch();
    ASSERT_TRUE(qvtest::OpenSimLink(link, SimSettings{}));
  }
  void TearDown() override {
    qvtest::CloseSimLink();
    TouchWindowTest::TearDown();
  }
  // 5 ms beats, the sender's own tick after the link's; the beats it ran, -1 if it never stopped.
  int BeatsUntilStopped(int most) {
    for (int i = 0; i < most; ++i) {
      if (!touch->CriticalAreaTimer->Enabled()) return i;
      qvtest::SimLinkBeat();
      touch->CriticalAreaTimerTimer();
    }
    return -1;
  }

  qvtest::SimLink link;
};

TEST_F(CriticalAreaThroughTheCore, EachClickSendsItsLineOnceAndTheCoresReplyStopsTheSender) {
  ReplyReceived = 0;
  TQuorvex::ControllerChannel.SendString("@N\r");
  ASSERT_TRUE(qvtest::SimLinkBeatUntil([] { return ReplyReceived != 0; }, 200)) << "the core did not answer";
  classic->CriticalAreaState = 1;
  const size_t mark = protocol.Texts().size();
  struct Row {
    const char* line;
    int32_t after;
  };
  for (const Row& r : {Row{"@D10", 2}, Row{"@D20", 1}}) {
    SCOPED_TRACE(r.line);
    touch->imKritischerBereichAnClick();
    const int beats = BeatsUntilStopped(200);
    EXPECT_GE(beats, 1);
    EXPECT_LT(beats, 100) << "stopped by the reply, not by the time-out";
    EXPECT_EQ(ReplyReceived, 1) << "the core's acknowledgement arrived";
    EXPECT_EQ(classic->CriticalAreaState, r.after) << "confirmed, so it stays";
  }
  std::vector<std::string> sent;
  const auto lines = protocol.Texts();
  for (size_t i = mark; i < lines.size(); ++i)
    if (lines[i].find("@D") != std::string::npos) sent.push_back(lines[i]);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_NE(sent[0].find("@D10"), std::string::npos);
  EXPECT_NE(sent[1].find("@D20"), std::string::npos);
}

}  // namespace
