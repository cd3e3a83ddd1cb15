/*
 * Tests the connection check that the command sequencer runs against a played controller, which
 * replies from the answers map and with otherwise for lines that are not listed. The cases cover
 * the online start-up chain, the reads and display set-up it performs, the 500-tick give-up for a
 * silent controller or a missing acknowledgement, an unknown operation, and the greeting box shown
 * when there is no welcome picture.
 */
#include "operations/CommandSequencer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/MotionMessageBox.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "core/engine/InProcessChannel.h"
#include "core/host/ReceivePump.h"
#include "core/host/ReceiveState.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/CoreChannel.h"
#include "tests/operations/PlayedController.h"
#include "operations/WelcomeLogo.h"
#include "operations/ConnectionFacts.h"
#include "ui/aux/OperatingCounters.h"
#include "ui/aux/PosInfo.h"
#include "ui/aux/Stopwatch.h"
#include <QLabel>
#include <algorithm>

namespace {

class ConnectionCheck : public PlayedController {};

TEST_F(ConnectionCheck, AnAnsweringControllerBringsTheProgramOnlineAndRunsTheStartUpChain) {
  otherwise = "\r";
  // This reply is logged as ccversion 16204.
  answers["@V1\r"] = "@V1.62.04\r";
  for (bool noStop : {false, true}) {
    SCOPED_TRACE(noStop);
    ParamTable[P::NOSTOP].value = noStop;
    sent.clear();
    ControllerOffline = 1;
    StartupCheckDone = 0;
    StartConnectionCheck();
    Run(400);
    ASSERT_GE(sent.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 6),
              (std::vector<std::string>{"@M\r", noStop ? "@B\r" : "@S\r", "@M1\r", "@M0\r", "@M0\r", "&ZX\r"}));
    EXPECT_EQ(ControllerOffline, 0);
    EXPECT_TRUE(protocol.Has("Commands : Check"));
    EXPECT_TRUE(protocol.Has("Connection online"));
    EXPECT_TRUE(protocol.Has("ccversion : 16204"));
    // The notices run last pushed first; the check ends after them.
    for (int32_t notice : {ZsNewsNotice, ZsBackup}) {
      EXPECT_EQ(CurrentZustand, notice);
      // Stops at the first mismatch, so no unrelated state is popped.
      if (CurrentZustand != notice) break;
      ZustandOp(POP, 0);
    }
    Run();
    // After the notices the check returns to idle and clears both its operation and its step.
    EXPECT_EQ(CurrentZustand, ZsIdle);
    EXPECT_EQ(StartupCheckDone, 1);
    EXPECT_EQ(CommandOp, 0);
    EXPECT_EQ(czustand, 0);
  }
}

TEST_F(ConnectionCheck, TheCheckLoadsTheCountersAndAsksForTheDisplaysItsParametersName) {
  const struct {
    bool touch, posDisplay, stopwatch;
  } cases[] = {{false, true, true}, {true, true, false}, {false, false, true}, {false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.touch << c.posDisplay << c.stopwatch);
    TouchUiActive = c.touch;
    ParamTable[P::POSANZ].value = c.posDisplay;
    ParamTable[P::STOPUHR].value = c.stopwatch;
    FourthAxisOn = 1;
    ParamTable[P::X4PROG].value = 1;
    StopwatchShowPending = 0;
    CountersLoaded = 0;
    otherwise = "\r";
    StartConnectionCheck();
    Run(400);
    EXPECT_EQ(CountersLoaded, 1);
    const auto lines = protocol.Texts();
    const auto version = std::find(lines.begin(), lines.end(), "ccversion : 0");
    ASSERT_NE(version, lines.end());
    ASSERT_LT(version + 8, lines.end());
    for (int id = 900; id <= 907; ++id) EXPECT_EQ(*(version + 1 + (id - 900)), "BDZ " + std::to_string(id) + " : 0");
    while (CurrentZustand != ZsCommand && ZustandDepth > 0) ZustandOp(POP, 0);
    Run();
    EXPECT_EQ(StartupCheckDone, 1);
    // The position display opens only when POSANZ is set and the touch UI is off.
    EXPECT_EQ(PosInfo != nullptr, c.posDisplay && !c.touch);
    if (PosInfo) EXPECT_EQ(PosInfo->Label13->text(), "V");
    EXPECT_EQ(StopwatchShowPending, c.stopwatch);
    // Closed here so the next case starts with no display.
    ClosePositionDisplay();
  }
  // Put back so later tests do not inherit them.
  TouchUiActive = false;
  FourthAxisOn = 0;
}

TEST_F(ConnectionCheck, ASilentControllerLeavesTheProgramOfflineAfterHalfASecond) {
  answers.clear();
  StartConnectionCheck();
  Run();
  // The check stays at step 7 through 500 ticks and gives up at 501, having sent only @M.
  EXPECT_EQ(czustand, 7);
  Tick += 500;
  Run(1);
  EXPECT_EQ(czustand, 7);
  Tick += 1;
  Run();
  EXPECT_EQ(sent, std::vector<std::string>{"@M\r"});
  EXPECT_EQ(ControllerOffline, 1);
  EXPECT_TRUE(protocol.Has("Connection offline"));
  EXPECT_EQ(CurrentZustand, ZsNewsNotice) << "the start-up chain runs offline too";
}

TEST_F(ConnectionCheck, AMissingAcknowledgementShowsError100AndEndsTheCheck) {
  ErrorBoxesClosed boxes;
  answers.erase("@S\r");
  ParamTable[P::TOP].value = 500;
  StartConnectionCheck();
  Run();
  // The same 500-tick limit as in the silent case, here at step 8 once @S gets no answer.
  EXPECT_EQ(czustand, 8);
  Tick += 500;
  Run(1);
  EXPECT_EQ(boxes.count, 0);
  Tick += 1;
  Run();
  EXPECT_EQ(boxes.count, 1);
  EXPECT_EQ(ControllerOffline, 1) << "error 100 goes offline";
  EXPECT_EQ(LinkTimedOut, 1);
  EXPECT_EQ(CurrentZustand, ZsNewsNotice);
}

TEST_F(ConnectionCheck, AnUnknownOperationEndsAtOnce) {
  // One beat returns to this job state underneath: operation 99 pops itself without sending
  // anything.
  ZustandOp(PUSH, ZsJobLoaded);
  CommandOp = 99;
  ZustandOp(PUSH, ZsCommand);
  Run(1);
  EXPECT_EQ(CurrentZustand, ZsJobLoaded);
  EXPECT_EQ(CommandOp, 0);
  EXPECT_TRUE(sent.empty());
}

}  // namespace

namespace {

TEST_F(ConnectionCheck, WithoutAWelcomePictureTheCheckGreetsWithABox) {
  SetText(6, 17, "Checking the controller");
  StartConnectionCheck();
  // The greeting box is up after these two sends.
  COMMANDSENDEN();
  COMMANDSENDEN();
  ASSERT_NE(FahrMeldung, nullptr);
  EXPECT_EQ(FahrMeldung->Label1->text(), "Checking the controller");
  EXPECT_EQ(SequencerMessagePending, 1);
  EXPECT_EQ(WelcomeShown, 0);
  // The test deletes the box itself and clears the pointer, so the next test starts without one.
  delete FahrMeldung;
  FahrMeldung = nullptr;
}

}  // namespace
