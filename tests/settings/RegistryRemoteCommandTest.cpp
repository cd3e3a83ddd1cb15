/*
 * Tests the polling of the remote Command and Stat values in the settings store. Each test writes
 * a command, calls PollRegistryCommand once, and checks the acknowledgement written back to both
 * values, the event code queued, any line added to the protocol file and any change of program
 * state. The fixture points the protocol at a scratch file, enables REGCONTROL and creates the
 * program key. The state stack, the parameter table and a modal answerer set up what a command
 * needs, and TearDown removes the answerer so that no later test has its dialogs answered.
 */
#include <algorithm>
#include "settings/RegistryRemoteCommand.h"

#include <gtest/gtest.h>

#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/QuestionBox.h"
#include "core/host/EventCodeQueue.h"
#include "core/host/Protocol.h"
#include "operations/PosMove.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "tests/support/TestEnv.h"
#include "ui/main/Quorvex.h"

namespace {

// -99 marks a value that could not be read, so a missing value fails against any real
// acknowledgement.
int32_t Stored(const char* name) { return store::ReadDword(RegProgramKey, name).value_or(-99); }
void SetCommand(int32_t command, int32_t stat) {
  store::WriteDword(RegProgramKey, "Command", command);
  store::WriteDword(RegProgramKey, "Stat", stat);
}

class RemoteCommand : public testing::Test {
 protected:
  void SetUp() override {
    ProtocolFileName = qvtest::ScratchDir() + "remote.pro";
    SetProtocolBuffer(1);
    ExeDir = qvtest::MakeTempDir("prog");
    ExePath = ExeDir + "QUORVEX";
    ParamTable[P::REGCONTROL].value = 1;
    store::CreateKey(RegProgramKey);
  }
  void TearDown() override { SetModalAnswerer(nullptr); }
  // Keeps only the text after the " :   " separator, searched from position 10 on, and drops state
  // lines containing "Zustand, " and the "Protocol Buffer" lines, so the counts compare only
  // command records.
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const std::string& l : SplitLines(qvtest::ReadFile(ProtocolFileName))) {
      const size_t at = l.find(" :   ", 10);
      if (at != std::string::npos && l.find("Zustand, ") == std::string::npos &&
          l.find("Protocol Buffer") == std::string::npos)
        out.push_back(l.substr(at + 5));
    }
    return out;
  }
};

TEST_F(RemoteCommand, AcknowledgementsByStateAndCommand) {
  struct Case {
    int32_t state, command;
    int32_t ack;        // what both names read afterwards
    int32_t eventCode;  // pushed for the controller's input, 0: none
    bool recorded;
  } const cases[] = {
      {ZsIdle, 5, 2, 550, true},         {ZsIdle, 3, 0, 0, true},       {ZsIdle, 0, 0, 0, false},
      {ZsIdle, 2, 0, 0, true},           {ZsIdle, 77, 0, 0, true},      {ZsIdle, -1, 0, 0, true},
      {ZsJobLoaded, 3, 2, 552, true},    {ZsJobLoaded, 5, 2, 550, true}, {ZsJobLoaded, 1, 1, 0, false},
      {ZsJobLoaded, 2, 1, 0, true},      {ZsJobRun, 4, 2, 553, true},   {ZsJobRun, 9, 9, 0, false},
      {ZsHoming, 4, 2, 553, true},       {ZsMacro, 5, 5, 0, false},     {ZsManual, 4, 4, 0, false},
  };
  // Examples: idle with 5 acknowledges 2, queues 550 and is logged; idle with 0 changes nothing
  // and logs nothing; in JobRun, 9 is left as 9 and not logged; with a job loaded, 1 reads back 1
  // without a log line.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + "/" + std::to_string(c.command));
    while (ZustandDepth > 0) ZustandOp(POP, 0);
    // The stack is emptied for every row and only a non-idle state is pushed, so the idle rows run
    // with an empty stack.
    if (c.state != ZsIdle) ZustandOp(PUSH, c.state);
    ClearEventCodes();
    // Stat is set to -1 so that it is not taken as the command.
    SetCommand(c.command, -1);
    const size_t before = Lines().size();
    PollRegistryCommand();
    EXPECT_EQ(Stored("Command"), c.ack);
    // Stat is checked only when the command was changed or recorded; for untouched rows, such as
    // idle with 0, it is not asserted.
    if (c.ack != c.command || c.recorded) {
      EXPECT_EQ(Stored("Stat"), c.ack);
    }
    EXPECT_EQ(PopEventCode(), c.eventCode);
    const auto lines = Lines();
    // Subtracting the earlier count checks that exactly one record, or none, was added by this
    // poll.
    EXPECT_EQ(lines.size() - before, c.recorded ? 1u : 0u);
    if (c.recorded) {
      EXPECT_EQ(lines.back(), "Registry Command=" + std::to_string(c.command));
    }
  }
}

TEST_F(RemoteCommand, ACommandInStatWinsOverAnAcknowledgementInCommand) {
  ZustandOp(PUSH, ZsJobLoaded);
  // Command holds 1 and Stat holds 3; with a job loaded the poll acts on 3, queuing 552 and
  // acknowledging 2 in both values.
  SetCommand(1, 3);
  PollRegistryCommand();
  EXPECT_EQ(PopEventCode(), 552);
  EXPECT_EQ(Stored("Command"), 2);
  EXPECT_EQ(Stored("Stat"), 2);
}

TEST_F(RemoteCommand, GatedByOemAndRegControlAndTheRegistrySwitch) {
  ParamTable[P::REGCONTROL].value = 0;
  // With REGCONTROL at 0 the command is left unacknowledged and nothing is logged.
  SetCommand(5, 5);
  PollRegistryCommand();
  EXPECT_EQ(Stored("Command"), 5);
  EXPECT_TRUE(Lines().empty());
  // An OEM value of 7 lets the command through even with REGCONTROL still 0, but only once
  // NoRegistry is false.
  ParamTable[P::OEM].value = 7;
  NoRegistry = true;
  PollRegistryCommand();
  EXPECT_EQ(Stored("Command"), 5);
  NoRegistry = false;
  PollRegistryCommand();
  EXPECT_EQ(Stored("Command"), 2);
}

TEST_F(RemoteCommand, QuitClosesTheMainWindowInAnyServedState) {
  TQuorvex classic;
  classic.show();
  ZustandOp(PUSH, ZsJobRun);
  // 99 is served even with a job running: it is acknowledged with 2 and hides the window.
  SetCommand(99, -1);
  PollRegistryCommand();
  EXPECT_EQ(Stored("Command"), 2);
  EXPECT_FALSE(classic.isVisible());
  // The close query's timer lines follow it.
  const auto lines = Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Registry Command=99"), lines.end());
}

// Slot k of the work offsets: the parameters N<k+1>X, N<k+1>Y, N<k+1>Z.
void SetSlot(int k, int32_t x, int32_t y, int32_t z) {
  // Slots are four parameters apart, so slot 3 uses N1X+12, N1Y+12 and N1Z+12.
  ParamTable[P::N1X + 4 * k].value = x;
  ParamTable[P::N1Y + 4 * k].value = y;
  ParamTable[P::N1Z + 4 * k].value = z;
}

TEST_F(RemoteCommand, WorkOffsetWithTheMoveToItsZeroPoint) {
  TQuorvex classic;
  ZustandOp(POP, 0);  // the window's connection check
  ParamTable[P::USEMULTIPLE0].value = 1;
  ParamTable[P::MOVEBCONFIRM].value = 1;
  ActiveWorkOffset = 1;
  SetSlot(3, 1000, 2000, -300);
  int32_t askedKind = 0, ackWhileAsked = -1;
  // Records which question was asked and what Command held at that moment, then answers with the
  // first button.
  SetModalAnswerer([&](QDialog* d) {
    auto* box = static_cast<TFrage*>(d);
    askedKind = box->Kind;
    ackWhileAsked = Stored("Command");
    box->B1FrageClick();
    return box->result();
  });
  // 57 selects slot 3 (57 minus 54): the test expects slot 3 active, NULLC 3, X copied to UX and
  // Y/Z to the active zero, question 25 asked, and then a position move of kind 1.
  SetCommand(57, -1);
  PollRegistryCommand();
  EXPECT_EQ(ActiveWorkOffset, 3);
  EXPECT_EQ(ParamTable[P::NULLC].value, 3);
  EXPECT_EQ(ParamsModified, 1);
  EXPECT_EQ(ParamTable[P::UX].value, 1000);
  EXPECT_EQ(ActiveZeroY, 2000);
  EXPECT_EQ(ActiveZeroZ, -300);
  EXPECT_EQ(askedKind, 25);
  EXPECT_EQ(ackWhileAsked, 0);  // acknowledged before the move's question
  EXPECT_EQ(CurrentZustand, ZsPosMove);
  EXPECT_EQ(PosMoveKind, 1);
}

TEST_F(RemoteCommand, WithAJobLoadedTheOffsetButtonStepsRoundToTheOffset) {
  TQuorvex classic;
  ZustandOp(POP, 0);
  ParamTable[P::USEMULTIPLE0].value = 1;
  JobFileName = "/jobs/part.plt";
  ActiveWorkOffset = 3;  // G57
  ParamTable[P::NULLC].value = 3;
  ZustandOp(REPLACE, ZsJobLoaded);
  // 157 is the G57 command plus 100; parameter 911 is logged stepping 3, 4, 5, 0, 1, 2, 3, a full
  // round that wraps after 5 and ends where it started.
  SetCommand(157, -1);
  PollRegistryCommand();
  std::vector<std::string> steps;
  for (const std::string& l : Lines())
    if (l.rfind("Param 911 ", 0) == 0) steps.push_back(l.substr(l.find_last_of(' ', l.find(" (") - 1) + 1));
  EXPECT_EQ(steps, (std::vector<std::string>{"4 (3)", "5 (4)", "0 (5)", "1 (0)", "2 (1)", "3 (2)"}));
  EXPECT_EQ(ActiveWorkOffset, 3);
  EXPECT_EQ(Stored("Command"), 0);
  EXPECT_EQ(CurrentZustand, ZsJobLoaded);  // no move for 154..159
}

TEST_F(RemoteCommand, WithoutMultipleZeroPointsTheOffsetCommandsOnlyAcknowledge) {
  TQuorvex classic;
  ZustandOp(POP, 0);
  ParamTable[P::USEMULTIPLE0].value = 0;
  ActiveWorkOffset = 0;
  // Without USEMULTIPLE0, 56 is answered with 0 and nothing else happens.
  SetCommand(56, -1);
  PollRegistryCommand();
  EXPECT_EQ(Stored("Command"), 0);
  EXPECT_EQ(ActiveWorkOffset, 0);
  EXPECT_EQ(CurrentZustand, ZsIdle);
}

}  // namespace
