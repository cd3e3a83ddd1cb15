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
#include <QLabel>

namespace {

class ConnectionCheck : public PlayedController {};

TEST_F(ConnectionCheck, AnAnsweringControllerBringsTheProgramOnlineAndRunsTheStartUpChain) {
  otherwise = "\r";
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
      if (CurrentZustand != notice) break;
      ZustandOp(POP, 0);
    }
    Run();
    EXPECT_EQ(CurrentZustand, ZsIdle);
    EXPECT_EQ(StartupCheckDone, 1);
    EXPECT_EQ(CommandOp, 0);
    EXPECT_EQ(czustand, 0);
  }
}

TEST_F(ConnectionCheck, ASilentControllerLeavesTheProgramOfflineAfterHalfASecond) {
  answers.clear();
  StartConnectionCheck();
  Run();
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
  COMMANDSENDEN();
  COMMANDSENDEN();
  ASSERT_NE(FahrMeldung, nullptr);
  EXPECT_EQ(FahrMeldung->Label1->text(), "Checking the controller");
  EXPECT_EQ(SequencerMessagePending, 1);
  EXPECT_EQ(WelcomeShown, 0);
  delete FahrMeldung;
  FahrMeldung = nullptr;
}

}  // namespace
