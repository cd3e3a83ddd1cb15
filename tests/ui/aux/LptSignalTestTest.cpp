// The parallel-port signal test against a played controller: the mapping run, the polls onto
// the window's lamps, one toggle per poll, the end lists, and a silent controller at each wait.
#include <QColor>
#include <QPushButton>
#include <algorithm>
#include <memory>

#include "components/HemisphereButton.h"
#include "tests/ui/aux/SignalTestFixture.h"
#include "ui/aux/LptMappingLists.h"
#include "ui/aux/LptSignalTest.h"
#include "ui/aux/LptTestState.h"
#include "ui/aux/SigTestRK.h"
#include "ui/aux/SigTestRK2.h"
#include "ui/aux/SigTestXP.h"
#include "ui/params/PinTables.h"

namespace {

class LptSignalTest : public SignalTestRun {
 protected:
  void SetUp() override {
    SignalTestRun::SetUp();
    ControllerKindFlag = 0;
    ControllerVersion = 0;
    ControllerHardwareNumber = 40000;
    ActiveLpt1Port = 1;
    ActiveLpt2Port = 2;
    ParamTable[P::EAKARTE].value = 0;
  }
  void TearDown() override {
    SignalTestRun::TearDown();
    ControllerVariant = 0;
  }
  // The window the pin-test button would make for the variant, shown, and the test started.
  template <typename W>
  W* Open(int32_t variant, QDialog*& instance) {
    ControllerVariant = variant;
    auto* w = new W(nullptr);
    instance = w;
    w->show();
    Start(4);
    return w;
  }
  static bool Polling() { return SpecialFunctionState == 102 || SpecialFunctionState == 103; }
  // Beats until the next "@I" poll has been answered (the window refreshed after it).
  bool NextPoll() {
    const size_t polls = PollsSent();
    return BeatUntil([&] { return PollsSent() > polls && SpecialFunctionState == 102 && TestSlotIndex == 1; }, 400);
  }
  size_t PollsSent() const { return static_cast<size_t>(std::count(sent.begin(), sent.end(), "@I\r")); }
  size_t Count(const std::string& line) const { return static_cast<size_t>(std::count(sent.begin(), sent.end(), line)); }
  // Ended by the sequence itself or its watchdog: state 0 and program state 8 gone.
  static bool Ended() { return SpecialFunctionState == 0 && !qvtest::StateOnStack(ZsSpecialFunctions); }
};

TEST_F(LptSignalTest, ThePollsInputsReachTheStateAndTheLamps) {
  const struct {
    int32_t variant;
    std::set<int> active;
    std::vector<int> expected;  // the test inputs seen active
  } cases[] = {
      // Variant 0 reads inputs 0 to 20, the others 0 to 9.
      {0, {0, 3, 4, 13, 19, 20, 21}, {0, 3, 4, 13, 19, 20}},
      {5, {0, 7, 8, 9, 10, 20}, {0, 7, 8, 9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant);
    QDialog*& instance = c.variant == 0 ? SigTestRK : SigTestRK2;
    TPinTestWindow* w = c.variant == 0 ? static_cast<TPinTestWindow*>(Open<TSigTestRK>(0, instance))
                                       : static_cast<TPinTestWindow*>(Open<TSigTestRK2>(5, instance));
    SetInputs(c.active);
    ASSERT_TRUE(NextPoll());
    std::vector<int> seen;
    for (int k = 0; k < kLptTestBlock; ++k)
      if (LptTestState[LptInputState + k]) seen.push_back(k);
    EXPECT_EQ(seen, c.expected);
    EXPECT_EQ(w->Lamp("AutoLed1")->FaceColor(), kLampRed) << "input 0";
    EXPECT_EQ(w->Lamp("AutoLed2")->FaceColor(), kLampBlack) << "input 1";
    // Outside input: a reply too short for the inputs leaves them; a character that is no
    // hexadecimal digit counts 0.
    answers["@I\r"] = "@I,FF\r";
    ASSERT_TRUE(NextPoll());
    EXPECT_EQ(LptTestState[LptInputState + 0], 1);
    answers["@I\r"] = "@I," + std::string(63, '0') + "Z\r";
    ASSERT_TRUE(NextPoll());
    EXPECT_EQ(LptTestState[LptInputState + 0], 0);
    EXPECT_EQ(w->Lamp("AutoLed1")->FaceColor(), kLampBlack);
    delete instance;
    instance = nullptr;
  }
}

TEST_F(LptSignalTest, AtMostOneOutputTogglesPerPoll) {
  Open<TSigTestRK>(0, SigTestRK);
  ASSERT_TRUE(NextPoll());
  for (int n : {9, 2, 5}) LptTestState[LptOutputToggle + n] = 1;
  const size_t from = Mark();
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(NextPoll());
  const std::vector<std::string> all = Sent();
  const std::vector<std::string> since(all.begin() + static_cast<long>(from), all.end());
  // Each toggle follows its own poll, lowest output first.
  EXPECT_EQ(since, (std::vector<std::string>{"@Q2,1\r", "@I\r", "@Q5,1\r", "@I\r", "@Q9,1\r", "@I\r", "@I\r"}));
  for (int n : {2, 5, 9}) {
    EXPECT_EQ(LptTestState[LptOutputState + n], 1);
    EXPECT_EQ(LptTestState[LptOutputToggle + n], 0);
  }
  EXPECT_EQ(SigTestRK->findChild<THemisphereButton*>("AutoLed8")->FaceColor(), kLampLime) << "output 2";

  // A second click switches it off again.
  LptTestState[LptOutputToggle + 2] = 1;
  ASSERT_TRUE(NextPoll());
  ASSERT_TRUE(NextPoll());
  EXPECT_EQ(Count("@Q2,0\r"), 1u);
  EXPECT_EQ(LptTestState[LptOutputState + 2], 0);

  // Eight test outputs only: a request for output 9 stays unsent.
  delete SigTestRK;
  SigTestRK = nullptr;
  ControllerKindFlag = 1;
  sent.clear();
  Open<TSigTestXP>(3, SigTestXP);
  ASSERT_TRUE(NextPoll());
  LptTestState[LptOutputToggle + 9] = 1;
  LptTestState[LptOutputToggle + 7] = 1;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(NextPoll());
  EXPECT_EQ(Count("@Q7,1\r"), 1u);
  EXPECT_EQ(Count("@Q9,1\r"), 0u);
}

TEST_F(LptSignalTest, VariantZeroMapsOnceTheOthersAgainOnAChangedAddress) {
  Open<TSigTestRK>(0, SigTestRK);
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(NextPoll());
  EXPECT_EQ(Count("@M0\r"), 1u);
  EXPECT_EQ(Count("#I0,379h,6,0\r"), 1u);
  delete SigTestRK;
  SigTestRK = nullptr;

  sent.clear();
  ControllerKindFlag = 1;
  Open<TSigTestXP>(2, SigTestXP);
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(NextPoll());
  EXPECT_EQ(Count("#I0,1,6,0\r"), 1u) << "mapped once while the address stands";
  ActiveLpt1Port = 7;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(NextPoll());
  EXPECT_EQ(Count("#I0,1,6,0\r"), 2u) << "the new address is mapped like the first";
  EXPECT_EQ(LastLpt1Address, 7);
}

TEST_F(LptSignalTest, TheEndSendsTheVariantsListPopsTheStateAndClosesTheWindow) {
  const struct {
    const char* name;
    int32_t variant, flag;
    int window;         // 0 SigTestRK, 1 SigTestRK2, 2 SigTestXP
    const char* lamp;  // output 1's
  } cases[] = {
      {"variant 0", 0, 0, 0, "AutoLed7"},
      {"variant 5", 5, 0, 1, "AutoLed7"},
      {"variant 3", 3, 1, 2, "HAutoLed12"},
      // The pin-test button gives variant 1 the extension window, which the end must close too.
      {"variant 1", 1, 1, 0, "AutoLed7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerKindFlag = c.flag;
    TPinTestWindow* w = c.window == 0   ? static_cast<TPinTestWindow*>(Open<TSigTestRK>(c.variant, SigTestRK))
                        : c.window == 1 ? static_cast<TPinTestWindow*>(Open<TSigTestRK2>(c.variant, SigTestRK2))
                                        : static_cast<TPinTestWindow*>(Open<TSigTestXP>(c.variant, SigTestXP));
    ASSERT_TRUE(NextPoll());
    LptTestState[LptOutputToggle + 1] = 1;
    ASSERT_TRUE(NextPoll());
    ASSERT_EQ(LptTestState[LptOutputState + 1], 1);
    ASSERT_EQ(w->Lamp(c.lamp)->FaceColor(), kLampLime);
    const size_t from = Mark();
    w->fertigbtn->click();
    EXPECT_EQ(LptTestState[LptOutputState + 1], 0);
    EXPECT_EQ(w->Lamp(c.lamp)->FaceColor(), kLampBlue);
    ASSERT_TRUE(BeatUntil(Ended, 400));
    const std::vector<std::string> all = Sent();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(from), all.end()),
              LptEndLines(CurrentLptTestSetup()));
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_TRUE(errors.empty());
    for (QDialog** instance : {&SigTestRK, &SigTestRK2, &SigTestXP}) {
      delete *instance;
      *instance = nullptr;
    }
  }
}

TEST_F(LptSignalTest, EndingAtTheCommonEndDoesNothing) {
  Open<TSigTestRK>(0, SigTestRK);
  ASSERT_TRUE(NextPoll());
  SpecialFunctionState = 17;
  LptTestState[LptOutputState + 3] = 1;
  EndLptSignalTest();
  EXPECT_EQ(SpecialFunctionState, 17);
  EXPECT_EQ(LptTestState[LptOutputState + 3], 1);
}

TEST_F(LptSignalTest, TheDoneButtonClosesTheWindowWhenTheSequencerHasGone) {
  // Offline at the start: the sequencer ends at once, before the window's test could run.
  ControllerOffline = 1;
  TSigTestRK* w = Open<TSigTestRK>(0, SigTestRK);
  Beat();
  ASSERT_TRUE(Ended());
  w->fertigbtn->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(SpecialFunctionState, 0);
}

TEST_F(LptSignalTest, ASilentControllerEndsTheTestAtEveryWait) {
  const struct {
    const char* name;
    int32_t wait;
  } cases[] = {{"the mapping", 181}, {"the poll", 103}, {"the end", 192}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    otherwise = "\r";
    SetInputs({});
    ControllerOffline = 0;
    TSigTestRK* w = Open<TSigTestRK>(0, SigTestRK);
    if (c.wait == 181) {
      otherwise = "";
    } else {
      ASSERT_TRUE(NextPoll());
      if (c.wait == 103) answers["@I\r"] = "";
      if (c.wait == 192) {
        otherwise = "";
        w->fertigbtnClick();
      }
    }
    ASSERT_TRUE(BeatUntil([&] { return SpecialFunctionState == c.wait; }, 400));
    ASSERT_TRUE(BeatUntil(Ended, 400));
    EXPECT_EQ(errors, std::vector<int32_t>{100});
    EXPECT_FALSE(w->isVisible());
    delete SigTestRK;
    SigTestRK = nullptr;
  }
}

}  // namespace
