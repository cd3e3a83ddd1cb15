// The spindle warm-up's steps, pauses, skips, stop, end and faults, worked through its window.
#include "ui/aux/SpindleWarmup.h"

#include <QLabel>
#include <utility>

#include "app/SpindleOutput.h"
#include "components/Image.h"
#include "tests/ui/aux/TestRunFixture.h"
#include "ui/aux/SpindleWarmupDialog.h"

namespace {

// Fixture with the spindle range 3000 to 24000 and a step table that covers each kind of step; the
// tests change it through SetSteps before Open.
class WarmupRun : public TestRunFixture {
 protected:
  void SetUp() override {
    TestRunFixture::SetUp();
    ParamTable[P::DREH].value = 24000;
    ParamTable[P::MINDREH].value = 3000;
    // Step 1 and 3 active, 2 without speed, 4 without time, 5 empty; a second's pause.
    SetSteps({{12000, 1}, {0, 1}, {24000, 1}, {6000, 0}, {0, 0}}, 1);
  }
  // Each pair is a speed and a time in seconds, written to DREHTEST1+i and DREHTESTZEIT1+i. The
  // vector needs at least five entries, because all five slots are always written.
  void SetSteps(std::vector<std::pair<int32_t, int32_t>> steps, int32_t pause) {
    for (int i = 0; i < 5; ++i) {
      ParamTable[P::DREHTEST1 + i].value = steps[i].first;
      ParamTable[P::DREHTESTZEIT1 + i].value = steps[i].second;
    }
    ParamTable[P::DREHTESTPAUSE].value = pause;
  }
  TSpindelWarmlaufForm* W() const { return qobject_cast<TSpindelWarmlaufForm*>(SpindelWarmlaufForm); }
  // Opens the warm-up as a real start would and waits for state 279. It then calls FormShow
  // directly, so the window's setup runs without depending on the window being shown on screen.
  void Open() {
    Start(22);
    ASSERT_TRUE(BeatUntilState(279, 10));
    ASSERT_NE(W(), nullptr);
    W()->FormShow();
  }
  // The sequence's own start: the window's start also holds the speeds to the spindle's
  // range, which would make a step of speed 0 run at the lowest speed.
  void ClickStart() { StartWarmupOrNextStep(); }
  // The lines sent until done, without the polls, each with the tick it went out at.
  std::vector<std::pair<int32_t, std::string>> LinesUntil(const std::function<bool()>& done, int maxBeats = 4000) {
    // Mark gives the count of lines already sent. Each beat, the new lines past that mark are
    // taken, the "@X" poll is dropped, and every other line is paired with the Tick of the beat on
    // which it appeared.
    std::vector<std::pair<int32_t, std::string>> out;
    size_t seen = Mark();
    for (int i = 0; i < maxBeats && !done(); ++i) {
      Beat();
      const std::vector<std::string> all = Sent();
      for (; seen < all.size(); ++seen)
        if (all[seen] != "@X\r") out.emplace_back(Tick, all[seen]);
    }
    return out;
  }
  static std::vector<std::string> Lines(const std::vector<std::pair<int32_t, std::string>>& timed) {
    std::vector<std::string> out;
    for (const auto& t : timed) out.push_back(t.second);
    return out;
  }
  // The expected speed line for an rpm, built with the same conversion the program uses for its
  // output.
  std::string Speed(int32_t rpm) { return "$D" + std::to_string(SpindleSpeedToOutput(rpm)) + "\r"; }
  std::string Status() const { return W()->lSpindelWarmlaufStatus->text().toStdString(); }
};

TEST_F(WarmupRun, InactiveStepsOnlyPulseTheSpindleAndNoPauseFollowsTheLastActiveStep) {
  Open();
  ClickStart();
  const auto timed = LinesUntil([] { return SpecialFunctionState == 279; });
  const std::vector<std::string> pulse = {"$A01\r", "$D0\r", "$A00\r"};
  // The expected lines are: indexes 0 to 4 are "@M1" and step 1 (on, speed, off), 5 to 7 are step
  // 2's pulse, 8 to 11 are step 3, and 12 onward are the pulses of steps 4 and 5.
  std::vector<std::string> expected = {"@M1\r", "$A01\r", Speed(12000), "$D0\r", "$A00\r"};
  expected.insert(expected.end(), pulse.begin(), pulse.end());
  for (const std::string& l : {std::string("$A01\r"), Speed(24000), std::string("$D0\r"), std::string("$A00\r")})
    expected.push_back(l);
  for (int k = 0; k < 2; ++k) expected.insert(expected.end(), pulse.begin(), pulse.end());
  ASSERT_EQ(Lines(timed), expected);
  // Step 1 runs its second, then the pause its second; step 2 follows step 3 at once.
  EXPECT_NEAR(timed[3].first - timed[2].first, 1000, 30);
  // Steps 2, 4 and 5 each have either no speed or no time, so they only switch the spindle on, set
  // 0 and switch it off, and never wait.
  EXPECT_NEAR(timed[5].first - timed[4].first, 1000, 30);
  // The gap between step 2's off line and step 3's on line stays under 60 ms, so an inactive step
  // is followed by no pause.
  EXPECT_LT(timed[8].first - timed[7].first, 60);
  EXPECT_NEAR(timed[10].first - timed[9].first, 1000, 30);
  EXPECT_LT(timed[12].first - timed[11].first, 60) << "no pause after the last active step";
  // After the last step, the step counter is back at 0, and the start picture replaces the stop
  // picture again.
  EXPECT_EQ(WarmupStep, 0);
  EXPECT_TRUE(errors.empty());
  EXPECT_FALSE(W()->ImageStart->isHidden());
  EXPECT_TRUE(W()->ImageStopRot->isHidden());
}

// Every time here is 600 s, so nothing ends by itself while the test runs. State 283 is a running
// step and 286 is the pause.
TEST_F(WarmupRun, StartDuringAStepEndsItAndStartDuringThePauseEndsThePause) {
  SetSteps({{12000, 600}, {18000, 600}, {0, 0}, {0, 0}, {0, 0}}, 600);
  Open();
  ClickStart();
  ASSERT_TRUE(BeatUntilState(283, 50));
  BeatFor(200);
  const int32_t skipped = Tick;
  ClickStart();
  ASSERT_TRUE(BeatUntilState(286, 20));
  // Starting again during the step moves to the pause within 60 ms, instead of waiting out the
  // step's time.
  EXPECT_LT(Tick - skipped, 60);
  BeatFor(200);
  EXPECT_EQ(SpecialFunctionState, 286) << "the pause after the step runs";
  ClickStart();
  // Starting during the pause goes straight to step 2 in state 283.
  ASSERT_TRUE(BeatUntil([] { return SpecialFunctionState == 283 && WarmupStep == 2; }, 20));
}

// 1200 s is 20:00, so the first beat of the step shows 19:59. After a further 61000 ms of beats,
// 18:58 is shown. The leading "1" is the step number.
TEST_F(WarmupRun, TheRemainingTimeCountsDownInMinutesAndSeconds) {
  SetSteps({{12000, 1200}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, 0);
  Open();
  ClickStart();
  ASSERT_TRUE(BeatUntilState(283, 50));
  Beat();
  EXPECT_TRUE(Status().ends_with(" 1 - 19:59  ")) << Status();
  BeatFor(61000);
  EXPECT_TRUE(Status().ends_with(" 1 - 18:58  ")) << Status();
  EXPECT_TRUE(errors.empty()) << "the polls are answered";
}

// SetUp's first step lasts 1 s, so state 286 is reached once its pause begins.
TEST_F(WarmupRun, StopDuringAPauseSwitchesNothingOnAndIdlesAfterASecond) {
  Open();
  ClickStart();
  ASSERT_TRUE(BeatUntilState(286, 400));
  BeatFor(100);
  W()->BitBtnClick(W()->ImageStopRot);
  const int32_t stopped = Tick;
  const auto timed = LinesUntil([] { return SpecialFunctionState == 279; });
  // Stopping during the pause sends only the off lines, and nothing is switched on. The state
  // returns to 279 about 1000 ms after the stop and then stays there.
  EXPECT_EQ(Lines(timed), (std::vector<std::string>{"$D0\r", "$A00\r"}));
  EXPECT_NEAR(Tick - stopped, 1000, 30);
  EXPECT_EQ(WarmupStep, 0);
  BeatFor(500);
  EXPECT_EQ(SpecialFunctionState, 279);
}

// A single 60-second step, ended by the window's end button while it runs.
TEST_F(WarmupRun, EndingDuringAStepSwitchesTheSpindleOff) {
  SetSteps({{12000, 60}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, 0);
  Open();
  ClickStart();
  ASSERT_TRUE(BeatUntilState(283, 50));
  const size_t from = Mark();
  W()->BitBtnClick(W()->ImageEnde);
  ASSERT_TRUE(BeatUntil([this] { return Ended(); }, 10));
  // The spindle is switched off on the way out: speed 0 first, then the output line.
  EXPECT_EQ(SentSince(from), (std::vector<std::string>{"$D0\r", "$A00\r"}));
}

// With ColletState at 1, step 1's switch-on line reads "$A41" where "$A01" would otherwise go.
TEST_F(WarmupRun, TheColletOutputRidesOnTheSpindleLinesWhileItDiffers) {
  ColletState = 1;
  SetSteps({{12000, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, 0);
  Open();
  ClickStart();
  const auto lines = Lines(LinesUntil([] { return SpecialFunctionState == 284; }));
  EXPECT_EQ(lines[1], "$A41\r");
}

TEST_F(WarmupRun, FaultsEndTheWarmupWithTheSpindleOff) {
  SetSteps({{12000, 60}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, 0);
  // Each fault in kFaults is injected while step 1 runs. The window is opened afresh each round
  // because the previous one is deleted at the end of the loop.
  for (const auto& c : kFaults) {
    SCOPED_TRACE(c.shown);
    ClearFaults();
    Open();
    W()->show();
    ClickStart();
    ASSERT_TRUE(BeatUntilState(283, 50));
    // Lets the step run for 450 ms before the fault, so the spindle is on when the fault arrives.
    BeatFor(450);
    auto* window = W();
    const size_t from = Mark();
    Inject(c.fault, 27);
    const std::vector<std::string> after = AfterFault(from, c.shown, window);
    // After a silence the program's connection check follows.
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(after.begin(), after.begin() + 2), (std::vector<std::string>{"$D0\r", "$A00\r"}));
    // The window is deleted and its global pointer cleared before the next round opens the warm-up
    // again.
    delete SpindelWarmlaufForm;
    SpindelWarmlaufForm = nullptr;
  }
}

}  // namespace
