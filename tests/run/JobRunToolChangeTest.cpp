/*
 * Tests the tool change inside a job run against the played controller. The cases cover manual
 * changes with and without a park position, confirmation through the ErrorQuit registry value,
 * overrides that arrive during a change, and an automatic changer with pockets. The fixture shows
 * pending move boxes and records each FahrMeldung text, so a test can count how often the box came
 * up. TwoTools builds a job that switches from tool 1 to tool 3. The tests set WW to 1 for a
 * manual change, 2 for one at the park position, and 4 for the changer.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <string>
#include <vector>

#include "app/MotionMessageBox.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "run/JobRunView.h"
#include "run/RunControl.h"
#include "settings/ParamTextStores.h"
#include "settings/RegistryValues.h"
#include "tests/run/JobRunPlayed.h"

namespace {

class RunToolChange : public JobRunPlayed {
 protected:
  void SetUp() override {
    JobRunPlayed::SetUp();
    showBoxes = [] { ShowPendingMoveMessage(); };
    // Records both labels as "first|second" whenever the box shown is FahrMeldung.
    onBox = [this](QDialog* d) {
      if (d == FahrMeldung) boxTexts.push_back(FahrMeldung->Label1->text().toStdString() + "|" +
                                               FahrMeldung->Label2->text().toStdString());
    };
  }
  // Tool 1 cuts, then tool 3.
  void TwoTools() {
    // Marks tools 1 and 3 as used; each tool gets a rapid move and then one work move.
    for (int n = 0; n < 32; ++n) JobToolsUsed[n] = n == 1 || n == 3;
    Move(1000, 1000, 1, 1);
    Move(2000, 1000, 0, 1);
    Move(3000, 3000, 1, 3);
    Move(4000, 3000, 0, 3);
  }
  bool RunUntilState(int32_t s, int beats = 3000) {
    return RunUntil([s] { return plzustand == s; }, beats);
  }
  std::vector<std::string> boxTexts;
};

TEST_F(RunToolChange, AtTheParkPositionTheMachineGoesThereAndBack) {
  ParamTable[P::WW].value = 2;
  ParamTable[P::PX].value = 9000, ParamTable[P::PY].value = 100, ParamTable[P::PZ].value = -100;
  TwoTools();
  Start();
  ASSERT_TRUE(RunWhile(ZsJobRun));
  // Z first lifts to 0, then the machine goes to PX, PY, and only there does Z lower to PZ (-100).
  const int change = IndexOf("V3,Z0\r");
  ASSERT_NE(change, -1);
  const int park = IndexOf("V1,X9000,Y100\r", change);
  ASSERT_NE(park, -1);
  EXPECT_EQ(IndexOf("V3,Z-100\r", change), park + 1);
}

TEST_F(RunToolChange, ErrorQuitConfirmsTheBoxOnceAndIsReset) {
  ParamTable[P::WW].value = 1;
  // With no click handler the box stays open, so the run waits in 403 until the registry value
  // confirms it.
  showBoxes = nullptr;  // nobody clicks: another program answers
  TwoTools();
  Start();
  ASSERT_TRUE(RunUntilState(403));
  for (int i = 0; i < 10; ++i) Beat();
  EXPECT_EQ(plzustand, 403);
  SetRegInt(RegValueId::ErrorQuit, 1);
  ASSERT_TRUE(RunWhile(ZsJobRun));
  // The run clears ErrorQuit after acting on it, so one confirmation covers one change.
  EXPECT_EQ(RegInt(RegValueId::ErrorQuit), 0);
  EXPECT_TRUE(protocol.Has("ErrorQuit confirms the tool change"));
  EXPECT_TRUE(protocol.Has("Change tool end"));
}

TEST_F(RunToolChange, AfterTheManualChangeZGoesUpAndTheMachineReturnsFromThePark) {
  ParamTable[P::WW].value = 2;
  ParamTable[P::PX].value = 9000, ParamTable[P::PY].value = 100, ParamTable[P::PZ].value = -100;
  TwoTools();
  Start();
  ASSERT_TRUE(RunUntilState(403));
  // From here on, only lines sent after the change wait are counted.
  sent.clear();
  ASSERT_TRUE(RunWhile(ZsJobRun));
  EXPECT_EQ(boxTexts.size(), 1u);
  const auto l = Lines();
  const int up = IndexOf("V3,Z0\r");
  ASSERT_NE(up, -1);
  EXPECT_LT(IndexOf("@M2\r"), up);
  // Back from the park to where tool 1 stopped, then on to tool 3's first move.
  EXPECT_EQ(IndexOf("V1,X2000,Y1000\r", up), up + 1);
  EXPECT_NE(IndexOf("V2,X3000,Y3000\r", up), -1);
  EXPECT_TRUE(protocol.Has("New tool 3"));
  EXPECT_TRUE(protocol.Has("Change tool end"));
}

TEST_F(RunToolChange, AnOverrideWhileTheManualChangeWaitsReturnsIntoTheWait) {
  ParamTable[P::WW].value = 1;
  TwoTools();
  // Each @X query answers "moving" (05) while this count lasts, which keeps the change in its
  // wait.
  moving = 1000;  // the controller reports moving until the test stops it
  Start();
  ASSERT_TRUE(RunUntilState(401));
  JobOverrideRequest = 1;
  ASSERT_TRUE(RunUntilState(700, 50));
  // The override keeps 5 as its return point, and the run comes back to one of the change's wait
  // states: 401, 406 or 407.
  EXPECT_EQ(OverrideReturn, 5);
  ASSERT_TRUE(RunUntil([] { return plzustand == 401 || plzustand == 406 || plzustand == 407; }, 100));
  EXPECT_TRUE(WasSent("@O105\r"));
  moving = 0;
  ASSERT_TRUE(RunWhile(ZsJobRun));
  // The box came up only once, so passing through the override did not show it again.
  EXPECT_EQ(boxTexts.size(), 1u);
  EXPECT_TRUE(protocol.Has("Change tool end"));
}

class Changer : public RunToolChange {
 protected:
  void SetUp() override {
    RunToolChange::SetUp();
    ParamTable[P::WW].value = 4;
    ToolChangerOn = 1;
    for (int n = 1; n <= 3; ++n) {
      // Pocket n lies at X 50000 + 1000·n, Y 2000, Z -3000, which puts tool 1 at 51000 and tool 3
      // at 53000.
      ParamTable[P::WWX1 + n - 1].value = 50000 + 1000 * n;
      ParamTable[P::WWY1 + n - 1].value = 2000;
      ParamTable[P::WWZ1 + n - 1].value = -3000;
      PocketInputAssigned[n] = 1;
    }
    // The pockets: the put-away tool's is free (0), the new tool's holds its tool (1).
    pocket = [](int input) { return input == 201 ? 0 : 1; };
    answers.clear();
    const auto base = replyFor;
    replyFor = [this, base](const std::string& l) -> std::string {
      // Answers a six-character pocket query "@I2xx" with its input and the pocket state, so
      // "@I201" gets "@I201,0"; other lines go to the fixture's reply.
      if (l.rfind("@I2", 0) == 0 && l.size() == 6) return "@I" + l.substr(2, 3) + "," + std::to_string(pocket(std::stoi(l.substr(2, 3)))) + "\r";
      return base(l);
    };
  }
  void TearDown() override {
    // Puts back the globals set in SetUp for the tests that follow.
    ToolChangerOn = 0;
    for (int n = 1; n <= 3; ++n) PocketInputAssigned[n] = 0;
    RunToolChange::TearDown();
  }
  std::function<int(int)> pocket;
};

TEST_F(Changer, PutsTheOldToolAwayAndFetchesTheNewOne) {
  TwoTools();
  Start();
  ASSERT_TRUE(RunWhile(ZsJobRun));
  EXPECT_TRUE(errors.empty());
  const int away = IndexOf("V3,Z0\r");
  ASSERT_NE(away, -1);
  // After Z lifts, the machine visits tool 1's pocket and then tool 3's.
  EXPECT_NE(IndexOf("V1,X51000,Y2000\r", away), -1);
  EXPECT_NE(IndexOf("V1,X53000,Y2000\r", away), -1);
  EXPECT_TRUE(protocol.Has("New tool 3"));
}

TEST_F(Changer, WithoutAToolInTheMachineThePutAwayIsSkipped) {
  ActiveTool = 0;
  for (int n = 0; n < 32; ++n) JobToolsUsed[n] = n == 3;
  Move(3000, 3000, 1, 3);
  Move(4000, 3000, 0, 3);
  Start();
  ASSERT_TRUE(RunWhile(ZsJobRun));
  EXPECT_TRUE(errors.empty());
  EXPECT_FALSE(WasSent("V1,X51000,Y2000\r"));
  // A fetch line with either profile counts.
  EXPECT_TRUE(WasSent("V1,X53000,Y2000\r") || WasSent("V2,X53000,Y2000\r"));
}

TEST_F(Changer, AFullPocketForTheOldToolIsError101AndAnEmptyOneForTheNewIs102) {
  for (auto [input, error] : {std::pair{201, 101}, std::pair{203, 102}}) {
    // For input 201, the old tool's pocket reports full (1). For 203, the new tool's pocket
    // reports empty (0). Each other input answers as it does in SetUp.
    pocket = [input](int i) { return i == input ? (input == 201 ? 1 : 0) : (i == 201 ? 0 : 1); };
    errors.clear();
    TwoTools();
    // Each pass starts with tool 1 both in the machine and in the job, whatever the pass before
    // left.
    ActiveTool = JobTool = 1;
    Start();
    ASSERT_TRUE(RunWhile(ZsJobRun));
    EXPECT_EQ(errors, std::vector<int32_t>{error});
    // Frees the list so the next pass builds its job from empty.
    FreeAllJobLists();
  }
}

TEST_F(Changer, AnOverrideWhileMovingToTheNewToolReturnsToItsWaitAndThePocketIsChecked) {
  // Both pockets report empty, so the check of the new tool's pocket must end with error 102.
  pocket = [](int i) { return i == 203 ? 0 : i == 201 ? 0 : 1; };
  TwoTools();
  Start();
  // State 659 is the move to the new tool's pocket; an override there keeps 12 as its return
  // point.
  ASSERT_TRUE(RunUntilState(659));
  JobOverrideRequest = 1;
  ASSERT_TRUE(RunUntilState(701, 50));
  EXPECT_EQ(OverrideReturn, 12);
  ASSERT_TRUE(RunWhile(ZsJobRun));
  EXPECT_TRUE(WasSent("@O105\r"));
  // The pocket check still runs after the return, and 102 is the only error.
  EXPECT_EQ(errors, std::vector<int32_t>{102});
}

}  // namespace
