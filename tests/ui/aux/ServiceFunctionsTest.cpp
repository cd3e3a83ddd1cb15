// The frame of the special-functions sequencer: entry, end, command lists, the reply
// time-out and the checks after every step, against a controller played by the test.
#include "ui/aux/ServiceFunctions.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <string>
#include <vector>

#include "core/host/EventCodeQueue.h"
#include "tests/ui/aux/ServiceFunctionsFixture.h"

namespace {

using SpecialFunctions = SpecialFunctionsTest;

TEST_F(SpecialFunctions, EachSelectorEntersItsFirstSubstate) {
  // Selector 2 enters 29 unless a program ".IO" file exists and the variant is 0, 3 or 5. In that
  // case it enters 300 and the selector is rewritten to 5, as in {2, true, 3, 300, 5}.
  const std::string ioFile = ExePath + ".IO";
  const struct {
    int32_t selector;
    bool ioFile;
    int32_t variant;
    int32_t first, selectorAfter;
  } cases[] = {
      {1, false, 0, 1, 1},     {3, false, 0, 60, 3},   {4, false, 0, 100, 4},  {20, false, 0, 200, 20},
      {21, false, 0, 257, 21}, {22, false, 0, 270, 22}, {2, false, 0, 29, 2},  {2, false, 3, 29, 2},
      {2, true, 0, 300, 5},    {2, true, 1, 29, 2},    {2, true, 2, 29, 2},    {2, true, 3, 300, 5},
      {2, true, 4, 29, 2},     {2, true, 5, 300, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "selector " << c.selector << " io " << c.ioFile << " variant " << c.variant);
    // Removed each round, so a file written for one case does not carry into the next.
    std::remove(ioFile.c_str());
    if (c.ioFile) qvtest::WriteFile(ioFile, "1\r\n");
    ControllerVariant = c.variant;
    Start(c.selector);
    RunSpecialFunctions();
    EXPECT_EQ(SpecialFunctionState, c.first);
    EXPECT_EQ(SpecialFunctionSelector, c.selectorAfter);
    EXPECT_EQ(CurrentZustand, ZsSpecialFunctions);
  }
  EXPECT_TRUE(protocol.Has("Laser Geschwindigkeitstest"));
}

// Offline stops even valid selectors. Selectors 0, 5, 7 and 99 are unknown as a starting selector,
// although 2 can become 5 after entry. Both cases return to idle with substate 0 and the selector
// unchanged, and no line is sent.
TEST_F(SpecialFunctions, OfflineOrAnUnknownSelectorPopsInTheFirstStep) {
  const struct {
    int32_t selector;
    bool offline;
  } cases[] = {{1, true}, {3, true}, {22, true}, {0, false}, {5, false}, {7, false}, {99, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.selector << " offline " << c.offline);
    ControllerOffline = c.offline;
    Start(c.selector);
    RunSpecialFunctions();
    EXPECT_EQ(CurrentZustand, ZsIdle);
    EXPECT_EQ(SpecialFunctionState, 0);
    EXPECT_EQ(SpecialFunctionSelector, c.selector);
  }
  EXPECT_TRUE(sent.empty());
}

// Substate 17 is the end step. It empties the queue, including a pushed-back code, and resets the
// substate to 0 but keeps the selector.
TEST_F(SpecialFunctions, TheEndDrainsTheEventCodesAndKeepsTheSelector) {
  ClearEventCodes();
  for (int32_t code : {501, 502, 503}) QueueEventCode(code);
  PushBackEventCode(600);
  Start(3);
  SpecialFunctionState = 17;
  RunSpecialFunctions();
  EXPECT_FALSE(HasEventCode());
  EXPECT_EQ(SpecialFunctionState, 0);
  EXPECT_EQ(SpecialFunctionSelector, 3);
  EXPECT_EQ(CurrentZustand, ZsIdle);
}

// Substate 40 sends a line and moves to 41. The next step takes the reply, returns to 40 and
// advances TestSlotIndex. "#C" gets no reply, so 40 more beats send nothing further.
TEST_F(SpecialFunctions, AListSendsTheNextLineOnlyOnceTheLastIsAnswered) {
  answers = {{"#A\r", "\r"}, {"#B\r", "\r"}};  // "#C" stays unanswered
  FillList({"#A\r", "#B\r", "#C\r", "#D\r"});
  SpecialFunctionState = 40;
  // A stale flag from before the list is not the first line's reply.
  ReplyReceived = 1;
  EXPECT_FALSE(ListBeat(40));
  EXPECT_EQ(sent, std::vector<std::string>{"#A\r"});
  EXPECT_EQ(SpecialFunctionState, 41);
  // The reply came in the beat of the send; the wait takes it at the next step.
  EXPECT_FALSE(ListBeat(40));
  EXPECT_EQ(TestSlotIndex, 1);
  EXPECT_EQ(SpecialFunctionState, 40);
  for (int i = 0; i < 40; ++i) ListBeat(40);
  EXPECT_EQ(sent, (std::vector<std::string>{"#A\r", "#B\r", "#C\r"})) << "one line outstanding at a time";
  EXPECT_EQ(TestSlotIndex, 2);
  answers["#C\r"] = answers["#D\r"] = "\r";
  // The reply arrives by hand. The list then ends within ten beats at the empty slot after "#D",
  // with index 4. Tick never moves here, so no wait reaches a time-out.
  PutReplyByte('\r');
  ReceivePump();
  bool done = false;
  for (int i = 0; i < 10 && !done; ++i) done = ListBeat(40);
  EXPECT_TRUE(done);
  EXPECT_EQ(sent.back(), "#D\r");
  EXPECT_EQ(TestSlotIndex, 4);
  EXPECT_TRUE(errors.empty());
}

// In per-beat mode, each of the first three steps sends one line without waiting and returns
// false. The fourth step meets the empty slot and returns true.
TEST_F(SpecialFunctions, AJobStreamListSendsOneLinePerStepWithoutReplies) {
  FillList({"V1,X1\r", "V1,X2\r", "V1,X3\r"});
  SpecialFunctionState = 210;
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(ListBeat(210, true));
  // The channel's own trace: the core takes job-stream lines in its own time.
  std::vector<std::string> lines;
  for (const std::string& t : protocol.Texts())
    if (t.rfind("V1,", 0) == 0) lines.push_back(t);
  EXPECT_EQ(lines, (std::vector<std::string>{"V1,X1", "V1,X2", "V1,X3"}));
  EXPECT_TRUE(ListBeat(210, true));
}

TEST_F(SpecialFunctions, TheWatchdogFiresAfterItsLimitWithoutAChangeOfSubstate) {
  // The limit is exceeded only strictly. With 500, nothing happens at 500 ms and the watchdog
  // fires at 501. A substate change at 400 restarts the count, so it stays quiet to 900 and fires
  // at 901. A limit of 0 or below never fires. Firing shows error 100 and moves to substate 17.
  const struct {
    int32_t limit;
    int32_t changeAt;  // ms after the start when the sub-state changes, -1 never
    int32_t quietUntil, firesAt;  // -1: never fires
  } cases[] = {{500, -1, 500, 501}, {500, 400, 900, 901}, {0, -1, 100000, -1}, {-5, -1, 100000, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "limit " << c.limit << " change " << c.changeAt);
    Start(1);
    errors.clear();
    const int32_t start = Tick = 70000;
    SpecialFunctionState = 7;
    SpecialFunctionWatchdog(c.limit);
    auto at = [&](int32_t ms) {
      Tick = start + ms;
      SpecialFunctionWatchdog(c.limit);
    };
    if (c.changeAt >= 0) {
      at(c.changeAt - 1);
      SpecialFunctionState = 9;
      at(c.changeAt);
    }
    at(c.quietUntil);
    EXPECT_TRUE(errors.empty());
    EXPECT_NE(SpecialFunctionState, 17);
    if (c.firesAt < 0) continue;
    at(c.firesAt);
    EXPECT_EQ(errors, std::vector<int32_t>{100});
    EXPECT_EQ(SpecialFunctionState, 17);
  }
}

// It fires at 80501 after starting at 80000 with limit 500, and each open window is closed as
// Accepted. Unlike the bare time-out above, which goes to 17, here the substate drops to 0 and the
// state stack is idle.
TEST_F(SpecialFunctions, TheWatchdogClosesTheOpenTestWindows) {
  Motortestform = ShownWindow();
  SignaltestformNeu = ShownWindow();
  SigTestRK = ShownWindow();
  SpecialFunctionState = 63;
  Tick = 80000;
  SpecialFunctionWatchdog(500);
  Tick = 80501;
  SpecialFunctionWatchdog(500);
  EXPECT_EQ(errors, std::vector<int32_t>{100});
  for (QDialog* w : {Motortestform, SignaltestformNeu, SigTestRK}) {
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), QDialog::Accepted);
  }
  // The parallel-port test's window ends its function at once.
  EXPECT_EQ(SpecialFunctionState, 0);
  EXPECT_EQ(CurrentZustand, ZsIdle);
}

TEST_F(SpecialFunctions, AQueryWithoutAReplyEndsWithErrorHundredAfterTop) {
  // Nothing answers "@V". After 500 ms in 50 ms steps there is still no error, 10 ms more brings
  // error 100, and one more beat returns to idle.
  answers.clear();
  Start(1);
  Beat();  // the entry
  Beat();  // "@V" goes out
  const int32_t sentAt = Tick;
  while (Tick - sentAt < 500) {
    Tick += 50;
    Beat();
  }
  EXPECT_TRUE(errors.empty());
  Tick += 10;
  Beat();
  EXPECT_EQ(errors, std::vector<int32_t>{100});
  Beat();
  EXPECT_EQ(CurrentZustand, ZsIdle);
  EXPECT_EQ(Steuerung, nullptr) << "the dialog of the query is freed unseen";
}

TEST_F(SpecialFunctions, TheSpecialInputCountsOnlyWhenItRisesDuringTheFunction) {
  // The input is already high at entry and counts for nothing. Only the fall and rise during the
  // function give error 214, move to substate 73 and send "@S".
  MachineLocked = 1;
  Start(3);
  Beat();
  SpecialFunctionState = 62;
  Beat();
  EXPECT_TRUE(errors.empty()) << "already active at the entry";
  MachineLocked = 0;
  Beat();
  MachineLocked = 1;
  Beat();
  EXPECT_EQ(errors, std::vector<int32_t>{214});
  EXPECT_EQ(SpecialFunctionState, 73);
  EXPECT_EQ(Sent(), std::vector<std::string>{"@S\r"});
}

TEST_F(SpecialFunctions, AControllerErrorActsByTheSubstateAndIsAlwaysCleared) {
  // Shown numbers are 200 plus the controller error where the substate handles it. Substates 60 to
  // 73 close the motor window and send "@S". Substates 270 to 286 close the warm-up window, go to
  // 17 and send "$D0" and "$A00". Substates 36 and 45 close the signal window, clear its pending
  // flag and go to 31. Errors 40 and 14 at substate 36 are dropped, as are all errors at 5, 103,
  // 261 and 306.
  const struct {
    int32_t state, error;
    int32_t shown;  // 0: dropped
    int32_t stateAfter;
    std::vector<std::string> lines;
  } cases[] = {
      {62, 5, 205, 73, {"@S\r"}},
      {68, 7, 207, 73, {"@S\r"}},
      {283, 7, 207, 17, {"$D0\r", "$A00\r"}},
      {286, 9, 209, 17, {"$D0\r", "$A00\r"}},
      {36, 9, 209, 31, {}},
      {45, 3, 203, 31, {}},
      {36, 40, 0, 36, {}},
      {36, 14, 0, 36, {}},
      {5, 9, 0, 5, {}},
      {103, 9, 0, 103, {}},
      {261, 9, 0, 261, {}},
      {306, 9, 0, 306, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " error " << c.error);
    Start(1);
    errors.clear();
    sent.clear();
    Motortestform = ShownWindow();
    SpindelWarmlaufForm = ShownWindow();
    SignaltestformNeu = ShownWindow();
    SignalTestWindowPending = 1;
    SpecialFunctionState = c.state;
    ReplyReceived = 0;
    ControllerErrorNo = c.error;
    RunSpecialFunctions();
    AnswerSentLines();
    EXPECT_EQ(ControllerErrorNo, 0);
    EXPECT_EQ(errors, c.shown ? std::vector<int32_t>{c.shown} : std::vector<int32_t>{});
    EXPECT_EQ(SpecialFunctionState, c.stateAfter);
    EXPECT_EQ(Sent(), c.lines);
    QDialog* closed = c.state >= 60 && c.state <= 73    ? Motortestform
                      : c.state >= 270 && c.state <= 286 ? SpindelWarmlaufForm
                      : c.shown                          ? SignaltestformNeu
                                                         : nullptr;
    for (QDialog* w : {Motortestform, SpindelWarmlaufForm, SignaltestformNeu}) EXPECT_EQ(w->isVisible(), w != closed);
    EXPECT_EQ(SignalTestWindowPending, closed == SignaltestformNeu ? 0 : 1);
    // Deletes the windows made in this round before the next case makes its own.
    TearDown();
  }
}

TEST_F(SpecialFunctions, TheSpindleLinesCarryTheColletWhileItDiffersFromItsSetting) {
  const struct {
    uint8_t collet;
    int32_t szdz;
    const char *on, *off;
  } cases[] = {{0, 0, "$A01\r", "$A00\r"}, {1, 1, "$A01\r", "$A00\r"}, {1, 0, "$A41\r", "$A40\r"}, {0, 1, "$A41\r", "$A40\r"}};
  for (const auto& c : cases) {
    ColletState = c.collet;
    ParamTable[P::SZDZ].value = c.szdz;
    EXPECT_STREQ(SpindleOnLine(), c.on);
    EXPECT_STREQ(SpindleOffLine(), c.off);
  }
}

TEST_F(SpecialFunctions, PendingWindowsShowInTheirOrderOnlyWhileNoErrorWaits) {
  std::vector<QString> shown;
  ModalAnswers answered([&shown](QDialog* d) {
    shown.push_back(d->objectName());
    return 1;
  });
  uint8_t* flags[] = {&SignalTestWindowPending, &MotorTestWindowPending, &WarmupWindowPending};
  QDialog** windows[] = {&SignaltestformNeu, &Motortestform, &SpindelWarmlaufForm};
  const char* names[] = {"signal", "motor", "warmup"};
  for (int i = 0; i < 3; ++i) {
    *windows[i] = new QDialog;
    (*windows[i])->setObjectName(names[i]);
    *flags[i] = 1;
  }
  // While an error is set, nothing shows and the flags stay set. Once it is zero, the windows show
  // in the order signal, motor, warm-up, and each flag and pointer is cleared.
  ControllerErrorNo = 9;
  TestWindowClosed = 0;
  ShowPendingTestWindows();
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(SignalTestWindowPending, 1);
  ControllerErrorNo = 0;
  ShowPendingTestWindows();
  EXPECT_EQ(shown, (std::vector<QString>{"signal", "motor", "warmup"}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(*flags[i], 0);
    EXPECT_EQ(*windows[i], nullptr);
  }
  EXPECT_EQ(TestWindowClosed, 1);
}

TEST_F(SpecialFunctions, HaltingBrakesOnlyWhenAskedTo) {
  // With 0, only the halt mode becomes 1 and nothing is sent. With 1, the brake line "@B" goes
  // out.
  TestHaltMode = 0;
  HaltTestRun(0);
  AnswerSentLines();
  EXPECT_EQ(TestHaltMode, 1);
  EXPECT_TRUE(sent.empty());
  HaltTestRun(1);
  AnswerSentLines();
  EXPECT_EQ(sent, std::vector<std::string>{"@B\r"});
}

}  // namespace
