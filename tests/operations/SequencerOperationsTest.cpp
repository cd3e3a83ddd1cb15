/*
 * Runs the command sequencer's operations against a controller played from an answer table and
 * checks the exact lines each one sends. RunOperation sets CommandOp, pushes program state 5 over
 * the job-loaded state and steps the sequencer until that state leaves. Each step answers the
 * lines it sent and then runs the receive side. The table-driven test resets the parameters and
 * the answers before every case. It then expects the state below back with czustand at 0. The
 * other tests cover offline runs, the output operation with its PIN gate, the restart, time-outs
 * and the command list's size limit.
 */
#include <QLineEdit>
#include <functional>

#include "app/SpindleOutput.h"
#include "manual/ManualMove.h"
#include "operations/CommandList.h"
#include "run/JobOutputs.h"
#include "run/JobRun.h"
#include "settings/CodeKeypad.h"
#include "settings/ExternalProgramList.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "settings/UserLevels.h"
#include "tests/operations/PlayedController.h"

namespace {

using Lines = std::vector<std::string>;

// Online over the job-loaded state, which every operation must return to. Cases that need more
// than the base answers either add their own lines or, in the table test, replace the table.
class SequencerOperations : public PlayedController {
 protected:
  void SetUp() override {
    PlayedController::SetUp();
    ControllerOffline = 0;
    ZustandOp(PUSH, ZsJobLoaded);
  }
};

// arrange gets the answer table so that a case can add replies as well as set globals; lines is
// the whole expected sequence in order, and an empty list means nothing may be sent.
struct OperationCase {
  const char* name;
  int32_t op;
  std::function<void(std::map<std::string, std::string>&)> arrange;
  Lines lines;
  std::function<void()> check;
};

// v starts at -1, so a read that leaves it untouched shows up as -1 rather than as a plausible
// zero.
int32_t RegLong(RegValueId id) {
  int32_t v = -1;
  RegReadValue(id, nullptr, &v, nullptr, 0);
  return v;
}

// The homing cases show where the #P values come from. With POSSPEICH 0 they are UX..X4U (10, -20,
// 30, 4). With POSSPEICH 1 they are MachinePosition's 111 and 222, not the registry zeros written
// in arrange. In op 15, an @X10 answer keeps the sequencer polling; after eleven polls it gives up
// without sending #C477 or restoring the mode.
TEST_F(SequencerOperations, EachOperationSendsItsLinesAndEndsBackInTheStateBelow) {
  const OperationCase cases[] = {
      {"homing reset from the zero point", 1,
       [](auto&) {
         ParamTable[P::POSSPEICH].value = 0;
         ParamTable[P::UX].value = 10;
         ParamTable[P::UY].value = -20;
         ParamTable[P::UZ].value = 30;
         ParamTable[P::X4U].value = 4;
       },
       {"@D01\r", "@M1\r", "$C\r", "@M0\r", "#PX,10\r", "#PY,-20\r", "#PZ,30\r", "#PU,4\r", "@M1\r"},
       [] {
         EXPECT_EQ(MachineHomed, 1);
         EXPECT_EQ(RehomingPossible, 0);
         EXPECT_EQ(DisplayedPosition[1], -20);
       }},
      {"homing reset from the stored positions", 1,
       [](auto&) {
         ParamTable[P::POSSPEICH].value = 1;
         ParamTable[P::UX].value = 7;
         ParamTable[P::UY].value = 8;
         MachinePosition[0] = 111;
         MachinePosition[1] = 222;
         RegWriteValue(RegValueId::LastXPos, 0, 0, nullptr);
         RegWriteValue(RegValueId::LastYPos, 0, 0, nullptr);
       },
       {"@D01\r", "@M1\r", "$C\r", "@M0\r", "#PX,111\r", "#PY,222\r", "#PZ,0\r", "#PU,0\r", "@M1\r"},
       [] { EXPECT_EQ(RehomingPossible, 1); }},
      {"all four positions", 13,
       [](auto& a) {
         a["@PX\r"] = "@PX100\r";
         a["@PY\r"] = "@PY200\r";
         a["@PZ\r"] = "@PZ-300\r";
         a["@PU\r"] = "@PU400\r";
         a["@X\r"] = "@X00\r";
       },
       {"@PX\r", "@PY\r", "@PZ\r", "@PU\r", "@X\r"},
       [] {
         EXPECT_EQ(RegLong(RegValueId::LastXPos), 100);
         EXPECT_EQ(RegLong(RegValueId::LastZPos), -300);
         EXPECT_EQ(RegLong(RegValueId::LastUPos), 400);
         EXPECT_EQ(AllAxesQuery, 0);
       }},
      {"one position", 11,
       [](auto& a) {
         a["@PY\r"] = "@PY250\r";
         a["@X\r"] = "@X00\r";
       },
       {"@PY\r", "@X\r"}, [] { EXPECT_EQ(RegLong(RegValueId::LastYPos), 250); }},
      {"zero point with the saved mode restored", 15,
       [](auto& a) {
         a["@M\r"] = "@M01\r";
         a["@X\r"] = "@X00\r";
         ParamTable[P::UX].value = 1000000;
         ParamTable[P::UY].value = -2000000;
         ParamTable[P::UZ].value = 3000000;
         ParamTable[P::X4U].value = -4000000;
         a["#C477,1000000,-2000000,3000000,-4000000\r"] = "\r";
       },
       {"@M\r", "@X\r", "@M0\r", "#C477,1000000,-2000000,3000000,-4000000\r", "@M1\r"}, [] {}},
      {"zero point while the axes keep moving", 15,
       [](auto& a) {
         a["@M\r"] = "@M01\r";
         a["@X\r"] = "@X10\r";
       },
       {"@M\r", "@X\r", "@X\r", "@X\r", "@X\r", "@X\r", "@X\r", "@X\r", "@X\r", "@X\r", "@X\r", "@X\r"}, [] {}},
      {"zero point in job mode, not homed", 15,
       [](auto& a) {
         a["@M\r"] = "@M02\r";
         a["@X\r"] = "@X00\r";
         a["#C477,0,0,0,0\r"] = "\r";
       },
       {"@M\r", "@X\r", "@M0\r", "#C477,0,0,0,0\r"}, [] {}},
      {"collet closes", 30,
       [](auto& a) {
         ColletState = 0;
         a["@Q248,1\r"] = "\r";
       },
       {"@Q248,1\r"},
       [] {
         EXPECT_EQ(ColletState, 1);
         EXPECT_EQ(JobOutputByte & 0x40, 0x40);
       }},
      {"collet closes, output inverted", 30,
       [](auto& a) {
         ColletState = 0;
         ParamTable[P::SZDZ].value = 1;
         a["@Q248,0\r"] = "\r";
       },
       {"@Q248,0\r"}, [] { EXPECT_EQ(ColletState, 1); }},
      {"collet opens and the tool goes", 30,
       [](auto& a) {
         ColletState = 1;
         JobOutputByte = 0x40;
         ActiveTool = 3;
         ParamTable[P::WLDONE].value = 1;
         a["@Q248,0\r"] = "\r";
       },
       {"@Q248,0\r"},
       [] {
         EXPECT_EQ(ColletState, 0);
         EXPECT_EQ(JobOutputByte, 0);
         EXPECT_EQ(ActiveTool, 0);
         EXPECT_EQ(ParamTable[P::WLDONE].value, 0);
       }},
      {"collet opens, output inverted", 30,
       [](auto& a) {
         ColletState = 1;
         ParamTable[P::SZDZ].value = 1;
         a["@Q248,1\r"] = "\r";
       },
       {"@Q248,1\r"}, [] { EXPECT_EQ(ColletState, 0); }},
      {"one active input", 31,
       [](auto& a) {
         InputReadValue = 219;
         a["@I219\r"] = "@I219,1\r";
       },
       {"@I219\r"}, [] { EXPECT_EQ(InputReadValue, 1); }},
      {"one inactive input", 31,
       [](auto& a) {
         InputReadValue = 5;
         a["@I5\r"] = "@I5,0\r";
       },
       {"@I5\r"}, [] { EXPECT_EQ(InputReadValue, 0); }},
      {"program number from the inputs, input 200 the high bit", 32,
       [](auto& a) {
         ParamTable[P::EXTPROG].value = 1;
         for (int i = 193; i <= 200; ++i) a["@I" + std::to_string(i) + "\r"] = "@I" + std::to_string(i) + ",0\r";
         a["@I200\r"] = "@I200,1\r";
         ExternalProgramList[128] = "/jobs/part128.plt";
       },
       {"@I200\r", "@I199\r", "@I198\r", "@I197\r", "@I196\r", "@I195\r", "@I194\r", "@I193\r"},
       [] {
         std::string file;
         RegReadValue(RegValueId::NewFile, nullptr, nullptr, &file);
         EXPECT_EQ(file, "/jobs/part128.plt");
       }},
      {"program selection switched off", 32, [](auto&) { ParamTable[P::EXTPROG].value = 0; }, {}, [] {}},
  };
  // Each case starts from the reset parameter table and a base answer table that covers the mode
  // lines, @D01, $C and every #P line both homing cases send. Answers left by an earlier case
  // therefore cannot satisfy a later one.
  for (const OperationCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetParamTable();
    sent.clear();
    answers = {{"@M1\r", "\r"}, {"@M0\r", "\r"}};
    for (const char* l : {"@D01\r", "$C\r"}) answers[l] = "\r";
    for (const char* p : {"#PX,", "#PY,", "#PZ,", "#PU,"})
      for (const char* v : {"10\r", "-20\r", "30\r", "4\r", "111\r", "222\r", "0\r"}) answers[std::string(p) + v] = "\r";
    c.arrange(answers);
    RunOperation(c.op);
    EXPECT_EQ(sent, c.lines);
    EXPECT_EQ(CurrentZustand, ZsJobLoaded);
    // czustand back at 0 shows the operation left no sub-step half done.
    EXPECT_EQ(czustand, 0);
    c.check();
  }
}

// Op 1 still sets MachineHomed offline, although it sends no line.
TEST_F(SequencerOperations, OfflineTheHomingResetAndTheOutputsSendNothing) {
  for (int32_t op : {1, 5}) {
    SCOPED_TRACE(op);
    ControllerOffline = 1;
    MachineHomed = 0;
    RunOperation(op);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(CurrentZustand, ZsJobLoaded);
    if (op == 1) EXPECT_EQ(MachineHomed, 1);
  }
}

// SDREH is set to DREH so that the $D value is SpindleRpmToOutput of the full speed; spindle off
// gives $D0. The order is always Q242, Q243, then $D.
TEST_F(SequencerOperations, TheOutputsFollowTheRequestsAndTheSpindleValue) {
  for (const char* l : {"@Q242,1\r", "@Q242,0\r", "@Q243,1\r", "@Q243,0\r"}) answers[l] = "\r";
  ParamTable[P::SDREH].value = ParamTable[P::DREH].value;
  const int32_t full = SpindleRpmToOutput(ParamTable[P::DREH].value);
  struct Case {
    uint8_t spindle, coolant;
    Lines lines;
  } cases[] = {
      {1, 0, {"@Q242,1\r", "@Q243,0\r", "$D" + std::to_string(full) + "\r"}},
      {0, 1, {"@Q242,0\r", "@Q243,1\r", "$D0\r"}},
  };
  for (const Case& c : cases) {
    sent.clear();
    SpindleOn = c.spindle;
    CoolantOn = c.coolant;
    for (const std::string& l : c.lines) answers[l] = "\r";
    RunOperation(5);
    EXPECT_EQ(sent, c.lines);
    EXPECT_EQ(CurrentZustand, ZsJobLoaded);
  }
}

// With user levels and MATINST on, starting the spindle asks for PW2 on the keypad. Only the exact
// 4711 starts it. A wrong PIN or a cancel leaves SpindleOn at 0 and logs the refusal.
TEST_F(SequencerOperations, UnderUserLevelsTheSpindleStartsOnlyWithTheRightPin) {
  UserLevelsOn = 1;
  ParamTable[P::MATINST].value = 1;
  ParamTable[P::PW2].value = 4711;
  for (const char* l : {"@Q242,1\r", "@Q243,0\r"}) answers[l] = "\r";
  answers["$D" + std::to_string(SpindleRpmToOutput(ParamTable[P::SDREH].value)) + "\r"] = "\r";
  struct Case {
    const char* typed;  // null: cancelled
    bool starts;
  } cases[] = {{"4711", true}, {"4712", false}, {nullptr, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed ? c.typed : "cancel");
    sent.clear();
    SpindleOn = 1;
    // The answerer lives for one case only, so each iteration types its own text or cancels.
    ModalAnswers pad([&](QDialog* d) {
      auto* keypad = static_cast<TPEingabe*>(d);
      if (!c.typed) return static_cast<int>(QDialog::Rejected);
      keypad->Edit->setText(c.typed);
      return static_cast<int>(QDialog::Accepted);
    });
    RunOperation(5);
    EXPECT_EQ(CurrentZustand, ZsJobLoaded);
    EXPECT_EQ(SpindleOn, c.starts ? 1 : 0);
    EXPECT_EQ(!sent.empty() && sent[0] == "@Q242,1\r", c.starts);
    EXPECT_EQ(protocol.Has("PIN falsch oder Abbruch"), !c.starts);
  }
  // The typed PIN must never reach the protocol, whether it was accepted or not.
  for (const std::string& l : protocol.Texts()) EXPECT_EQ(l.find("4711"), std::string::npos) << l;
}

// Op 4 sends @M0 and #X, then waits in czustand 172. Advancing Tick by 251 passes the 250 ms wait,
// and the sequencer then switches CommandOp to 2, the connection check.
TEST_F(SequencerOperations, ARestartResetsTheCoreAndChecksTheConnectionAfresh) {
  answers["#X\r"] = "\r";
  RunOperation(4, 20);
  EXPECT_EQ(sent, (Lines{"@M0\r", "#X\r"}));
  EXPECT_EQ(czustand, 172) << "waits 250 ms after the reset";
  Tick += 251;
  Run(1);
  EXPECT_EQ(CommandOp, 2);
  EXPECT_TRUE(protocol.Has("DLL Reset"));
  EXPECT_TRUE(protocol.Has("GetParameters ok"));
  Run(1);
  // The check pushes its own instance of the command state and pops it again, so the one from
  // RunOperation is current once more.
  EXPECT_EQ(CurrentZustand, ZsCommand) << "the instance pushed by the check was popped";
  EXPECT_EQ(czustand, 0);
  sent.clear();
  Run(3);
  EXPECT_TRUE(protocol.Has("Commands : Check"));
  EXPECT_EQ(sent, Lines{"@M\r"});
}

// With no answers at all, a Tick jump of 501 passes TOP's 500. The single error box then sets
// ControllerOffline. Op 1 returns to the job state, while op 10 goes on through its start-up
// chain.
TEST_F(SequencerOperations, ATimeOutEndsAListRunThroughItsEndElseThroughTheCheckEnd) {
  ParamTable[P::TOP].value = 500;
  for (int32_t op : {1, 10}) {
    SCOPED_TRACE(op);
    ErrorBoxesClosed boxes;
    answers.clear();
    ControllerOffline = 0;
    RunOperation(op, 10);
    Tick += 501;
    Run(3);
    EXPECT_EQ(boxes.count, 1);
    EXPECT_EQ(ControllerOffline, 1) << "error 100 goes offline";
    if (op == 1) {
      EXPECT_EQ(CurrentZustand, ZsJobLoaded);
    } else {
      Run(5);
      EXPECT_EQ(CurrentZustand, ZsNewsNotice) << "the start-up chain still runs";
    }
    while (CurrentZustand != ZsJobLoaded) ZustandOp(POP, 0);
  }
}

// Runs without the fixture. A 100-character line plus CR fits and one more character is refused.
// An over-long reply is refused too, leaving its slot empty.
TEST(CommandList, ALineOrReplyThatDoesNotFitIsRefusedWhole) {
  ProtocolCapture protocol;
  ClearCommandList();
  const std::string longest(100, 'A');
  EXPECT_TRUE(AppendCommand((longest + "\r").c_str()));
  EXPECT_FALSE(AppendCommand((longest + "B\r").c_str()));
  EXPECT_EQ(CommandListLength(), 1);
  EXPECT_EQ(std::string(CommandList[0]), longest + "\r");
  EXPECT_FALSE(StoreReply(0, (longest + "BC\r").c_str()));
  EXPECT_STREQ(ReplyList[0], "");
  EXPECT_TRUE(protocol.Has("Commands : line too long, refused"));
  ClearCommandList();
  // Filling every slot keeps the last one free for the end mark, so the length tops out at
  // kCommandEntries - 1.
  for (int i = 0; i < kCommandEntries; ++i) AppendCommand("@X\r");
  EXPECT_EQ(CommandListLength(), kCommandEntries - 1) << "the end mark stays";
}

}  // namespace
