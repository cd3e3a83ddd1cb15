// A pin applied in the signal assistant on the real road: OK's parameter sync sends it to
// the in-process control core over the simulated controller's link, and the sequencer's
// read of the signal map brings it back into the same entry and row.
#include <QLabel>
#include <functional>
#include <memory>

#include "core/engine/SignalMap.h"
#include "operations/CommandList.h"
#include "operations/SignalMapRun.h"
#include "tests/support/SimLinkBeats.h"
#include "tests/support/SimProgramFolder.h"
#include "tests/support/StateStackReset.h"
#include "tests/ui/params/SignalAssistantFixture.h"

namespace {

class SignalAssistantAgainstSim : public SignalAssistantTest {
 protected:
  void SetUp() override {
    SignalAssistantTest::SetUp();
    qvtest::PrepareSimProgramFolder();
    qvtest::BackToIdle();
    ControllerVariant = 0;
    ControllerVersion = 16204;
    ASSERT_TRUE(qvtest::OpenSimLink(link, SimSettings{}));
  }
  void TearDown() override {
    qvtest::CloseSimLink();
    SignalAssistantTest::TearDown();
  }
  // The sequencer's list run of the signal map, beat by beat.
  bool ReadSignalMap() {
    BuildSignalMapList();
    CommandIndex = 0;
    czustand = 27;
    for (int i = 0; i < 40000; ++i) {
      if (ListRunStep(27)) {
        ParseSignalMapReplies();
        czustand = 0;
        return true;
      }
      TickLinkTimerByHand();
      Tick = static_cast<int32_t>(timeGetTime());
      ReceivePump();
    }
    return false;
  }

  // Beats with the main window's display timer standing in: the sequencer's box counts as
  // shown.
  bool BeatUntil(const std::function<bool()>& done) {
    return qvtest::SimLinkBeatUntil(
        [&] {
          SequencerMessagePending = 0;
          return done();
        },
        40000);
  }

  qvtest::SimLink link;
};

TEST_F(SignalAssistantAgainstSim, AnAppliedPinReachesTheCoreAfterOkAndComesBackOnARead) {
  ASSERT_TRUE(ReadSignalMap());
  ASSERT_EQ(OutValue(4), QStringLiteral("LPT1 Pin16")) << "the shipped core's spindle pin";
  ApplyOutput(4, "LPT1 Pin16 inv");
  ASSERT_EQ(Out(4).sendPending, 1);
  ASSERT_EQ(SignalsChanged, 1);
  dialog->ParamFormOK();
  int32_t port = 0;
  int bit = 0, invert = 0;
  ASSERT_TRUE(BeatUntil([&] { return SignalsChanged == 0 && Out(4).sendPending == 0; }));
  // The sync's list takes its beats to reach the core.
  ASSERT_TRUE(BeatUntil([&] { return GetOutputMapping(242, port, bit, invert) == 1 && invert == 1; }));
  EXPECT_EQ(bit, 2);
  // The sync ends in the start-up chain; its notices are not this test's.
  BeatUntil([] { return czustand == 0; });
  qvtest::BackToIdle();

  // Forgotten on the program's side, the pin comes back from the core into the same row.
  Wire(Out(4), 0, 0, 0);
  Out(4).pinChoice = 0;
  dialog->LPT1EditExit();
  ASSERT_EQ(OutValue(4), QStringLiteral("n/a"));
  ASSERT_TRUE(ReadSignalMap());
  EXPECT_EQ(Out(4).line, 242);
  EXPECT_EQ((std::vector<int32_t>{Out(4).bit, Out(4).invert, Out(4).pinChoice}), (std::vector<int32_t>{2, 1, 6}));
  EXPECT_EQ(OutValue(4), QStringLiteral("LPT1 Pin16 inv"));
  EXPECT_EQ(dialog->lSpindelEinAus->text(), QStringLiteral("Q242 Spindel = LPT1 Pin16 inv"));
}

}  // namespace
