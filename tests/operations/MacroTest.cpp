// The macro executor against a played controller.
#include "operations/Macro.h"

#include <algorithm>

#include "app/SpindleOutput.h"
#include "components/VarEdit.h"
#include "operations/ConnectionFacts.h"
#include "operations/MakroOffsetXYZ.h"
#include "operations/ToolChange.h"
#include "run/JobRun.h"
#include "run/JobRun.h"
#include "run/JobRunHooks.h"
#include "settings/MacroFiles.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/operations/PlayedOperation.h"
#include "ui/params/ToolCount.h"

namespace {

using LineList = std::vector<std::string>;

// Fixture that enables macros with MAKIA 0, clears every macro, zeroes the machine position and
// starts in ZsJobLoaded.
class MacroRun : public PlayedOperation {
 protected:
  void SetUp() override {
    PlayedOperation::SetUp();
    MacrosEnabled = 1;
    MacroState = 0;
    ParamTable[P::MAKIA].value = 0;
    ParamTable[P::TOP].value = 500;
    for (int n = 0; n < kMacroCount; ++n) ClearMacro(n);
    for (int a = 0; a < 4; ++a) MachinePosition[a] = 0;
    ZustandOp(PUSH, ZsJobLoaded);
  }
  void TearDown() override {
    for (int n = 0; n < kMacroCount; ++n) ClearMacro(n);
    PlayedOperation::TearDown();
  }
  // The failure message reports the MacroState the executor was stuck in.
  void Run(int32_t macro) {
    PendingMacro = macro;
    ZustandOp(PUSH, ZsMacro);
    ASSERT_TRUE(RunWhile(ZsMacro)) << "macro " << macro << " stays in " << MacroState;
  }
  // The lines of the commands: without the executor's own mode, status and position queries.
  LineList CommandLines() const {
    LineList out;
    for (const std::string& l : Lines())
      if (l != "@M\r" && l != "@X\r" && l.rfind("@P", 0) != 0) out.push_back(l);
    return out;
  }
};

TEST_F(MacroRun, EachMacroNumberTakesItsPath) {
  struct Case {
    int32_t macro;
    bool listed;
    const char* first;  // the first line: the job stream's mode query, the direct path's
                        // status poll followed by the speeds, or the finish's status poll
    const char* second;
  };
  // Each case clears its macro and, when listed, gives it one command of type 30. Empty and listed
  // versions of one number start differently: macro 1 empty goes on to @PX, and listed goes on to
  // @M0.
  const Case cases[] = {
      {1, false, "@X\r", "@PX\r"}, {1, true, "@X\r", "@M0\r"},  {5, true, "@X\r", "@M0\r"},
      {3, false, "@X\r", "@PX\r"}, {3, true, "@M\r", "@X\r"},   {11, false, "@M\r", "@X\r"},
      {36, false, "@M\r", "@X\r"}, {39, true, "@X\r", "@PX\r"}, {2, true, "@X\r", "@M0\r"},
  };
  for (const Case& c : cases) {
    ClearMacro(c.macro);
    if (c.listed) AppendMacroCommand(c.macro, 30, 10, 0, 0);
    sent.clear();
    Run(c.macro);
    ASSERT_GE(Lines().size(), 2u) << c.macro;
    EXPECT_EQ(Lines()[0], c.first) << c.macro << (c.listed ? " listed" : " empty");
    EXPECT_EQ(Lines()[1], c.second) << c.macro << (c.listed ? " listed" : " empty");
    EXPECT_EQ(PendingMacro, 0);
    EXPECT_EQ(CurrentZustand, ZsJobLoaded);
  }
  EXPECT_TRUE(protocol.Has("Macro finished"));
}

TEST_F(MacroRun, JobStreamCommandsBecomeTheirLines) {
  struct Case {
    int32_t type, a, b, c;
    std::array<int32_t, 3> position;
    LineList lines;
  };
  // Each case rewrites macro 27 with one command. The @PX and @PY answers follow the case's
  // position, so types 11 and 14 are measured from it. Type 11 to (50,150) from (0,100) gives V5,
  // while (100,50) from (0,0) gives V4. Types 41 and 60 send nothing. The checks after the loop
  // come from type 41's 250 and the cases that ran.
  const Case cases[] = {
      {1, 5, 0, 0, {}, {"V4,x5\r", "W10\r"}},
      {4, -100, 10, 0, {}, {"V5,x-100,y10\r", "W10\r"}},
      {4, 100, 10, 0, {}, {"V4,x100,y10\r", "W10\r"}},
      {5, 3, 3, 0, {}, {"V6,x3,z3\r", "W10\r"}},
      {7, 1, 2, 3, {}, {"V6,x1,y2,z3\r", "W10\r"}},
      {7, 3, 1, 2, {}, {"V4,x3,y1,z2\r", "W10\r"}},
      {10, -20, 0, 0, {}, {"V6,Z-20\r", "W10\r"}},
      {11, 100, 50, 0, {0, 0, 0}, {"V4,X100,Y50\r", "W10\r"}},
      {11, 50, 150, 0, {0, 100, 0}, {"V5,X50,Y150\r", "W10\r"}},
      {14, 10, 10, 10, {0, 0, 0}, {"V6,X10,Y10,Z10\r", "W10\r"}},
      {14, 10, 10, 0, {0, 0, 0}, {"V5,X10,Y10,Z0\r", "W10\r"}},
      {19, 9000, 0, 0, {}, {"V8,U9000\r", "W10\r"}},
      {12, 1, 2, 3, {}, {"W10\r"}},
      {20, 7, 0, 0, {}, {"G4,7\r", "G5,7\r", "G6,7\r", "G8,7\r"}},
      {30, 100, 0, 0, {}, {"W100\r"}},
      {31, 5, 0, 0, {}, {"I5\r", "W10\r"}},
      {32, 5, 0, 0, {}, {"I-5\r", "W10\r"}},
      {35, 12, 0, 0, {}, {"Q12,1\r"}},
      {36, 12, 0, 0, {}, {"Q12,0\r"}},
      {46, 0, 0, 0, {}, {"C04\r"}},
      {47, 0, 0, 0, {}, {"C02\r"}},
      {41, 250, 0, 0, {}, {}},
      {60, 1, 0, 0, {}, {}},
  };
  for (const Case& c : cases) {
    ClearMacro(27);
    AppendMacroCommand(27, c.type, c.a, c.b, c.c);
    for (int a = 0; a < 3; ++a) MachinePosition[a] = c.position[a];
    answers["@PX\r"] = "@PX" + std::to_string(c.position[0]) + "\r";
    answers["@PY\r"] = "@PY" + std::to_string(c.position[1]) + "\r";
    sent.clear();
    Run(27);
    EXPECT_EQ(CommandLines(), c.lines) << "type " << c.type;
  }
  EXPECT_EQ(MacroOffset[0], 250);
  EXPECT_EQ(ThcOn, 0);
}

TEST_F(MacroRun, TheSpindleCommandStoresItsOutputValue) {
  AppendMacroCommand(27, 48, 12000, 0, 0);
  Run(27);
  // The spindle value is converted and capped at 255. That capped number is both sent after D and
  // written back into the command's b field.
  const int32_t expected = std::min(SpindleSpeedToOutput(12000), 255);
  EXPECT_EQ(CommandLines(), (LineList{"D" + std::to_string(expected) + "\r"}));
  EXPECT_EQ(MacroTable[27]->b, expected);
}

// An @M01 reply to the mode query runs no command line, and the macro still finishes.
TEST_F(MacroRun, ACoreOutsideTheJobStreamRunsNoCommand) {
  answers["@M\r"] = "@M01\r";
  AppendMacroCommand(27, 1, 5, 0, 0);
  Run(27);
  EXPECT_TRUE(CommandLines().empty());
  EXPECT_TRUE(protocol.Has("Macro finished"));
}

TEST_F(MacroRun, TheGateEndsTheMacroWhenMacrosCannotRun) {
  AppendMacroCommand(27, 1, 5, 0, 0);
  // gate 0 disables macros, gate 1 sets MAKIA to 1, and gate 2 takes the controller offline. Each
  // one ends the macro before any line, with MacroState 0.
  for (int gate = 0; gate < 3; ++gate) {
    MacrosEnabled = gate != 0;
    ParamTable[P::MAKIA].value = gate == 1 ? 1 : 0;
    ControllerOffline = gate == 2;
    sent.clear();
    Run(27);
    EXPECT_TRUE(Lines().empty()) << gate;
    EXPECT_EQ(MacroState, 0);
  }
  ControllerOffline = 0;
  EXPECT_TRUE(protocol.Has("Macro inactive"));
}

TEST_F(MacroRun, CancelActsByTheSubState) {
  struct Case {
    int32_t state, homeStep, probeStep;
    int32_t after;
    bool popped, brake;
  };
  // States 12 move to 120 and clear both step counters. State 15 pops straight to ZsJobLoaded.
  // States 45 and 60 brake with @B and move to 100 and 63, and 60 also sets
  // MacroCancelledWhileHoming. State 105 is left as it is.
  const Case cases[] = {
      {12, 3, 0, 120, false, false}, {12, 0, 5, 120, false, false}, {15, 0, 0, 0, true, false},
      {45, 0, 0, 100, false, true},  {60, 0, 0, 63, false, true},   {105, 0, 0, 105, false, false},
  };
  for (const Case& c : cases) {
    ZustandOp(PUSH, ZsMacro);
    MacroState = c.state;
    MacroHomeStep = c.homeStep;
    MacroProbeStep = c.probeStep;
    sent.clear();
    CancelMacro();
    Exchange();
    EXPECT_EQ(MacroState, c.after) << c.state;
    EXPECT_EQ(CurrentZustand == ZsJobLoaded, c.popped) << c.state;
    EXPECT_EQ(MacroHomeStep + MacroProbeStep, 0) << c.state;
    EXPECT_EQ(WasSent("@B\r"), c.brake) << c.state;
    if (c.state == 60) EXPECT_EQ(MacroCancelledWhileHoming, 1);
    // A case that did not pop leaves ZsMacro current. It is popped here so the next case pushes
    // onto ZsJobLoaded.
    if (CurrentZustand == ZsMacro) ZustandOp(POP, 0);
  }
}

TEST_F(MacroRun, ALimitSwitchEndsTheMacroAndLeavesTheErrorForTheStateBelow) {
  AppendMacroCommand(27, 1, 5, 0, 0);
  // A "*035" reply to the command line makes the executor send @S and clear MachineHomed. It
  // leaves ControllerErrorNo at 35 and never logs the finish. The test clears the error
  // afterwards.
  answers["V4,x5\r"] = "*035\r";
  MachineHomed = 1;
  Run(27);
  EXPECT_TRUE(WasSent("@S\r"));
  EXPECT_TRUE(protocol.Has("Limit or EStop"));
  EXPECT_EQ(ControllerErrorNo, 35);
  EXPECT_EQ(MachineHomed, 0);
  EXPECT_FALSE(protocol.Has("Macro finished"));
  ControllerErrorNo = 0;
}

// Macro 8 holds one type-45 command. @I221 answers 0, @PZ reports -12000, and TLIFT 3000 becomes
// the lift distance.
class TorchProbe : public MacroRun {
 protected:
  void SetUp() override {
    MacroRun::SetUp();
    ProbeInputAvailable = 1;
    ParamTable[P::TLIFT].value = 3000;
    ParamTable[P::USETASTBL].value = 0;
    ParamTable[P::USEMULTIPLE0].value = 0;
    ParamTable[P::UZ].value = 777;
    answers["@I221\r"] = "@I221,0\r";
    answers["@PZ\r"] = "@PZ-12000\r";
    AppendMacroCommand(8, 45, 0, 0, 0);
  }
};

TEST_F(TorchProbe, AContactSetsTheZeroAndLiftsTheTorch) {
  // The "\r\x06" reply to the probe move counts as contact. UZ takes the @PZ value -12000, the
  // resume height is -12000 - 3000 = -15000, and the old zero 777 is kept in PreviousZeroZ.
  answers["V86,z999999\r"] = "\r\x06";
  Run(8);
  EXPECT_EQ(CommandLines(), (LineList{"@I221\r", "V86,z999999\r", "@B\r", "V82,z-3000\r", "C08\r"}));
  EXPECT_EQ(ParamTable[P::UZ].value, -12000);
  EXPECT_EQ(JobResumeHeight, -15000);
  EXPECT_EQ(PreviousZeroZ, 777);
  EXPECT_TRUE(errors.empty());
}

TEST_F(TorchProbe, NoContactCancelsTheJobWithError60AndStillLifts) {
  // Without that reply there is no contact. Error 60 is shown, UZ stays 777, and the V82 lift is
  // sent anyway.
  Run(8);
  EXPECT_EQ(errors, (std::vector<int32_t>{60}));
  EXPECT_TRUE(protocol.Has("Makro THC Max.weg kein Kontakt"));
  EXPECT_TRUE(WasSent("V82,z-3000\r"));
  EXPECT_EQ(ParamTable[P::UZ].value, 777);
}

TEST_F(MacroRun, TheCorrectionCycleRequestsByDeviationAndDeadBand) {
  struct Case {
    int32_t mode, deviation, deadBand, direction;
    int32_t request, step;
  };
  // The cases run in order on shared state, so the fourth and fifth cases, alike in input, give
  // different requests.
  const Case cases[] = {
      // rising out of the dead band, back inside it, falling, level, still level
      {3, 5, 3, 0, 3, 10}, {3, 2, 3, 0, 10, 0}, {3, -7, 3, 0, -3, 10}, {3, 0, 0, 0, 10, 0}, {3, 0, 0, 0, 0, 0},
      // the job run's own directions
      {0, 0, 0, 1, 3, 25}, {0, 0, 0, -1, -3, 25},
  };
  ThcActive = 1;
  ParamTable[P::ZHKZYKLUS].value = 50;
  ZustandOp(PUSH, ZsMacro);
  for (const Case& c : cases) {
    ParamTable[P::ZHKENA].value = c.mode;
    ParamTable[P::ZHKZAETOT].value = c.deadBand;
    ParamTable[P::ZHKZAEOFF].value = 0;
    ParamTable[P::OLZKORR].value = c.mode == 3 ? 4 : 25;
    ThcDeviation = static_cast<int8_t>(c.deviation);
    if (c.mode != 3) ThcDirection = c.direction;
    SetJobOverrideRequest(0);
    MacroState = 999;
    // MacroState 999 and a 1000-tick jump before each MacroStep drive one pass of the correction
    // cycle per case.
    Tick += 1000;
    MacroStep();
    EXPECT_EQ(GetJobOverrideRequest(), c.request) << c.deviation << " " << c.direction;
    EXPECT_EQ(ThcZStep, c.step) << c.deviation << " " << c.direction;
  }
  ThcActive = 0;
}

TEST_F(MacroRun, TheGrabMacroMakesTheGrabbedToolActiveOnce) {
  ToolCount = 10;
  ToolCommand = 1;
  ToolChangeTool = 5;
  GrabMacroToolSet = 0;
  // The type-35 command with 248 and ToolCommand 1 make ToolChangeTool 5 the active tool, and "New
  // tool 5" is logged only once.
  AppendMacroCommand(14, 35, 248, 0, 0);
  AppendMacroCommand(14, 30, 1, 0, 0);
  Run(14);
  EXPECT_EQ(ActiveTool, 5);
  const auto texts = protocol.Texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "New tool 5"), 1);
  // Without the collet command the finish makes the job's tool active.
  ClearMacro(14);
  AppendMacroCommand(14, 30, 1, 0, 0);
  ToolCommand = 0;
  JobTool = 3;
  GrabMacroToolSet = 0;
  Run(14);
  EXPECT_EQ(ActiveTool, 3);
  ColletState = 0;
}

TEST_F(MacroRun, TheWatchdogShowsError100AndTheGateEndsTheMacro) {
  // An empty @X reply trips the watchdog: error 100 is shown and the gate logs "Macro inactive".
  // ControllerOffline is cleared afterwards so later tests run online.
  answers["@X\r"] = "";
  AppendMacroCommand(27, 1, 5, 0, 0);
  Run(27);
  EXPECT_EQ(errors, (std::vector<int32_t>{100}));
  EXPECT_TRUE(protocol.Has("Macro inactive"));
  ControllerOffline = 0;
}

TEST_F(MacroRun, TheOffsetCommandOpensTheDialog) {
  // The dialog shows MacroOffset divided by 1000, so 1250 appears as 1.25. Entering -0.29 for Y
  // stores -290 once BitBtn1Click closes it.
  MacroOffset[0] = 1250;
  double shown = 0;
  onBox = [&](QDialog* d) {
    auto* dialog = qobject_cast<TFMakroOffsetXYZ*>(d);
    if (!dialog) return;
    shown = dialog->OffsetX->GetErgebnis().toDouble();
    dialog->OffsetY->SetInitialWert(-0.29);
    dialog->BitBtn1Click();
  };
  AppendMacroCommand(27, 49, 0, 0, 0);
  Run(27);
  EXPECT_DOUBLE_EQ(shown, 1.25);
  EXPECT_EQ(MacroOffset[0], 1250);
  EXPECT_EQ(MacroOffset[1], -290);
  EXPECT_TRUE(protocol.Has("CloseOffsetWindow"));
}

}  // namespace
