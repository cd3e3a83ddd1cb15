// The homing run against a played controller.
#include "operations/Homing.h"

#include "core/host/EventCodeQueue.h"
#include "operations/ConnectionFacts.h"
#include "operations/Macro.h"
#include "settings/KeyFile.h"
#include "settings/MacroFiles.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/operations/PlayedOperation.h"

namespace {

using LineList = std::vector<std::string>;

// Prints one int into a 64-byte buffer with a printf format. snprintf truncates longer output. It
// builds expected lines whose number depends on a parameter's current value.
std::string Format(const char* format, int value) {
  char line[64];
  std::snprintf(line, sizeof line, format, value);
  return line;
}

// Fixture on top of PlayedOperation that zeroes the homing-related parameters, gives TOP and TOB
// 500, and scripts answers for each homing line and for the &C17 and @Y queries. Each test starts
// with ZsJobLoaded pushed.
class HomingRun : public PlayedOperation {
 protected:
  void SetUp() override {
    PlayedOperation::SetUp();
    for (int n : {P::SEP, P::REFFREI, P::RFREIFAHR, P::OEM, P::RR, P::REFPOSX, P::REFPOSY, P::REFPOSZ, P::X4RF})
      ParamTable[n].value = 0;
    ParamTable[P::TOP].value = ParamTable[P::TOB].value = 500;
    // Copying every value into sentValue means no parameter counts as changed. Tests that want a
    // set-up list change a value after this, as ChangedParametersAreSentOnceBeforeTheRun does.
    for (int n = 0; n < kParamCount; ++n) ParamTable[n].sentValue = ParamTable[n].value;
    HomingSetupPending = 0;
    ControllerVersion = 18064;
    // Each homing line gets the same reply, so whichever line RR chooses completes the run.
    for (const char* h : {"$HZXY\r", "$HZYX\r", "$HXYZ\r", "$HXZY\r", "$HYXZ\r", "$HYZX\r", "$HXY\r", "$HYX\r", "$HU\r"})
      answers[h] = "\r\x04";
    // All four fields answer -1, which AControllerWithoutDifferencesLeavesThemUnset expects to see
    // back in HomingDifference.
    answers["&C17\r"] = "&C17,-1,-1,-1,-1\r";
    answers["@Y\r"] = "@Y0000\r";
    showBoxes = [] { ShowHomingMessage(); };
    ZustandOp(PUSH, ZsJobLoaded);
  }
  // Two tests append macro commands, and clearing every macro keeps them from reaching later
  // tests.
  void TearDown() override {
    for (int n = 0; n < kMacroCount; ++n) ClearMacro(n);
    PlayedOperation::TearDown();
  }
  // ASSERT_TRUE inside this void helper returns only from Home. A test that calls it goes on with
  // its own checks after a failed run.
  void Home() {
    ZustandOp(PUSH, ZsHoming);
    ASSERT_TRUE(RunWhile(ZsHoming));
  }
};

TEST_F(HomingRun, UnchangedParametersSendNoSetUpAndTheRunMarksTheMachineHomed) {
  Home();
  EXPECT_EQ(Lines(), (LineList{"@M1\r", "@D08\r", "@B\r", "$HZXY\r", "@X\r", "@M0\r", "&C17\r", "@M1\r"}))
      << "no set-up list, no switch query, and no reference-position pair when all REFPOS are 0";
  EXPECT_EQ(MachineHomed, 1);
  EXPECT_EQ(RehomingPossible, 1);
  EXPECT_EQ(CurrentZustand, ZsJobLoaded);
  EXPECT_TRUE(protocol.Has("Reference move"));
  EXPECT_TRUE(protocol.Has("Reference move end"));
  EXPECT_TRUE(errors.empty());
}

// RRX and GR2Z differ from their sent values and HomingSetupPending is 1, so the run first sends
// the set-up list between @M0 and #W. Only the first six lines are compared.
TEST_F(HomingRun, ChangedParametersAreSentOnceBeforeTheRun) {
  ParamTable[P::RRX].value = 1;
  ParamTable[P::GR2Z].value = ParamTable[P::GR2Z].sentValue + 7;
  ColletState = 1;
  HomingSetupPending = 1;
  Home();
  const LineList expected = {"@M0\r", "#DX,1,90,94,90\r", Format("#G96,%d\r", ParamTable[P::GR2Z].value), "#W\r",
                          "@M1\r", "$A40\r"};
  const LineList l = Lines();
  ASSERT_GE(l.size(), 6u);
  EXPECT_EQ(LineList(l.begin(), l.begin() + 6), expected);
  EXPECT_EQ(ParamTable[P::RRX].sentValue, 1);
  EXPECT_EQ(HomingSetupPending, 0);
  ColletState = 0;
  sent.clear();
  // The first run copied the values into sentValue and cleared HomingSetupPending, so this run
  // starts straight with @M1.
  Home();
  EXPECT_EQ(Lines().front(), "@M1\r") << "the second run has nothing to send";
}

TEST_F(HomingRun, TheOrderParameterChoosesTheHomingLine) {
  // RR 8 falls back to the same line as RR 0.
  const std::pair<int, const char*> cases[] = {{0, "$HZXY\r"}, {1, "$HZYX\r"}, {2, "$HXYZ\r"}, {3, "$HXZY\r"},
                                               {4, "$HYXZ\r"}, {5, "$HYZX\r"}, {6, "$HXY\r"},  {7, "$HYX\r"},
                                               {8, "$HZXY\r"}};
  for (auto [rr, line] : cases) {
    ParamTable[P::RR].value = rr;
    sent.clear();
    Home();
    EXPECT_TRUE(WasSent(line)) << "RR " << rr;
    EXPECT_EQ(MachineHomed, 1) << "RR " << rr;
  }
}

// X4RF picks where $HU goes: 0 before the XYZ line, 1 after it, and 2 never. FourthAxisHomed is
// set in the first two cases only.
TEST_F(HomingRun, TheFourthAxisIsHomedFirstLastOrNotAtAll) {
  FourthAxisOn = 1;
  FourthAxisHomeSwitch = 1;
  for (int x4rf : {0, 1, 2}) {
    ParamTable[P::X4RF].value = x4rf;
    sent.clear();
    Home();
    const int u = IndexOf("$HU\r"), xyz = IndexOf("$HZXY\r");
    ASSERT_GE(xyz, 0);
    if (x4rf == 0) EXPECT_TRUE(u >= 0 && u < xyz) << "first";
    if (x4rf == 1) EXPECT_GT(u, xyz) << "last";
    if (x4rf == 2) EXPECT_EQ(u, -1) << "neither";
    EXPECT_EQ(FourthAxisHomed, x4rf == 2 ? 0 : 1);
  }
  // These globals outlive the fixture and are reset by hand.
  FourthAxisOn = FourthAxisHomeSwitch = 0;
}

// Only REFPOSX is non-zero, so the tail after &C17 carries one #PX line. MachinePosition[0] takes
// the reference position, and Y stays 0.
TEST_F(HomingRun, DifferencesAreTakenFromTheReferencePositionAndTheAxesSetThere) {
  answers["&C17\r"] = "&C17,10,20,30,40\r";
  ParamTable[P::REFPOSX].value = 1000;
  ParamTable[P::ANX].value = 1000;
  ParamTable[P::AZX].value = 100;
  Home();
  EXPECT_EQ(HomingDifference[0], 10 - 100) << "1000 um at 100 steps per 1000 um";
  EXPECT_EQ(HomingDifference[1], 20);
  EXPECT_EQ(HomingDifference[3], 40);
  const int c17 = IndexOf("&C17\r");
  const LineList l = Lines();
  ASSERT_GE(c17, 0);
  EXPECT_EQ(LineList(l.begin() + c17, l.end()), (LineList{"&C17\r", "@M1\r", "@M0\r", "#PX,1000\r", "@M1\r"}));
  EXPECT_EQ(MachinePosition[0], 1000);
  EXPECT_EQ(MachinePosition[1], 0);
}

TEST_F(HomingRun, AControllerWithoutDifferencesLeavesThemUnset) {
  Home();
  for (int32_t d : HomingDifference) EXPECT_EQ(d, -1);
}

// With REFFREI 1, the @Y0100 answer stops the run before any homing line: error 103 is shown and
// the state falls back to ZsJobLoaded.
TEST_F(HomingRun, APressedSwitchWithoutFreeMoveRefusesTheRun) {
  ParamTable[P::REFFREI].value = 1;
  answers["@Y\r"] = "@Y0100\r";
  Home();
  EXPECT_EQ(errors, (std::vector<int32_t>{103}));
  EXPECT_EQ(IndexOf("$HZXY\r"), -1);
  EXPECT_EQ(MachineHomed, 0);
  EXPECT_EQ(CurrentZustand, ZsJobLoaded);
}

// The scripted @Y answers "pressed" once and "released" after that. The free move is followed by a
// fresh @Y check and @B, and only then by the homing line. With RRX 1 the X part of the free move
// is x-2000, while the next test, with RRX 0, sends x500.
TEST_F(HomingRun, AFreeMoveLeavesThePressedSwitchBeforeTheRun) {
  ParamTable[P::RFREIFAHR].value = 2000;
  ParamTable[P::RRX].value = ParamTable[P::RRX].sentValue = 1;
  script["@Y\r"] = {"@Y0100\r", "@Y0000\r"};
  answers["@B\r"] = "\r\x01";
  Home();
  const int free = IndexOf("$E94,x-2000,y2000\r");
  ASSERT_GE(free, 0);
  EXPECT_EQ(Lines()[static_cast<size_t>(free) + 1], "@Y\r");
  EXPECT_EQ(Lines()[static_cast<size_t>(free) + 2], "@B\r");
  EXPECT_GT(IndexOf("$HZXY\r"), free);
  EXPECT_EQ(MachineHomed, 1);
  EXPECT_TRUE(errors.empty());
}

// The switch stays pressed after the XY free move and after the Z free move as well, so error 103
// ends the run unhomed.
TEST_F(HomingRun, AZSwitchThatStaysPressedAfterItsFreeMoveGives103) {
  ParamTable[P::RFREIFAHR].value = 500;
  script["@Y\r"] = {"@Y0100\r"};
  answers["$E94,x500,y500\r"] = "\r\x01";
  answers["$E96,z500\r"] = "\r\x01";
  Home();
  EXPECT_TRUE(WasSent("$E96,z500\r"));
  EXPECT_EQ(errors, (std::vector<int32_t>{103}));
  EXPECT_EQ(MachineHomed, 0);
}

// The lambda returns texts.size() for a missing text. The ASSERT_LT therefore proves that "Macro
// after homing" was logged, and the #G4 lines from macros 5 and 6 must lie on either side of
// $HZXY.
TEST_F(HomingRun, TheMacrosBeforeAndAfterHomingRunAroundTheHomingLine) {
  AppendMacroCommand(5, 30, 10, 0, 0);
  AppendMacroCommand(6, 30, 10, 0, 0);
  Home();
  const auto texts = protocol.WithoutTraces();
  auto at = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) - texts.begin(); };
  EXPECT_LT(at("Macro before homing"), at("Macro after homing"));
  ASSERT_LT(at("Macro after homing"), static_cast<long>(texts.size()));
  const int first = IndexOf(Format("#G4,%d\r", ParamTable[P::GEX].value / 5));
  EXPECT_LT(first, IndexOf("$HZXY\r"));
  EXPECT_GT(IndexOf(Format("#G4,%d\r", ParamTable[P::GEX].value / 5), first + 1), IndexOf("$HZXY\r"));
  EXPECT_EQ(MachineHomed, 1);
}

// Event code 77 is queued while FahrMeldung1 is up. After the box closes, the line two places
// after &C17 is @B, #PX,5 is never sent, and both MachineHomed and RehomingRun end at 0.
TEST_F(HomingRun, AStopKeyWhileTheDifferencesBoxIsUpStopsTheRunWhenItCloses) {
  RehomingRun = 1;
  answers["&C17\r"] = "&C17,1,2,3,4\r";
  KeyCodeTable[3] = 77;
  bool boxShown = false;
  onBox = [&](QDialog* d) {
    if (d != FahrMeldung1) return;
    boxShown = true;
    QueueEventCode(77);
    HomingCheckStopEvents();
  };
  ParamTable[P::REFPOSX].value = 5;
  Home();
  EXPECT_TRUE(boxShown);
  const int c17 = IndexOf("&C17\r");
  EXPECT_EQ(Lines()[static_cast<size_t>(c17) + 2], "@B\r") << "the stop follows the box";
  EXPECT_FALSE(WasSent("#PX,5\r"));
  EXPECT_EQ(MachineHomed, 0);
  EXPECT_EQ(RehomingRun, 0);
}

// A stop while the axes home: the states that waited for a homed machine go as well.
TEST_F(HomingRun, AStopPopsTheStatesWaitingForAHomedMachineInTheirOrder) {
  // below lists the states pushed between ZsJobLoaded and ZsHoming. left is the state expected to
  // be current after the stop.
  struct Case {
    std::vector<int32_t> below;
    int32_t left;
  };
  const Case cases[] = {
      {{ZsToolChange, ZsPosMove, ZsJobRun}, ZsJobLoaded},
      {{ZsJobRun, ZsToolChange}, ZsJobRun},
      {{ZsDigitize}, ZsJobLoaded},
  };
  // A bare "\r" reply to the homing line lets the run reach HomingState 22, where StopHoming is
  // called.
  answers["$HZXY\r"] = "\r";
  for (const Case& c : cases) {
    // Each case rebuilds the state stack from idle, so states from the previous case cannot stay
    // underneath.
    qvtest::BackToIdle();
    ZustandOp(PUSH, ZsJobLoaded);
    for (int32_t s : c.below) ZustandOp(PUSH, s);
    ZustandOp(PUSH, ZsHoming);
    ASSERT_TRUE(RunUntil([] { return HomingState == 22; }));
    StopHoming();
    ASSERT_TRUE(RunWhile(ZsHoming));
    EXPECT_EQ(CurrentZustand, c.left);
    EXPECT_EQ(MachineHomed, 0);
  }
}

// HomingSetupPending makes @M0 the first line. An empty reply to it gives error 100 within 200
// loops, and the run then sits at HomingState 22.
TEST_F(HomingRun, AMissingReplyShowsError100AndWaitsForTheHomedEvent) {
  HomingSetupPending = 1;
  answers["@M0\r"] = "";
  ZustandOp(PUSH, ZsHoming);
  ASSERT_TRUE(RunUntil([] { return HomingState == 22; }, 200));
  EXPECT_EQ(errors, (std::vector<int32_t>{100}));
}

// A "*034" reply to the homing line shows error 234 and sends @S. ZsManual and ZsJobRun are
// popped, and ControllerErrorNo stays 0.
TEST_F(HomingRun, ALimitSwitchShowsItsErrorAndLeavesTheManualAndJobStates) {
  answers["$HZXY\r"] = "*034\r";
  ZustandOp(PUSH, ZsJobRun);
  ZustandOp(PUSH, ZsManual);
  Home();
  EXPECT_EQ(errors, (std::vector<int32_t>{234}));
  EXPECT_TRUE(WasSent("@S\r"));
  EXPECT_EQ(CurrentZustand, ZsJobLoaded);
  EXPECT_EQ(MachineHomed, 0);
  EXPECT_EQ(ControllerErrorNo, 0);
}

// Offline, no line is sent. From HomingState 72, the manual clock must advance between 1000 and
// 1020 ticks before the run leaves ZsHoming, and X returns to 0.
TEST_F(HomingRun, OfflineTheRunMarksTheMachineHomedAfterOneSecond) {
  ControllerOffline = 1;
  MachinePosition[0] = 500;
  ZustandOp(PUSH, ZsHoming);
  ASSERT_TRUE(RunUntil([] { return HomingState == 72; }, 5));
  const int32_t started = Tick;
  ASSERT_TRUE(RunWhile(ZsHoming));
  EXPECT_GE(Tick - started, 1000);
  EXPECT_LE(Tick - started, 1020);
  EXPECT_EQ(MachineHomed, 1);
  EXPECT_EQ(MachinePosition[0], 0);
  EXPECT_TRUE(Lines().empty());
  ControllerOffline = 0;
}

}  // namespace
