// The status query's reading of the controller's replies into the status dialog, against a
// controller played by the test, over the in-process channel and over a serial line.
#include "ui/aux/StatusQuery.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/LanguageTexts.h"
#include "app/LogFile.h"
#include "operations/ConnectionFacts.h"
#include "platform/SettingsStore.h"
#include "tests/support/PtyPeer.h"
#include "tests/ui/aux/ServiceFunctionsFixture.h"
#include "ui/aux/OperatingCounters.h"
#include "ui/aux/StatusInformationDialog.h"
#include "ui/aux/SystemPageUnlocked.h"

namespace {

// The controller played by the test answers each line by this table. "@M0" gets a bare CR, and a
// line missing from the table gets no answer.
const std::map<std::string, std::string> kFullAnswers = {
    {"@V\r", "@V1.80/64U 16.12.26\r"}, {"@V4\r", "@V666651876\r"},      {"@M0\r", "\r"},
    {"&C16\r", "&C16,12\r"},          {"&H3\r", "&H3,3725\r"},         {"&H4\r", "&H4,360000\r"},
    {"&C10\r", "&C10,5,7,3\r"},       {"&C39\r", "&C39,1\r"},
};

// Fixture on the in-process channel with controller version 16000 and logging off. Each dialog is
// counted, its label texts and visibility are recorded, and it is then accepted.
class StatusQuery : public SpecialFunctionsTest {
 protected:
  void SetUp() override {
    SpecialFunctionsTest::SetUp();
    ControllerVersion = 16000;
    ControllerKindFlag = 0;
    ParamTable[P::LOG].value = 0;
    answers = kFullAnswers;
    onForm = [this](QDialog* d) {
      ++dialogsShown;
      for (QLabel* l : d->findChildren<QLabel*>()) {
        labels[l->objectName().toStdString()] = l->text().toStdString();
        shownRows[l->objectName().toStdString()] = !l->isHidden();
      }
      d->done(QDialog::Accepted);
    };
  }
  // The query from its push to its pop (bounded).
  void RunQuery() {
    // Runs special function 1 for at most 100 beats while the special functions state holds. It
    // then requires idle and a deleted dialog.
    Start(1);
    for (int i = 0; i < 100 && CurrentZustand == ZsSpecialFunctions; ++i) Beat();
    EXPECT_EQ(CurrentZustand, ZsIdle);
    EXPECT_EQ(Steuerung, nullptr);
  }

  int dialogsShown = 0;
  std::map<std::string, std::string> labels;
  std::map<std::string, bool> shownRows;
};

// The eight lines are sent in a fixed order. &H3 at 3725 s gives "1:02:05" and &H4 at 360000 s
// gives "100:00:00". "&C10,5,7,3" shows "7/3", and "&C39,1" shows "active".
TEST_F(StatusQuery, TheDialogShowsEveryAnswerOfARecentController) {
  RunQuery();
  ASSERT_EQ(dialogsShown, 1);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"@V\r", "@V4\r", "@M0\r", "&C16\r", "&H3\r", "&H4\r", "&C10\r",
                                              "&C39\r"}));
  const std::map<std::string, std::string> expected = {
      {"Label6", "1.80/64U"}, {"Label7", "16.12.26"},  {"Label8", "666651876"}, {"Label1", "1:02:05"},
      {"Label12", "100:00:00"}, {"Label13", "7/3"}, {"Label20", "active"},
      {"Label17", VersionText()}, {"Label18", BuildDateText()}, {"Label22", "n/a"}};
  for (const auto& [name, text] : expected) EXPECT_EQ(labels[name], text) << name;
  EXPECT_TRUE(errors.empty());
}

// Version 11999 asks nothing after &C16. 12001 asks both times but not &C10 or &C39. At 12002, a
// feature value of 8 asks &H4 only and 4 asks &H3 only. An empty &C16 reply at 16000 asks neither
// time, and the spindle time then falls back to counter 902.
TEST_F(StatusQuery, TheFeatureBitsAndTheVersionChooseWhatIsAsked) {
  SetBDZ(902, 4242);
  const struct {
    int32_t version;
    const char* features;
    std::vector<std::string> asked;  // after "&C16"
    const char *machine, *spindle, *underruns, *logic;
  } cases[] = {
      {11999, "&C16,12\r", {}, "n/a", "4242", "n/a", "n/a"},
      {12001, "&C16,12\r", {"&H3\r", "&H4\r"}, "1:02:05", "100:00:00", "n/a", "n/a"},
      {12002, "&C16,8\r", {"&H4\r", "&C10\r", "&C39\r"}, "n/a", "100:00:00", "7/3", "active"},
      {12002, "&C16,4\r", {"&H3\r", "&C10\r", "&C39\r"}, "1:02:05", "4242", "7/3", "active"},
      {16000, "&C16\r", {"&C10\r", "&C39\r"}, "n/a", "4242", "7/3", "active"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.version << " " << c.features);
    ControllerVersion = c.version;
    answers["&C16\r"] = c.features;
    // The recorded lines are cleared each round, so Sent() holds only this query's lines.
    sent.clear();
    labels.clear();
    RunQuery();
    std::vector<std::string> asked = {"@V\r", "@V4\r", "@M0\r", "&C16\r"};
    asked.insert(asked.end(), c.asked.begin(), c.asked.end());
    EXPECT_EQ(Sent(), asked);
    EXPECT_EQ(labels["Label1"], c.machine);
    EXPECT_EQ(labels["Label12"], c.spindle);
    EXPECT_EQ(labels["Label13"], c.underruns);
    EXPECT_EQ(labels["Label20"], c.logic);
  }
}

// A version without a blank goes wholly to Label6. A reply without "V" leaves Label6 empty, and
// "12" leaves Label8 empty. Long fields are cut to 19 characters. Short counter replies read as
// zero. Logic state 2 shows "mode2" and 7 shows nothing. A single value after "&C10," shows as
// "0/9".
TEST_F(StatusQuery, RepliesAreReadWithinTheirLineAndBounds) {
  const struct {
    const char* name;
    std::map<std::string, std::string> replies;
    std::map<std::string, std::string> shown;
  } cases[] = {
      {"no blank in the version", {{"@V\r", "@V4.18\r"}}, {{"Label6", "4.18"}, {"Label7", ""}}},
      {"neither V nor blank", {{"@V\r", "xyz\r"}, {"@V4\r", "12\r"}}, {{"Label6", ""}, {"Label8", ""}}},
      {"long fields", {{"@V\r", "@V12345678901234567890123 ABCDEFGHIJKLMNOPQRSTUVW\r"}},
       {{"Label6", "1234567890123456789"}, {"Label7", "ABCDEFGHIJKLMNOPQRS"}}},
      {"short counter replies", {{"&H3\r", "&H\r"}, {"&C10\r", "&C10\r"}, {"&C39\r", "&C\r"}},
       {{"Label1", "0:00:00"}, {"Label13", "0/0"}, {"Label20", "inactive"}}},
      {"logic states", {{"&C39\r", "&C39,2\r"}}, {{"Label20", "mode2"}}},
      {"unknown logic state", {{"&C39\r", "&C39,7\r"}}, {{"Label20", ""}}},
      {"one comma", {{"&C10\r", "&C10,9\r"}}, {{"Label13", "0/9"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    answers = kFullAnswers;
    for (const auto& [line, reply] : c.replies) answers[line] = reply;
    labels.clear();
    RunQuery();
    // dialogsShown is not reset between cases, so after case n (counting from 0) it must be n + 1.
    // This proves that each query showed exactly one dialog.
    ASSERT_EQ(dialogsShown, static_cast<int>(&c - cases) + 1);
    for (const auto& [name, text] : c.shown) EXPECT_EQ(labels[name], text) << name;
  }
}

TEST_F(StatusQuery, ControllersOfTheLinkKindsShowTheirFirmwareNumber) {
  // 4018040001 does not fit in a signed 32-bit value, so the label shows whether it is printed as
  // unsigned.
  ControllerFirmwareVersion = 4018040001u;  // beyond the signed range
  const struct {
    int32_t variant, flag;
    bool number;
  } cases[] = {{4, 0, true}, {5, 0, true}, {3, 1, true}, {3, 0, false}, {0, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.variant << "/" << c.flag);
    ControllerVariant = c.variant;
    ControllerKindFlag = c.flag;
    labels.clear();
    RunQuery();
    EXPECT_EQ(labels["Label6"], c.number ? "4018040001" : "1.80/64U");
    EXPECT_EQ(labels["Label7"], c.number ? "---" : "16.12.26");
    // The in-process core is asked for its number as the controller of variant 0 is.
    EXPECT_EQ(labels["Label8"], "666651876");
  }
}

// With logging on, 5000 bytes is shown as "4 kB" (5000 / 1024 is 4.88, and the fraction is
// dropped). With logging off, "n/a" is shown whatever the file holds.
TEST_F(StatusQuery, TheLogLineShowsTheSizeInKilobytesOrNotAvailable) {
  LogFileName = qvtest::ScratchDir() + "QUORVEX.LOG";
  qvtest::WriteFile(LogFileName, std::string(5000, 'x'));
  const struct {
    int32_t logOn;
    const char* shown;
  } cases[] = {{1, "4 kB"}, {0, "n/a"}};
  for (const auto& c : cases) {
    ParamTable[P::LOG].value = c.logOn;
    RunQuery();
    EXPECT_EQ(labels["Label22"], c.shown);
  }
}

// Label10 and Label13 are shown only when the system page is unlocked. The listed labels are
// reported hidden in both rounds. The flag is a global, so it is reset at the end.
TEST_F(StatusQuery, TheUnderrunRowFollowsTheUnlockedSystemPage) {
  for (uint8_t unlocked : {0, 1}) {
    SystemPageUnlocked = unlocked;
    RunQuery();
    EXPECT_EQ(shownRows["Label10"], unlocked == 1);
    EXPECT_EQ(shownRows["Label13"], unlocked == 1);
    for (const char* hidden : {"Label1", "Label2", "Label9", "Label12", "Label19", "Label20"})
      EXPECT_FALSE(shownRows[hidden]) << hidden;
  }
  SystemPageUnlocked = 0;
}

// The controller of the other kind on its serial line, played by the test.
class StatusQueryOverASerialLine : public StatusQuery {
 protected:
  // The peer's device is registered as COM1, the in-process core is switched off, and port 0 is
  // opened at 115200. Variant 3 makes the query use this kind's lines.
  void SetUp() override {
    StatusQuery::SetUp();
    ASSERT_FALSE(peer.DevicePath().empty());
    ASSERT_TRUE(store::WriteString("Software\\Talvio\\Quorvex\\SerialPorts", "COM1", peer.DevicePath()));
    TQuorvex::ControllerChannel.Close();
    UseInternalCore = 0;
    ASSERT_EQ(TQuorvex::ControllerChannel.Open(0, 115200), 1);
    ControllerVariant = 3;
  }
  void TearDown() override {
    TQuorvex::ControllerChannel.Close();
    StatusQuery::TearDown();
  }
  // A heartbeat of 10 ms; the peer answers what the table gives.
  void SerialBeat() {
    Tick += 10;
    RunSpecialFunctions();
    heard += peer.ReadAvailable();
    // Splits what the peer has heard at each CR, records every complete line, and writes back the
    // table's reply. A partial line stays in heard until its CR arrives.
    for (size_t cr; (cr = heard.find('\r')) != std::string::npos; heard.erase(0, cr + 1)) {
      const std::string line = heard.substr(0, cr + 1);
      sent.push_back(line);
      const auto a = answers.find(line);
      if (a != answers.end()) peer.Write(a->second);
    }
    // The pseudo-terminal hands the answer over in its own time.
    for (int i = 0; i < 20 && !TQuorvex::ControllerChannel.BytesAvailable() && !answers.empty(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ReceivePump();
  }

  PtyPeer peer;
  std::string heard;
};

// Variant 3 asks "@V3" where the link kinds ask "@V4". From "@V1234567890" the number starts at
// the third character and is limited to seven digits, giving "1234567".
TEST_F(StatusQueryOverASerialLine, TheControllerNumberIsTakenFromTheThirdCharacterOn) {
  answers = kFullAnswers;
  answers.erase("@V4\r");
  answers["@V3\r"] = "@V1234567890\r";
  Start(1);
  for (int i = 0; i < 200 && CurrentZustand == ZsSpecialFunctions; ++i) SerialBeat();
  ASSERT_EQ(dialogsShown, 1);
  EXPECT_EQ(Sent()[1], "@V3\r");
  EXPECT_EQ(labels["Label8"], "1234567");
}

TEST_F(StatusQueryOverASerialLine, AControllerThatStopsAnsweringEndsTheQueryUnseen) {
  answers.clear();
  Start(1);
  const int32_t start = Tick;
  int32_t firedAfter = -1;
  for (int i = 0; i < 200 && CurrentZustand == ZsSpecialFunctions; ++i) {
    SerialBeat();
    if (!errors.empty() && firedAfter < 0) firedAfter = Tick - start;
  }
  EXPECT_EQ(Sent(), std::vector<std::string>{"@V\r"});
  EXPECT_EQ(errors, std::vector<int32_t>{100});
  // Sent in the second beat; TOP later without a reply the next beat ends it.
  EXPECT_EQ(firedAfter, 20 + 500 + 10);
  EXPECT_EQ(dialogsShown, 0);
  EXPECT_EQ(CurrentZustand, ZsIdle);
  EXPECT_EQ(Steuerung, nullptr);
}

}  // namespace
