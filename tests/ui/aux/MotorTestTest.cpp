// The motor test's load, moves, halts, restore and ends, worked through its window.
#include "ui/aux/MotorTest.h"

#include <QComboBox>
#include <QRadioButton>
#include <algorithm>

#include "components/Image.h"
#include "components/VarEdit.h"
#include "operations/ConnectionFacts.h"
#include "tests/ui/aux/TestRunFixture.h"
#include "ui/aux/MotorTestDialog.h"

namespace {

// Fixture with known stored test values and a parameter table per axis, so that the lines a load
// or restore sends can be checked number for number.
class MotorTestRun : public TestRunFixture {
 protected:
  void SetUp() override {
    TestRunFixture::SetUp();
    FourthAxisOn = 0;
    MotorTestRamp = 400, MotorTestSpeed = 10000, MotorTestDistance = 30000, MotorTestPause = 300, MotorTestAxis = 0;
    const struct {
      int key;
      int32_t value;
    } params[] = {{P::GMX, 50000}, {P::GSX, 3000}, {P::RMPX, 250}, {P::GMY, 40000}, {P::GSY, 2000},
                  {P::RMPY, 300},  {P::GMZ, 20000}, {P::GSZ, 1000}, {P::RMPZ, 350}};
    // These are the GM, GS and RMP entries for each axis. RestoreOf('X', 50000, 3000, 250) in the
    // tests is exactly the X row, so a restore sends these values back.
    for (const auto& p : params) ParamTable[p.key].value = p.value;
    // RMPX's maximum of 2000 is what the ramp test expects an entry of 2500 to be cut to.
    ParamTable[P::RMPX].maxValue = 2000;
    // The X move is answered with a carriage return alone, so it stays running until FinishMove
    // puts the byte 1. Tests that want moves to follow each other answer with the 1 appended.
    answers["$E99,x30000\r"] = "\r";
  }
  TMotortestform* W() const { return qobject_cast<TMotortestform*>(Motortestform); }
  // The window made and idle.
  void Open() {
    Start(3);
    ASSERT_TRUE(BeatUntilState(61, 10));
    Beat();
    ASSERT_NE(W(), nullptr);
  }
  void Fill(int axis, double speed, int ramp, double distance, int pause) {
    // Axis index 0, 1 and 2 move X, Y and Z alone, and index 3 moves X and Y together, as the
    // moves and restores in the tests show.
    W()->achse->setCurrentIndex(axis);
    W()->ges->SetInitialWert(speed);
    W()->rampe->SetInitialWert(ramp);
    W()->weg->SetInitialWert(distance);
    W()->pause->SetInitialWert(pause);
  }
  void ClickStart() { W()->BitBtnClick(W()->ImageStartEnabled); }
  // Beats until the first move went out; the list before it.
  std::vector<std::string> LoadList() {
    const size_t from = Mark();
    ClickStart();
    // The pop_back relies on the move being the last line sent when state 66 is reached. If 66 is
    // never reached, the list is returned whole and the failure message prints the state and every
    // line.
    const bool moved = BeatUntilState(66, 50);
    std::vector<std::string> lines = SentSince(from);
    EXPECT_TRUE(moved) << "state " << SpecialFunctionState << " after " << testing::PrintToString(lines);
    if (moved && !lines.empty()) lines.pop_back();  // the move
    return lines;
  }
  void FinishMove() { PutReplyByte(1); }
  void CloseWindow() {
    // Deleting the window and clearing the global lets the next Open build a fresh one through
    // Start.
    delete Motortestform;
    Motortestform = nullptr;
  }
  // End while a move runs, and the end reached.
  void EndDuringMove() {
    // The move was answered without the final byte, so FinishMove is needed for the end to go
    // through. The window is then closed so that the next round opens anew.
    W()->BitBtnClick(W()->ImageEnde);
    FinishMove();
    ASSERT_TRUE(BeatUntil([this] { return Ended(); }, 200));
    CloseWindow();
  }
  std::vector<std::string> Moves() const {
    std::vector<std::string> out;
    for (const std::string& l : Sent())
      if (l.rfind("$E99", 0) == 0) out.push_back(l);
    return out;
  }
  bool IdleLook() const {
    // Each look checks several button images at once, so a window that switched only some of them
    // fails.
    return !W()->ImageStart->isHidden() && !W()->ImagePause->isHidden() && !W()->ImageStop->isHidden() &&
           !W()->ImageEnde->isHidden() && W()->ImageStartDisabled->isHidden() && W()->ImageStopRot->isHidden() &&
           W()->ImagePauseEnabled->isHidden() && W()->ImageEndeDisabled->isHidden();
  }
  bool RunningLook() const {
    return !W()->ImageStartDisabled->isHidden() && !W()->ImagePauseEnabled->isHidden() &&
           !W()->ImageStopRot->isHidden() && !W()->ImageEndeDisabled->isHidden() && W()->ImageStart->isHidden() &&
           W()->ImageEnde->isHidden();
  }
  static std::vector<std::string> RestoreOf(char axis, int32_t speed, int32_t start, int32_t ramp) {
    // Five lines in order. For X with SetUp's values they read #MX,50000, #SX,3000 and #RX,250
    // between the two @M lines.
    return {"@M0\r", "#M" + std::string(1, axis) + "," + std::to_string(speed) + "\r",
            "#S" + std::string(1, axis) + "," + std::to_string(start) + "\r",
            "#R" + std::string(1, axis) + "," + std::to_string(ramp) + "\r", "@M1\r"};
  }
};

TEST_F(MotorTestRun, TheRampIsCutToItsMaximumAndSentAtLeastTen) {
  const struct {
    int entered, sent, shownAfter;
  } cases[] = {{2500, 2000, 2000}, {5, 10, 5}, {400, 400, 400}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entered);
    // Each round opens a new window, since EndDuringMove closed the last one.
    Open();
    Fill(0, 10, c.entered, 30, 300);
    const std::vector<std::string> lines = LoadList();
    EXPECT_EQ(lines, (std::vector<std::string>{"@M0\r", "#G99,10000\r", "#MX,10000\r", "#SX,1000\r",
                                               "#RX," + std::to_string(c.sent) + "\r", "@M1\r"}));
    EXPECT_EQ(FieldNumber(W()->rampe), c.shownAfter);
    EXPECT_EQ(MotorTestRamp, c.shownAfter);
    EXPECT_TRUE(RunningLook());
    EndDuringMove();
  }
}

TEST_F(MotorTestRun, ASpeedWithHundredthsRunsInMicrometresAndShowsWholeMillimetresNextTime) {
  Open();
  Fill(0, 12.56, 400, 30, 300);
  const std::vector<std::string> lines = LoadList();
  // An entry of 12.56 is sent and stored as 12560. The next window shows the field as 12, with the
  // fractional part dropped.
  EXPECT_EQ(lines[1], "#G99,12560\r");
  EXPECT_EQ(lines[2], "#MX,12560\r");
  EXPECT_EQ(MotorTestSpeed, 12560);
  EndDuringMove();
  Open();
  EXPECT_EQ(FieldNumber(W()->ges), 12);
  EXPECT_EQ(FieldNumber(W()->weg), 30);
}

TEST_F(MotorTestRun, XAndYTogetherLoadAndRestoreXOnlyAndMoveBothTheSameWay) {
  // Both directions are answered with the final byte, so the moves follow each other without
  // FinishMove.
  for (const char* line : {"$E99,x30000,y30000\r", "$E99,x-30000,y-30000\r"}) answers[line] = "\r\x01";
  Open();
  Fill(3, 10, 400, 30, 20);
  const std::vector<std::string> load = LoadList();
  // The load sends only X values, even though both axes move.
  EXPECT_EQ(load, (std::vector<std::string>{"@M0\r", "#G99,10000\r", "#MX,10000\r", "#SX,1000\r", "#RX,400\r",
                                            "@M1\r"}));
  ASSERT_TRUE(BeatUntil([this] { return Moves().size() >= 3; }, 400));
  EXPECT_EQ(Moves(), (std::vector<std::string>{"$E99,x30000,y30000\r", "$E99,x-30000,y-30000\r",
                                               "$E99,x30000,y30000\r"}));
  // The direction shown is that of the next move.
  EXPECT_TRUE(W()->rbneg->isChecked());
  const size_t from = Mark();
  W()->BitBtnClick(W()->ImagePauseEnabled);
  EXPECT_FALSE(W()->ImagePauseRot->isHidden());
  ASSERT_TRUE(BeatUntilState(61, 400));
  std::vector<std::string> restore = SentSince(from);
  // The @X lines are status queries mixed in with the restore. They are removed so that the check
  // does not depend on how many fall in the span.
  restore.erase(std::remove(restore.begin(), restore.end(), "@X\r"), restore.end());
  EXPECT_EQ(restore, RestoreOf('X', 50000, 3000, 250));
}

TEST_F(MotorTestRun, PauseDuringAMoveLetsItFinishStartsNoOtherAndRestores) {
  Open();
  Fill(1, 8, 400, 30, 300);
  answers["$E99,y30000\r"] = "\r";
  LoadList();
  BeatFor(100);
  W()->BitBtnClick(W()->ImagePauseEnabled);
  BeatFor(100);
  // The move has not been answered yet, so the pause leaves it running in state 66 or 67 instead
  // of breaking it.
  EXPECT_EQ(SpecialFunctionState == 66 || SpecialFunctionState == 67, true) << "the move still runs";
  const size_t from = Mark();
  FinishMove();
  ASSERT_TRUE(BeatUntilState(61, 100));
  Beat();
  std::vector<std::string> after = SentSince(from);
  after.erase(std::remove(after.begin(), after.end(), "@X\r"), after.end());
  EXPECT_EQ(after, RestoreOf('Y', 40000, 2000, 300));
  // Only one move went out: the pause started no further move after the first one finished.
  EXPECT_EQ(Moves().size(), 1u);
  EXPECT_TRUE(IdleLook());
  EXPECT_TRUE(errors.empty());
}

TEST_F(MotorTestRun, PauseDuringThePauseBetweenMovesLetsOneMoreRun) {
  answers["$E99,x30000\r"] = "\r\x01";
  answers["$E99,x-30000\r"] = "\r\x01";
  Open();
  Fill(0, 10, 400, 30, 300);
  LoadList();
  // State 68 is reached after the first move was answered. A pause clicked there still lets the
  // reverse move out, so there are two moves in all.
  ASSERT_TRUE(BeatUntilState(68, 100));
  W()->BitBtnClick(W()->ImagePauseEnabled);
  ASSERT_TRUE(BeatUntilState(61, 400));
  EXPECT_EQ(Moves(), (std::vector<std::string>{"$E99,x30000\r", "$E99,x-30000\r"}));
}

TEST_F(MotorTestRun, StopBreaksTheMoveAtOnce) {
  Open();
  Fill(2, 10, 400, 30, 300);
  answers["$E99,z30000\r"] = "\r";
  LoadList();
  BeatFor(50);
  const size_t from = Mark();
  W()->BitBtnClick(W()->ImageStopRot);
  AnswerSentLines();
  // Unlike pause, stop sends "@B\r" at once while the move is still running.
  EXPECT_EQ(SentSince(from), std::vector<std::string>{"@B\r"});
  FinishMove();
  ASSERT_TRUE(BeatUntilState(61, 100));
  EXPECT_EQ(Moves().size(), 1u);
  // The second-to-last line is RestoreOf's ramp line for Z with RMPZ's 350, which comes right
  // before its closing @M1. So the restore ran after the stop.
  EXPECT_EQ(Sent()[Sent().size() - 2], "#RZ,350\r");
}

TEST_F(MotorTestRun, EndingBreaksTheMoveAndLoadsTheAxisValuesBeforeTheEnd) {
  Open();
  Fill(0, 10, 400, 30, 300);
  LoadList();
  answers["@X\r"] = "@X10\r";  // still moving
  BeatFor(50);
  const size_t from = Mark();
  W()->BitBtnClick(W()->ImageEnde);
  // The window is accepted at once, but the end itself waits: the state stays ZsSpecialFunctions
  // while the status query answers that the axis still moves.
  EXPECT_EQ(W()->result(), QDialog::Accepted);
  BeatFor(100);
  EXPECT_EQ(CurrentZustand, ZsSpecialFunctions) << "waits until the axis stands";
  answers["@X\r"] = "@X00\r";
  ASSERT_TRUE(BeatUntil([this] { return Ended(); }, 200));
  std::vector<std::string> after = SentSince(from);
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after.front(), "@B\r");
  after.erase(std::remove(after.begin(), after.end(), "@X\r"), after.end());
  // The first line, "@B\r", was checked above and is dropped so the rest can be compared with the
  // restore.
  after.erase(after.begin());
  EXPECT_EQ(after, RestoreOf('X', 50000, 3000, 250));
}

TEST_F(MotorTestRun, EndingWhileIdleAfterARestoreSendsNoSecondRestore) {
  Open();
  const size_t from = Mark();
  W()->BitBtnClick(W()->ImageEnde);
  ASSERT_TRUE(BeatUntil([this] { return Ended(); }, 20));
  // Ending from idle sends only "@B\r", and no restore follows.
  EXPECT_EQ(SentSince(from), std::vector<std::string>{"@B\r"});
}

TEST_F(MotorTestRun, ANewWindowAfterAnEarlierTestShowsItsIdleButtons) {
  Open();
  EXPECT_TRUE(IdleLook());
  W()->BitBtnClick(W()->ImageEnde);
  ASSERT_TRUE(BeatUntil([this] { return Ended(); }, 20));
  CloseWindow();
  Open();
  EXPECT_TRUE(IdleLook());
}

TEST_F(MotorTestRun, AnEmptyOrZeroFieldStartsNoMove) {
  Open();
  // An empty, non-numeric or zero speed leaves everything unsent and the window idle. setText
  // bypasses SetInitialWert to put raw text into the field.
  for (const char* speed : {"", "abc", "0"}) {
    SCOPED_TRACE(speed);
    W()->ges->setText(speed);
    const size_t from = Mark();
    ClickStart();
    BeatFor(50);
    EXPECT_TRUE(SentSince(from).empty());
    EXPECT_EQ(SpecialFunctionState, 61);
    EXPECT_TRUE(IdleLook());
  }
}

TEST_F(MotorTestRun, TheFourthAxisIsOfferedOnlyWhenTheMachineHasOne) {
  for (uint8_t fourth : {0, 1}) {
    FourthAxisOn = fourth;
    Open();
    // The axis list has one more entry when FourthAxisOn is set before the window is built.
    EXPECT_EQ(W()->achse->count(), fourth ? 5 : 4);
    W()->BitBtnClick(W()->ImageEnde);
    ASSERT_TRUE(BeatUntil([this] { return Ended(); }, 20));
    CloseWindow();
  }
}

TEST_F(MotorTestRun, FaultsEndTheTest) {
  for (const auto& c : kFaults) {
    SCOPED_TRACE(c.shown);
    // Faults are cleared first so that each fault kind starts without the one before it.
    ClearFaults();
    Open();
    Fill(0, 10, 400, 30, 300);
    LoadList();
    auto* window = W();
    window->show();
    const size_t from = Mark();
    Inject(c.fault, 27);
    const std::vector<std::string> after = AfterFault(from, c.shown, window);
    // A silent controller gets no restore; the next connection check loads every value.
    const bool silent = c.fault == Fault::Silence;
    // A restore is recognised by RMPX's ramp line #RX,250. For every fault other than silence, the
    // first line after the fault is "@S\r".
    EXPECT_EQ(std::find(after.begin(), after.end(), "#RX,250\r") != after.end(), !silent);
    if (!silent) {
      ASSERT_FALSE(after.empty());
      EXPECT_EQ(after.front(), "@S\r");
    }
    CloseWindow();
  }
}

}  // namespace
