// The signal test against a played controller: the query list and the lamps it greys, the
// polls onto the lamps, the speed line, the actions, the slider and the end.
#include <QLabel>
#include <QScrollBar>
#include <algorithm>
#include <set>

#include "tests/ui/aux/SignalTestFixture.h"

namespace {

// Reads every lamp from 1 to kLamps on the current window and collects the silver ones, for
// comparison with AllLampsBut.
std::set<int> SilverLamps() {
  std::set<int> out;
  for (int n = 1; n <= TSignaltestformNeu::kLamps; ++n)
    if (SignalTestWindow()->LampColour(n) == kLampSilver) out.insert(n);
  return out;
}

// Returns the complement of kept within 1..kLamps; for example, kept {1, 7} gives every lamp
// except 1 and 7.
std::set<int> AllLampsBut(const std::set<int>& kept) {
  std::set<int> out;
  for (int n = 1; n <= TSignaltestformNeu::kLamps; ++n)
    if (!kept.count(n)) out.insert(n);
  return out;
}

// Counts whole-line matches, so the trailing "\r" must be part of line.
size_t Count(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

class SignalTest : public SignalTestRun {
 protected:
  // Sets both signal maps back to unwired and clears the assigned marks, as SetUp does. The inputs
  // set by SetInputs stay as they are.
  void Rewire() {
    for (int n = 0; n < 256; ++n) {
      Answer('I', n, false);
      Answer('Q', n, false);
    }
    SignalAssignedMarks = {};
  }
};

// For each case, the lamps in coloured must be blue and every other lamp silver. Some signals
// colour two lamps: input 231 colours 5 and 6, and input 229 colours 1 and 2. Others share a lamp:
// lamp 23 comes from mark 222 or input 214, and lamp 26 from mark 238 or input 171.
TEST_F(SignalTest, TheQueryListGreysTheLampsOfUnwiredSignals) {
  const struct {
    const char* name;
    std::vector<int> inputs, outputs, marks;
    std::set<int> coloured;
  } cases[] = {
      {"nothing wired", {}, {}, {}, {}},
      {"a limit and a reference switch", {239, 235}, {}, {}, {1, 7}},
      {"the combined Z limit", {231}, {}, {}, {5, 6}},
      {"the combined X limit", {229}, {}, {}, {1, 2}},
      {"the guard by its flag", {}, {}, {222}, {23}},
      {"the guard's second input", {214}, {}, {}, {23}},
      {"the fourth reference on input 238", {}, {}, {238}, {26}},
      {"the fourth reference on input 171", {171}, {}, {}, {26}},
      {"the not-ready, start and stop inputs", {247, 179, 178}, {}, {}, {29, 25, 30}},
      {"spindle, first extra output, collet", {}, {242, 100, 248}, {}, {10, 12, 27}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rewire();
    for (int n : c.inputs) Answer('I', n, true);
    for (int n : c.outputs) Answer('Q', n, true);
    for (int n : c.marks) SignalAssignedMarks.inputs[n] = 1;
    OpenSignalTest();
    EXPECT_EQ(SilverLamps(), AllLampsBut(c.coloured));
    for (int n : c.coloured) EXPECT_EQ(Lamp(n), kLampBlue) << "lamp " << n;
  }
  // The list asks every slot once, starting and ending the query mode.
  const std::vector<std::string> lines = Sent();
  // These are the last 47 lines of the final case's opening. They bracket the "&" and "@Q" queries
  // between "@M0" and "@M1", followed by "$A00".
  const std::vector<std::string> last(lines.end() - 47, lines.end());
  EXPECT_EQ(last.front(), "@M0\r");
  EXPECT_EQ(last[1], "&I245\r");
  EXPECT_EQ(last[21], "&Q100\r");
  EXPECT_EQ(last[33], "@Q100\r");
  EXPECT_EQ(last[44], "&I171\r");
  EXPECT_EQ(last[45], "@M1\r");
  EXPECT_EQ(last[46], "$A00\r");
}

// With ColletState 1 the list ends with "$A40" instead of "$A00", and TestOutputBits becomes 8.
TEST_F(SignalTest, TheListEndsWithTheColletBitWhenColletAndItsDefaultDiffer) {
  ColletState = 1;
  OpenSignalTest();
  EXPECT_EQ(Sent().back(), "$A40\r");
  EXPECT_EQ(TestOutputBits, 8);
}

// Only wired outputs have their state asked. Q100 on gives a lime lamp 12 and TestOutputBits
// 0x100, and Q103 off gives a blue lamp 15. Q101 stays silver even though it has a state answer.
TEST_F(SignalTest, TheExtraOutputsShowTheirPresentState) {
  Wire({}, {100, 103});
  SetOutputState(100, true);
  SetOutputState(103, false);
  SetOutputState(101, true);  // not wired: never asked for its state's lamp
  OpenSignalTest();
  EXPECT_EQ(Lamp(12), kLampLime);
  EXPECT_EQ(Lamp(15), kLampBlue);
  EXPECT_EQ(Lamp(13), kLampSilver);
  EXPECT_EQ(TestOutputBits, 0x100);
}

// A wired input shows red when active and black otherwise. Input 243 is active in the first set
// but unwired, so nothing shows it. The second set makes every coloured lamp flip, while lamp 2
// stays silver in both polls.
TEST_F(SignalTest, ThePollsShowTheInputsOfWiredSignalsOnly) {
  Wire({239, 240, 235, 228, 247, 179, 221});
  SetInputs({239, 235, 228, 243});
  OpenSignalTest();
  Poll();
  struct LampCase {
    int lamp;
    QColor colour;
  };
  const LampCase first[] = {{1, kLampRed},   {3, kLampBlack}, {7, kLampRed},   {24, kLampRed},
               {29, kLampBlack}, {25, kLampBlack}, {28, kLampBlack}, {2, kLampSilver}};
  for (const auto& c : first) EXPECT_EQ(Lamp(c.lamp), c.colour) << "lamp " << c.lamp;
  SetInputs({240, 247, 179, 221});
  Poll();
  const LampCase second[] = {{1, kLampBlack}, {3, kLampRed}, {7, kLampBlack}, {24, kLampBlack},
                {29, kLampRed},  {25, kLampRed}, {28, kLampRed},   {2, kLampSilver}};
  for (const auto& c : second) EXPECT_EQ(Lamp(c.lamp), c.colour) << "lamp " << c.lamp;
}

// From these cases, lamp 23 is decided by mark 222, then input 214, then input 217. Lamp 26 is
// decided by mark 238, then input 220, then input 171. A higher source that is wired but inactive
// shows black even when a lower one is active.
TEST_F(SignalTest, TheSharedLampsFollowTheirFlags) {
  const struct {
    const char* name;
    std::vector<int> wired, marks;
    std::set<int> active;
    int lamp;
    QColor colour;
  } cases[] = {
      {"guard flag, guard input active", {}, {222}, {222}, 23, kLampRed},
      {"guard flag decides over input 217", {217}, {222}, {217}, 23, kLampBlack},
      {"input 214 decides after 217", {217, 214}, {}, {217}, 23, kLampBlack},
      {"input 217 alone", {217}, {}, {217}, 23, kLampRed},
      {"fourth reference on 238", {}, {238}, {238}, 26, kLampRed},
      {"fourth reference on 220", {220}, {220}, {220}, 26, kLampRed},
      {"220 decides over 171", {220, 171}, {220, 171}, {171}, 26, kLampBlack},
      {"fourth reference on 171", {171}, {171}, {171}, 26, kLampRed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rewire();
    for (int n : c.wired) Answer('I', n, true);
    for (int n : c.marks) SignalAssignedMarks.inputs[n] = 1;
    SetInputs(c.active);
    OpenSignalTest();
    Poll();
    EXPECT_EQ(Lamp(c.lamp), c.colour);
  }
}

// The mark is taken after opening, so only lines from the three polls and the slider are counted.
TEST_F(SignalTest, TheSpeedLineGoesOutOnceForEachNewPercent) {
  AnalogSpindleOutput = 1;
  Wire({}, {242});
  OpenSignalTest();
  const size_t from = Mark();
  for (int i = 0; i < 3; ++i) Poll();
  EXPECT_EQ(Count(SentSince(from), "$D0\r"), 1u) << "the first poll sends once";
  EXPECT_EQ(GetTestSpindleSpeed(), 0);
  // In the window, 40 percent goes out as "$D102", twice in all: once from the output operation
  // and once from the next poll. After that, further polls send nothing, because the percent has
  // not changed.
  W()->ScrollBar1->setValue(40);
  EXPECT_EQ(SpindleOn, 1) << "the first move above 0 switches the spindle on";
  for (int i = 0; i < 3; ++i) Poll();
  // The output operation sends the test speed with the spindle; the poll sends it once too.
  const std::vector<std::string> after = SentSince(from);
  EXPECT_EQ(Count(after, "$D102\r"), 2u);
  EXPECT_EQ(Count(after, "@Q242,1\r"), 1u);
  EXPECT_EQ(GetTestSpindleSpeed(), 40);
  const size_t later = Mark();
  for (int i = 0; i < 3; ++i) Poll();
  EXPECT_TRUE(SentSince(later).empty());
  AnalogSpindleOutput = 0;
  // Without the analog spindle output the test speed reads -1, whatever the slider holds.
  EXPECT_EQ(GetTestSpindleSpeed(), -1);
}

// A wired output's first click puts the sequencer in state 40 with a lime lamp, and the next poll
// sends exactly the on line. The second click turns the lamp blue and sends the off line. An
// unwired output leaves state 35 and a silver lamp.
TEST_F(SignalTest, TheOutputActionsSwitchWiredOutputsAndShowTheirState) {
  const struct {
    int lamp, output;
    bool wired;
    const char *on, *off;  // the lines that switch it
  } cases[] = {
      {20, 244, true, "@Q244,1\r", "@Q244,0\r"},  {21, 245, true, "@Q245,1\r", "@Q245,0\r"},
      {22, 246, true, "@Q246,1\r", "@Q246,0\r"},  {12, 100, true, "@Q100,1\r", "@Q100,0\r"},
      {19, 107, true, "@Q107,1\r", "@Q107,0\r"},  {12, 100, false, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "Q" << c.output << (c.wired ? "" : " unwired"));
    Rewire();
    if (c.wired) Answer('Q', c.output, true);
    OpenSignalTest();
    Poll();
    size_t from = Mark();
    W()->AutoLedClick(W()->AutoLed[c.lamp]);
    if (!c.wired) {
      EXPECT_EQ(SpecialFunctionState, 35) << "nothing to switch";
      EXPECT_EQ(Lamp(c.lamp), kLampSilver);
      continue;
    }
    EXPECT_EQ(SpecialFunctionState, 40);
    EXPECT_EQ(Lamp(c.lamp), kLampLime);
    if (c.output == 244) EXPECT_EQ(AuxOutputOn, 1) << "the dosing request follows Q244";
    Poll();
    // SentSince drops the polls, so a single-line vector also catches a switch line sent twice.
    EXPECT_EQ(SentSince(from), std::vector<std::string>{c.on});
    from = Mark();
    W()->AutoLedClick(W()->AutoLed[c.lamp]);
    EXPECT_EQ(Lamp(c.lamp), kLampBlue);
    if (c.output == 244) EXPECT_EQ(AuxOutputOn, 0);
    Poll();
    EXPECT_EQ(SentSince(from), std::vector<std::string>{c.off});
  }
}

// Every click puts the sequencer in state 38 at once. When user levels hold the spindle back, the
// flag is set but the lamp stays blue and no line is checked. An unwired spindle keeps its flag at
// 0 and a silver lamp, yet the operation still sends "@Q242,0".
TEST_F(SignalTest, TheSpindleAndCoolantActionsGoThroughTheOutputOperation) {
  const struct {
    const char* name;
    int lamp;
    std::vector<int> wired;
    bool userLevels;
    uint8_t SpindleOn, CoolantOn;
    QColor colour;
    const char* sent;
  } cases[] = {
      {"spindle", 10, {242}, false, 1, 0, kLampLime, "@Q242,1\r"},
      {"spindle held back by the user level", 10, {242}, true, 1, 0, kLampBlue, nullptr},
      {"spindle unwired", 10, {}, false, 0, 0, kLampSilver, "@Q242,0\r"},
      {"coolant", 11, {243}, false, 0, 1, kLampLime, "@Q243,1\r"},
      {"coolant with user levels", 11, {243}, true, 0, 1, kLampLime, "@Q243,1\r"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rewire();
    for (int n : c.wired) Answer('Q', n, true);
    SpindleOn = CoolantOn = 0;
    UserLevelsOn = c.userLevels ? 1 : 0;
    ParamTable[P::MATINST].value = 1;
    OpenSignalTest();
    Poll();
    const size_t from = Mark();
    W()->AutoLedClick(W()->AutoLed[c.lamp]);
    EXPECT_EQ(SpindleOn, c.SpindleOn);
    EXPECT_EQ(CoolantOn, c.CoolantOn);
    EXPECT_EQ(Lamp(c.lamp), c.colour);
    EXPECT_EQ(SpecialFunctionState, 38);
    if (!c.sent) continue;  // the user level's PIN question comes first
    // The click only sets state 38, and the next beat moves the sequencer into the command state
    // that sends the line.
    Beat();
    EXPECT_EQ(CurrentZustand, ZsCommand);
    ASSERT_TRUE(BeatUntil([] { return CurrentZustand == ZsSpecialFunctions && Polling(); }));
    EXPECT_EQ(Count(SentSince(from), c.sent), 1u);
  }
}

// The collet is refused while SpindleOn is set. Once it is cleared, the click sets TestOutputBits
// to 8, runs the collet operation and leaves state 37. On return, the poll reaches 43 with "@I" as
// the last line and no "@Y" since the mark, and ColletState is 1.
TEST_F(SignalTest, TheColletSwitchesOnlyWithTheSpindleOffAndRestartsThePollAtTheInputs) {
  Wire({}, {248});
  OpenSignalTest();
  Poll();
  SpindleOn = 1;
  W()->AutoLedClick(W()->AutoLed[27]);
  EXPECT_EQ(CurrentZustand, ZsSpecialFunctions) << "refused while the spindle is requested";
  EXPECT_EQ(TestOutputBits, 0);
  SpindleOn = 0;
  // The second click is made once the poll has reached state 36.
  ASSERT_TRUE(BeatUntil([] { return SpecialFunctionState == 36; }));
  W()->AutoLedClick(W()->AutoLed[27]);
  EXPECT_EQ(TestOutputBits, 8);
  EXPECT_EQ(CurrentZustand, ZsCommand) << "the collet operation runs";
  EXPECT_EQ(SpecialFunctionState, 37);
  const size_t from = Mark();
  ASSERT_TRUE(BeatUntil([] { return CurrentZustand == ZsSpecialFunctions; }));
  ASSERT_TRUE(BeatUntil([] { return SpecialFunctionState == 43; }));
  const std::vector<std::string> lines = Sent();
  EXPECT_EQ(lines.back(), "@I\r");
  EXPECT_EQ(ColletState, 1);
  EXPECT_TRUE(std::find(lines.begin() + static_cast<long>(from), lines.end(), "@Y\r") == lines.end())
      << "the poll goes on at the inputs";
  Poll();
  EXPECT_EQ(Lamp(27), kLampLime) << "the collet lamp follows its state";
}

// The slider's first move above 0 sets SpindleOn, and its return to 0 clears it. When the lamp
// switched the spindle on, a slider round trip to 0 leaves it on and only resets
// TestSpindlePercent to 0.
TEST_F(SignalTest, TheSliderSwitchesTheSpindleOnlyWhereItSwitchedItOn) {
  AnalogSpindleOutput = 1;
  Wire({}, {242});
  OpenSignalTest();
  Poll();
  W()->ScrollBar1->setValue(40);
  EXPECT_EQ(SpindleOn, 1);
  EXPECT_EQ(W()->Label[29]->text(), "40%");
  W()->ScrollBar1->setValue(60);
  EXPECT_EQ(SpindleOn, 1) << "once";
  W()->ScrollBar1->setValue(0);
  EXPECT_EQ(SpindleOn, 0);
  // Switched on by its lamp, the spindle stays on when the slider goes back to 0.
  W()->AutoLedClick(W()->AutoLed[10]);
  ASSERT_EQ(SpindleOn, 1);
  W()->ScrollBar1->setValue(30);
  W()->ScrollBar1->setValue(0);
  EXPECT_EQ(SpindleOn, 1);
  EXPECT_EQ(TestSpindlePercent, 0);
}

// FormShow presets the slider from SDREH over DREH, only with the analog output. For example,
// 12000 of 24000 gives 50, while SDREH 0 or no analog output gives 0. The preset switches nothing
// and leaves SliderGuard at 0, so the next move of position plus 10 reaches TestSpindlePercent.
TEST_F(SignalTest, TheWindowsPresetShowsTheHandSpeedAndSwitchesNothing) {
  const struct {
    uint8_t analog;
    int32_t sdreh;
    int position;
  } cases[] = {{1, 12000, 50}, {1, 0, 0}, {0, 12000, 0}};
  ParamTable[P::DREH].value = 24000;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "analog " << int(c.analog) << " SDREH " << c.sdreh);
    AnalogSpindleOutput = c.analog;
    ParamTable[P::SDREH].value = c.sdreh;
    SpindleOn = 0;
    OpenSignalTest();
    W()->FormShow();
    EXPECT_EQ(W()->ScrollBar1->value(), c.position);
    EXPECT_EQ(W()->Label[29]->text(), QString("%1%").arg(c.position));
    EXPECT_EQ(SpindleOn, 0);
    EXPECT_EQ(W()->SliderGuard, 0);
    // The user's next move is passed on.
    W()->ScrollBar1->setValue(c.position + 10);
    EXPECT_EQ(TestSpindlePercent, c.position + 10);
  }
}

// The spindle is switched on by its lamp, and the coolant and dosing flags are set by hand. The
// end clears all three at once, sends each off line once and finishes with "$D0".
TEST_F(SignalTest, TheEndSwitchesEverythingOffAndEndsTheFunction) {
  Wire({}, {242, 243});
  OpenSignalTest();
  Poll();
  W()->AutoLedClick(W()->AutoLed[10]);
  ASSERT_TRUE(BeatUntil([] { return CurrentZustand == ZsSpecialFunctions && Polling(); }));
  AuxOutputOn = 1;
  CoolantOn = 1;
  const size_t from = Mark();
  W()->show();
  W()->BitBtn1Click();
  EXPECT_FALSE(W()->isVisible());
  EXPECT_EQ(W()->result(), QDialog::Accepted);
  EXPECT_EQ(SpindleOn + CoolantOn + AuxOutputOn, 0);
  ASSERT_TRUE(BeatUntil(Ended));
  const std::vector<std::string> after = SentSince(from);
  EXPECT_EQ(Count(after, "@Q242,0\r"), 1u);
  EXPECT_EQ(Count(after, "@Q243,0\r"), 1u);
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after.back(), "$D0\r");
  EXPECT_TRUE(errors.empty());
}

TEST_F(SignalTest, AControllerSilentAtTheEndsSpeedLineEndsWithTheTimeOut) {
  OpenSignalTest();
  Poll();
  W()->show();
  W()->BitBtn1Click();
  // Silent from the end's own speed line on, after the outputs went off.
  ASSERT_TRUE(BeatUntil([] { return CurrentZustand == ZsSpecialFunctions && SpecialFunctionState == 31; }));
  answers["$D0\r"] = "";
  ASSERT_TRUE(BeatUntil(Ended, 400));
  EXPECT_EQ(errors, std::vector<int32_t>{100});
}

// Controller error 27 is shown as 227, closes the window and ends the test within 400 beats.
// Errors 14 and 40 show nothing and leave the window up.
TEST_F(SignalTest, AControllerErrorOtherThan14Or40EndsTheTest) {
  const struct {
    int32_t number;
    std::vector<int32_t> shown;
  } cases[] = {{27, {227}}, {14, {}}, {40, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    errors.clear();
    OpenSignalTest();
    Poll();
    W()->show();
    // The error is set between polls, so the following poll is the one that meets it.
    ControllerErrorNo = c.number;
    Poll();
    EXPECT_EQ(errors, c.shown);
    if (c.shown.empty()) {
      EXPECT_TRUE(W()->isVisible());
      continue;
    }
    EXPECT_FALSE(W()->isVisible());
    EXPECT_TRUE(BeatUntil(Ended, 400));
  }
}

}  // namespace
