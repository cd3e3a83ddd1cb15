// The touch window's critical-area sender through the real command channel, the in-process
// control core and the simulated controller, all on the manual clock.
#include <cstdlib>

#include "core/engine/CoreEnvironment.h"
#include "core/engine/CoreLink.h"
#include "core/engine/LinkTimer.h"
#include "core/host/ReceivePump.h"
#include "core/host/ReceiveState.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/ui/touch/TouchTestSupport.h"

namespace {

class CriticalAreaThroughTheCore : public testing::Test {
 protected:
  void SetUp() override {
    ::setenv("QUORVEX_DEVICE", "sim", 1);
    qvclock::UseManualClock(5000);
    PdfDir = qvtest::MakeTempDir("pdf");
    UseInternalCore = 1;
    SetCoreFolder(qvtest::MakeTempDir("core"));
    SetDefaultSystemFile(qvtest::SourceDir() + "/resources/WVELKOR.SYS");
    touch = std::make_unique<TFNewQuorvex>();
    ASSERT_EQ(TQuorvex::ControllerChannel.Open(0, 115200), 1);
    ParamTable[P::TOP].value = 500;
  }
  void TearDown() override {
    touch.reset();
    TQuorvex::ControllerChannel.Close();
    SetCoreLink(nullptr);
    ::unsetenv("QUORVEX_DEVICE");
  }
  // One 5 ms beat: the link, the receive side, then the sender's own tick.
  void Beat() {
    TickLinkTimerByHand();
    Tick = static_cast<int32_t>(timeGetTime());
    ReceivePump();
    if (touch->CriticalAreaTimer->Enabled()) touch->CriticalAreaTimerTimer();
  }
  int BeatsUntilStopped(int most) {
    for (int i = 0; i < most; ++i) {
      if (!touch->CriticalAreaTimer->Enabled()) return i;
      Beat();
    }
    return -1;
  }

  ProtocolCapture protocol;
  std::unique_ptr<TFNewQuorvex> touch;
};

TEST_F(CriticalAreaThroughTheCore, EachRequestGoesOutOnceAndTheCoresReplyStopsTheSender) {
  // The link comes up and the channel is free once the core has answered a first line.
  for (int i = 0; i < 200; ++i) Beat();
  ReplyReceived = 0;
  TQuorvex::ControllerChannel.SendString("@N\r");
  for (int i = 0; i < 200 && !ReplyReceived; ++i) Beat();
  ASSERT_EQ(ReplyReceived, 1) << "the core did not answer";
  struct Row {
    const char* line;
  };
  for (const Row& r : {Row{"@D10"}, Row{"@D20"}, Row{"@D10"}}) {
    touch->imKritischerBereichAnClick();
    const int beats = BeatsUntilStopped(200);
    EXPECT_GE(beats, 1) << r.line;
    EXPECT_LT(beats, 100) << r.line << ": stopped by the reply, not by the time-out";
    EXPECT_EQ(touch->CriticalArea.Command, CriticalAreaSender::kSent);
    EXPECT_EQ(ReplyReceived, 1) << "the core's acknowledgement arrived";
  }
  std::vector<std::string> sent;
  for (const std::string& l : protocol.Texts())
    if (l.find("@D") != std::string::npos) sent.push_back(l);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_NE(sent[0].find("@D10"), std::string::npos);
  EXPECT_NE(sent[1].find("@D20"), std::string::npos);
  EXPECT_NE(sent[2].find("@D10"), std::string::npos);
}

}  // namespace
