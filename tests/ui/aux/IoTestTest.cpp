// The input/output test against a played controller: the definition file onto the lamps and
// captions, the signal checks, the polling, the output toggles and the time-outs.
#include "ui/aux/IoTest.h"

#include <QLabel>
#include <algorithm>

#include "tests/ui/aux/SignalTestFixture.h"

namespace {

// Fixture that opens the I/O test through special function 2 against the played controller. The
// helpers read the lamps and captions of 1-based entries.
class IoTest : public SignalTestRun {
 protected:
  // The test chosen by the definition file beside the program, up to its polling.
  void OpenIoTest(const std::string& definition) {
    // The definition is read from the program path with `.IO` appended.
    qvtest::WriteFile(ExePath + ".IO", definition);
    // The flag is cleared first so the wait below sees a fresh 1 from this start.
    SignalTestWindowPending = 0;
    Start(2);
    ASSERT_TRUE(BeatUntil([] { return SignalTestWindowPending == 1; })) << "state " << SpecialFunctionState;
    ASSERT_EQ(SpecialFunctionSelector, 5);
    // As the main window's timer shows it.
    W()->show();
    // It is cleared again after the window is shown, before waiting for the polling.
    SignalTestWindowPending = 0;
    // State 307 with the init counter past `kIoEntries` means every entry slot has been set up and
    // polling has begun.
    ASSERT_TRUE(BeatUntil([] { return SpecialFunctionState == 307 && IoInitCounter > kIoEntries; }));
  }
  // Entries map to lamp and label indexes through `LampOfEntry` and `CaptionOfEntry`, not by
  // position.
  static bool LampShown(int entry) { return !W()->AutoLed[TSignaltestformNeu::LampOfEntry(entry)]->isHidden(); }
  static QString Caption(int entry) { return W()->Label[TSignaltestformNeu::CaptionOfEntry(entry)]->text(); }
  static bool CaptionShown(int entry) {
    return !W()->Label[TSignaltestformNeu::CaptionOfEntry(entry)]->isHidden();
  }
  static QColor EntryLamp(int entry) { return W()->LampColour(TSignaltestformNeu::LampOfEntry(entry)); }
  // One pass over every entry's poll.
  void PollRound() {
    // `Mark` is the position in the sent log. The wait ends after more than 30 lines, or when the
    // test ends, within 400 beats.
    const size_t from = Mark();
    BeatUntil([&] { return SentSince(from).size() > 30 || Ended(); }, 400);
  }
};

// Inputs are stored as positive numbers and outputs as negative ones. CRLF, LF and lone CR all end
// a line. A first line that is not a well-formed entry leaves no entries at all. A caption is cut
// to 84 characters without swallowing the next entry.
TEST_F(IoTest, TheDefinitionFileGivesTheEntriesTheirLampsAndCaptions) {
  const std::string longCaption(200, 'x');
  const struct {
    const char* name;
    std::string file;
    std::vector<int32_t> entries;
    std::vector<std::string> captions;
  } cases[] = {
      {"one output", "Q244 Dosieren\r\n", {-244}, {"Dosieren"}},
      {"an input and an output, line feeds only", "I239 Endschalter X-\nQ100 M70", {239, -100}, {"Endschalter X-", "M70"}},
      {"lone carriage returns", "I235 Ref X\rI236 Ref Y\r", {235, 236}, {"Ref X", "Ref Y"}},
      {"a caption in the 8-bit code page", "Q243 K\xfchlung\r\n", {-243}, {"Kühlung"}},
      {"a first line that is not an entry", "X001 nothing\r\nQ244 Dosieren\r\n", {}, {}},
      {"a number that is not three digits", "I2x4 nothing\r\nQ244 Dosieren\r\n", {}, {}},
      {"a short number", "Q24\r\n", {}, {}},
      {"an empty line ends the list", "I239 X-\r\n\r\nI240 Y-\r\n", {239}, {"X-"}},
      {"a long caption keeps the next entries", "I239 " + longCaption + "\r\nQ100 Zweiter\r\n", {239, -100},
       {std::string(84, 'x'), "Zweiter"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case rewires the same inputs and outputs, so only the file differs.
    Wire({235, 236, 239, 240}, {100, 243, 244});
    OpenIoTest(c.file);
    for (int e = 1; e <= kIoEntries; ++e) {
      const bool used = static_cast<size_t>(e) <= c.entries.size();
      // Unused slots hold 0, and their lamps and captions are hidden.
      EXPECT_EQ(IoEntry[e - 1], used ? c.entries[e - 1] : 0) << "entry " << e;
      EXPECT_EQ(LampShown(e), used) << "entry " << e;
      EXPECT_EQ(CaptionShown(e), used) << "entry " << e;
      if (used) EXPECT_EQ(Caption(e).toStdString(), c.captions[e - 1]);
    }
  }
}

TEST_F(IoTest, AtMostThirtyEntriesAreRead) {
  std::string file;
  // These 35 lines give inputs 200 to 234. Only the first 30 are read, so the last entry is I229
  // with caption "In 29".
  for (int i = 0; i < 35; ++i) file += "I" + std::to_string(200 + i) + " In " + std::to_string(i) + "\r\n";
  for (int i = 0; i < 35; ++i) Answer('I', 200 + i, true);
  OpenIoTest(file);
  EXPECT_EQ(IoEntry[29], 229);
  EXPECT_EQ(Caption(30), "In 29");
  EXPECT_TRUE(std::none_of(Sent().begin(), Sent().end(), [](const std::string& l) { return l == "&I230\r"; }));
}

TEST_F(IoTest, AnUnwiredEntryIsGreyedAndLeftOutOfThePolling) {
  // Only input 239 is wired. Entry 240 is listed and active, but has no wire.
  Wire({239}, {});
  SetInputs({239, 240});
  OpenIoTest("I239 X-\r\nI240 Y-\r\n");
  // The unwired entry is cleared to 0 and its lamp is silver.
  EXPECT_EQ(IoEntry[1], 0);
  EXPECT_EQ(EntryLamp(2), kLampSilver);
  PollRound();
  // A set input shows red and a cleared one shows black. Only the wired input is polled.
  EXPECT_EQ(EntryLamp(1), kLampRed);
  const std::vector<std::string> lines = Sent();
  EXPECT_TRUE(std::find(lines.begin(), lines.end(), "@I239\r") != lines.end());
  EXPECT_TRUE(std::find(lines.begin(), lines.end(), "@I240\r") == lines.end());
  SetInputs({});
  PollRound();
  EXPECT_EQ(EntryLamp(1), kLampBlack);
}

TEST_F(IoTest, TheFirstReadsShowTheOutputsAndAClickTogglesOne) {
  Wire({}, {244, 100});
  // An output that is off shows blue, and one that is on shows lime.
  SetOutputState(244, false);
  SetOutputState(100, true);
  OpenIoTest("Q244 Dosieren\r\nQ100 M70\r\n");
  EXPECT_EQ(EntryLamp(1), kLampBlue);
  EXPECT_EQ(EntryLamp(2), kLampLime);
  // The automatic reads only asked.
  const std::vector<std::string> first = Sent();
  // The opening reads only query outputs. No line starting with '@' carries a comma value.
  EXPECT_TRUE(std::none_of(first.begin(), first.end(), [](const std::string& l) { return l.find(',') != std::string::npos && l[0] == '@'; }));
  size_t from = Mark();
  W()->AutoLedClick(W()->AutoLed[1]);
  // A click records the entry number as the pending action. The action returns to 0 once the query
  // and the inverted write have gone out.
  EXPECT_EQ(IoTestAction, 1);
  ASSERT_TRUE(BeatUntil([] { return IoTestAction == 0; }, 100));
  EXPECT_EQ(SentSince(from), (std::vector<std::string>{"@Q244\r", "@Q244,1\r"}));
  EXPECT_EQ(EntryLamp(1), kLampLime);
  from = Mark();
  W()->AutoLedClick(W()->AutoLed[TSignaltestformNeu::LampOfEntry(2)]);
  EXPECT_EQ(IoTestAction, 2);
  ASSERT_TRUE(BeatUntil([] { return IoTestAction == 0; }, 100));
  EXPECT_EQ(SentSince(from), (std::vector<std::string>{"@Q100\r", "@Q100,0\r"}));
  EXPECT_EQ(EntryLamp(2), kLampBlue);
}

TEST_F(IoTest, AControllerThatStopsAnsweringEndsTheTestWithTheTimeOut) {
  const struct {
    const char* name;
    std::string silenced;
  } cases[] = {{"the input poll", "@I239\r"}, {"the output query", "@Q244\r"}, {"the switch", "@Q244,1\r"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    ControllerOffline = 0;  // the last time-out took the program offline
    Wire({239}, {244});
    SetInputs({});
    SetOutputState(244, false);
    // The switch is given an answer, so only the case's silenced command goes quiet.
    answers["@Q244,1\r"] = "\r";
    OpenIoTest("I239 X-\r\nQ244 Dosieren\r\n");
    // Silencing comes after opening so the first reads still succeed. Whichever command then stays
    // unanswered, the test ends with error 100 and the window closes.
    answers[c.silenced] = "";
    W()->AutoLedClick(W()->AutoLed[TSignaltestformNeu::LampOfEntry(2)]);
    ASSERT_TRUE(BeatUntil(Ended, 1000));
    EXPECT_EQ(errors, std::vector<int32_t>{100});
    EXPECT_FALSE(W()->isVisible());
  }
}

TEST_F(IoTest, TheEndButtonEndsItAsTheSignalTest) {
  Wire({239}, {});
  OpenIoTest("I239 X-\r\n");
  const size_t from = Mark();
  W()->BitBtn1Click();
  ASSERT_TRUE(BeatUntil(Ended, 200));
  std::vector<std::string> after = SentSince(from);
  // Polls may still interleave, so they are removed. Apart from them, the end button sends only
  // "$D0".
  std::erase(after, "@I239\r");
  EXPECT_EQ(after, std::vector<std::string>{"$D0\r"});
  EXPECT_TRUE(errors.empty());
}

}  // namespace
