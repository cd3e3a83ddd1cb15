/*
 * Runs the parameter-store operations against a played controller that acknowledges every line.
 * Operation 20 writes the store, 21 reads it, 25 writes changed entries and 26 resets. Each test
 * checks the lines sent, the dirty marks, ParamsInController and the state the operation returns
 * to. Secret entries must appear in the protocol only as "****", and the reset is driven through
 * scripted question boxes.
 */
#include "operations/ParamTransfers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ProgramGlobals.h"
#include "operations/ConnectionFacts.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/operations/PlayedController.h"
#include "app/QuestionBox.h"
#include "tests/support/StateStackReset.h"

namespace {

using Lines = std::vector<std::string>;

// SetUp clears every dirty mark, so only what a test marks is written, and makes every line
// acknowledged unless a test overrides its answer.
class ParamTransfers : public PlayedController {
 protected:
  void SetUp() override {
    PlayedController::SetUp();
    for (int n = 0; n < kParamCount; ++n) ParamTable[n].dirty = 0;
    AcknowledgeEveryLine();
  }
};

TEST_F(ParamTransfers, WritingTheStoreSendsTheDirtyEntriesAndHidesTheirSecrets) {
  ParamTable[4].value = 77;
  ParamTable[4].dirty = 1;
  ParamTable[P::PW1].value = 4711;
  ParamTable[P::PW1].dirty = 1;
  RunOperation(20);
  // Each dirty entry is sent as "#V<index+1>,<value>" between "&V0" and the closing "#C488,2" and
  // "#W". Index 4 goes out as "#V5".
  EXPECT_EQ(sent, (Lines{"@M0\r", "&V0\r", "#V5,77\r", "#V1062,4711\r", "#C488,2\r", "#W\r"}));
  EXPECT_EQ(ParamsInController, 1);
  EXPECT_EQ(ParamTable[4].dirty, 0);
  EXPECT_EQ(ParamTable[P::PW1].dirty, 0);
  EXPECT_EQ(CurrentZustand, ZsJobLoaded);
  EXPECT_TRUE(protocol.Has("#V1062,****"));
  // The secret value 4711 is logged masked and appears in no protocol line.
  for (const std::string& line : protocol.Texts()) EXPECT_EQ(line.find("4711"), std::string::npos) << line;
}

// A "*021" reply to "&V0" stops the write right after that line, clears ParamsInController and
// keeps the dirty mark.
TEST_F(ParamTransfers, AControllerWithoutAStoreRefusesTheWriteAndChangesNothing) {
  answers["&V0\r"] = "*021\r";
  ParamTable[4].dirty = 1;
  ParamsInController = 1;
  RunOperation(20);
  EXPECT_EQ(sent, (Lines{"@M0\r", "&V0\r"}));
  EXPECT_EQ(ParamsInController, 0);
  EXPECT_EQ(ParamTable[4].dirty, 1);
  EXPECT_EQ(CurrentZustand, ZsJobLoaded);
}

TEST_F(ParamTransfers, ReadingTheStoreTakesOnlyValuesWithinLimitsOutsideLocalSettings) {
  ControllerVariant = 0;
  ParamTable[P::PCC].value = 1;
  // Entry 4 in range, entry 5 beyond its maximum, one local setting, and the PIN.
  int local = -1;
  // Finds the first interface-group entry whose maximum is above its value. Answering with that
  // maximum would change the entry if local settings were taken, so an unchanged value proves they
  // are skipped.
  for (int n = 0; n < kParamCount && local < 0; ++n)
    if (ParamTable[n].group == ParamGroupInterface && ParamTable[n].maxValue > ParamTable[n].value) local = n;
  ASSERT_GE(local, 0);
  const int32_t localBefore = ParamTable[local].value;
  ParamTable[4].minValue = 0;
  ParamTable[4].maxValue = 1000;
  ParamTable[5].minValue = 0;
  ParamTable[5].maxValue = 10;
  ParamTable[5].value = 3;
  // "&V22,1" reports a parameter set in the store. Entry 5's answer of 11 is beyond its maximum of
  // 10, so it keeps 3, while entry 4 takes 500.
  answers["&V22\r"] = "&V22,1\r";
  answers["&V5\r"] = "&V5,500\r";
  answers["&V6\r"] = "&V6,11\r";
  answers["&V" + std::to_string(local + 1) + "\r"] = "&V" + std::to_string(local + 1) + "," +
                                                     std::to_string(ParamTable[local].maxValue) + "\r";
  answers["&V1061\r"] = "&V1061,2468\r";
  RunOperation(21, 5000);
  EXPECT_EQ(ParamTable[4].value, 500);
  EXPECT_EQ(ParamTable[5].value, 3) << "out of range";
  EXPECT_EQ(ParamTable[local].value, localBefore) << "local settings stay";
  EXPECT_EQ(ParamsInController, 1);
  // The read ends with "#C488,1" directly followed by "#W".
  const auto tail = std::find(sent.begin(), sent.end(), "#C488,1\r");
  ASSERT_NE(tail, sent.end());
  EXPECT_EQ(*(tail + 1), "#W\r");
  const Lines texts = protocol.Texts();
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                          [](const std::string& l) { return l.find("&V1061,****") != std::string::npos; }));
  for (const std::string& line : protocol.Texts()) EXPECT_EQ(line.find("2468"), std::string::npos) << line;
}

// Either "&V22,0" or a "*021" refusal clears ParamsInController, and no entry is read.
TEST_F(ParamTransfers, AStoreWithoutAParameterSetIsLeftAlone) {
  ControllerVariant = 0;
  ParamTable[P::PCC].value = 1;
  for (const char* reply : {"&V22,0\r", "*021\r"}) {
    SCOPED_TRACE(reply);
    sent.clear();
    answers["&V22\r"] = reply;
    ParamsInController = 1;
    RunOperation(21, 400);
    EXPECT_EQ(ParamsInController, 0);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "&V1\r"), 0) << "no parameter is read";
    while (CurrentZustand != ZsJobLoaded) ZustandOp(POP, 0);
  }
}

// Before writing, "@M" asks for the core mode. After "#W", mode 1 is restored, and mode 2 only
// when the machine is homed. With no parameter set in the controller, nothing is sent at all.
TEST_F(ParamTransfers, WritingChangedEntriesKeepsTheCoreMode) {
  struct Case {
    const char* mode;
    uint8_t homed;
    Lines lines;
  };
  const Case cases[] = {
      {"@M01\r", 0, {"@M\r", "@M0\r", "#V5,9\r", "#W\r", "@M1\r"}},
      {"@M02\r", 1, {"@M\r", "@M0\r", "#V5,9\r", "#W\r", "@M2\r"}},
      {"@M02\r", 0, {"@M\r", "@M0\r", "#V5,9\r", "#W\r"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    sent.clear();
    answers["@M\r"] = c.mode;
    MachineHomed = c.homed;
    ParamsInController = 1;
    ParamTable[4].value = 9;
    ParamTable[4].dirty = 1;
    RunOperation(25);
    EXPECT_EQ(sent, c.lines);
    EXPECT_EQ(CurrentZustand, ZsJobLoaded);
  }
  sent.clear();
  ParamsInController = 0;
  RunOperation(25);
  EXPECT_TRUE(sent.empty()) << "without a parameter set in the controller";
}

// Operation 26 asks question 6, and asks question 7 only if question 6 is confirmed. Only when
// both are confirmed does it set SpecialParamsMode to 2 and send "&V22". Any dialog that is not a
// question is accepted.
TEST_F(ParamTransfers, TheResetReadsTheStoreOnlyAfterTwoConfirmations) {
  struct Case {
    const char* name;
    std::vector<bool> yes;  // the answers to questions 6 and 7
    bool reads;
  };
  const Case cases[] = {
      {"both confirmed", {true, true}, true},
      {"the second refused", {true, false}, false},
      {"the first refused", {false}, false},
  };
  ControllerVariant = 0;
  ParamTable[P::PCC].value = 0;
  answers["&V22\r"] = "&V22,0\r";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int32_t> kinds;
    ModalAnswers modal([&](QDialog* d) {
      auto* q = qobject_cast<TFrage*>(d);
      if (!q) {
        d->done(QDialog::Accepted);
        return d->result();
      }
      // A question beyond the scripted answers counts as refused.
      const bool yes = kinds.size() < c.yes.size() && c.yes[kinds.size()];
      kinds.push_back(q->Kind);
      if (yes)
        q->B1FrageClick();
      else
        q->done(QuestionCancel);
      return q->result();
    });
    sent.clear();
    SpecialParamsMode = 0;
    RunOperation(26, 400);
    EXPECT_EQ(kinds, (c.yes.size() == 2 ? std::vector<int32_t>{6, 7} : std::vector<int32_t>{6}));
    EXPECT_EQ(SpecialParamsMode, c.reads ? 2 : 0);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "&V22\r"), c.reads ? 1 : 0);
    qvtest::BackToIdle();
    ZustandOp(PUSH, ZsJobLoaded);
  }
}

}  // namespace
