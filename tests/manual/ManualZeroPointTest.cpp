/*
 * Runs the zero-point and park moves and the zero-point setting on each of the three instances.
 * Some tests make one MoveToZeropoint call and read the three command buffers: lift in [0], the
 * X/Y leg in [1] and the lowering in [2]. Others drive the scripted controller with Enter and
 * RunUntil and compare the lines sent and the controller's axes. SetZeropoint tests check the
 * written parameters, their dirty flags, ParamsModified and the protocol text. The ProbeBlock
 * tests run the sensor approach through the same fixture, switched on by ProbeOptionOn.
 */
#include "tests/manual/ScriptedManual.h"

#include "app/SoftLimits.h"
#include "app/UnitArithmetic.h"
#include "operations/ConnectionFacts.h"
#include "run/JobRun.h"
#include "settings/UserLevels.h"

namespace {

// Zero point at (10000, 20000, 5000), the tool lift 10 mm.
class ZeroPoints : public ScriptedManual {
 protected:
  // Zero point (10000, 20000, 5000), park position (1000, 2000, -3000) and a 10000 tool lift. The
  // case tables' expected lines are derived from these.
  ZeroPoints() {
    ParamTable[P::UX].value = 10000;
    ParamTable[P::UY].value = 20000;
    ParamTable[P::UZ].value = 5000;
    ParamTable[P::TLIFT].value = 10000;
    ParamTable[P::PX].value = 1000;
    ParamTable[P::PY].value = 2000;
    ParamTable[P::PZ].value = -3000;
  }
  // Hides the base At so the fourth axis is set too, on both the controller side and the program
  // side.
  void At(int32_t x, int32_t y, int32_t z, int32_t u = 0) {
    axes[0] = MachinePosition[0] = x, axes[1] = MachinePosition[1] = y;
    axes[2] = MachinePosition[2] = z, axes[3] = MachinePosition[3] = u;
  }
};
using ProbeBlock = ZeroPoints;

// kind selects the MoveToZeropoint variant, log is a protocol text that must appear (nullptr for
// none), and buffers are the expected three command buffers.
struct ZeroCase {
  int32_t kind, x, y, z, u;
  const char* log;
  Lines buffers;
};

TEST_P(ZeroPoints, EachKindFillsItsLegsLiftFirstAndLowerLast) {
  // A Z leg that lowers the value runs first and one that raises it runs last. From Z 0 the zero
  // point's Z 5000 goes into buffer 2, while from Z 9000 the relative -4000 goes into buffer 0. An
  // axis already on target is left out, as in kind 1 from X 10000.
  const ZeroCase cases[] = {
      {0, 0, 0, 0, 0, "MoveToZeropointXYZ", {"", "$E81,x10000,y20000\r", "$E82,z5000\r"}},
      {0, 0, 0, 9000, 0, "MoveToZeropointXYZ", {"$E82,z-4000\r", "$E81,x10000,y20000\r", ""}},
      {1, 10000, 0, 0, 0, "MoveToZeropointXY", {"", "$E81,y20000\r", ""}},
      {1, 0, 10000, 0, 0, "MoveToZeropointXY", {"", "$E81,x10000,y10000\r", ""}},
      {1, -30000, 0, 0, 0, "MoveToZeropointXY", {"", "$E80,x40000,y20000\r", ""}},
      {2, 0, 0, 0, 0, "MoveToZeropointX", {"", "$E80,x10000\r", ""}},
      {3, 0, 0, 0, 0, "MoveToZeropointY", {"", "$E81,y20000\r", ""}},
      {4, 0, 0, 0, 0, "MoveToZeropointZ", {"", "", "$E82,z5000\r"}},
      {5, 0, 0, 0, 0, "MoveToParkPositionXYZ", {"$E82,z-3000\r", "$E81,x1000,y2000\r", ""}},
      {6, 0, 0, 0, 0, "MoveToParkPositionXY", {"", "$E81,x1000,y2000\r", ""}},
      {7, 0, 0, 0, 0, "MoveToParkPositionZ", {"$E82,z-3000\r", "", ""}},
      {8, 0, 0, 0, 0, nullptr, {"$E82,z-5000\r", "", ""}},
      {10, 0, 0, 0, 7000, "MoveToZeroPoint4", {"", "", "$E83,u-7000\r"}},
      {11, 0, 0, 0, 0, "MoveToParkPositionX", {"", "$E80,x1000\r", ""}},
      {12, 0, 0, 0, 0, "MoveToParkPositionY", {"", "$E81,y2000\r", ""}},
  };
  for (const ZeroCase& c : cases) {
    // Two kind-0 cases differ only in Z, so the trace combines both.
    SCOPED_TRACE(c.kind * 1000 + c.z);
    m().ManuellZustand = 6;
    At(c.x, c.y, c.z, c.u);
    m().MoveToZeropoint(c.kind);
    EXPECT_EQ((Lines{m().ManualCommandBuffers[0], m().ManualCommandBuffers[1], m().ManualCommandBuffers[2]}), c.buffers);
    EXPECT_EQ(m().ManuellZustand, 40);
    if (c.log) EXPECT_TRUE(protocol.Has(c.log));
  }
}

TEST_P(ZeroPoints, WithTheZDisplayInvertedTheLiftStillRunsFirst) {
  ParamTable[P::ZAXDIS].value = 1;
  m().ManuellZustand = 6;
  At(0, 0, 0);
  m().MoveToZeropoint(8);
  EXPECT_EQ(m().ManualCommandBuffers[0], "$E82,z-5000\r");
  EXPECT_EQ(m().ManualCommandBuffers[2], "");
  EXPECT_EQ(m().ToolLiftRunning, 1);
}

// The full zero move is refused with error 12 and the state stays 6. The lift alone still runs,
// but under a different header than the guard-closed $E82.
TEST_P(ZeroPoints, WithTheGuardOpenOnlyTheToolLiftRunsAndSlowly) {
  ErrorRecorder errors;
  GuardOpen = 1;
  m().ManuellZustand = 6;
  At(0, 0, 0);
  m().MoveToZeropoint(0);
  EXPECT_EQ(errors.numbers, std::vector<int32_t>{12});
  EXPECT_EQ(m().ManuellZustand, 6);
  m().MoveToZeropoint(8);
  EXPECT_EQ(m().ManualCommandBuffers[0], "$E86,z-5000\r");
  EXPECT_EQ(m().ManuellZustand, 40);
}

// From Z 0 the first call goes to Z -5000 (UZ 5000 minus TLIFT 10000) and then over X/Y. A second
// call from there only lowers by 10000 onto Z 5000. Each leg is followed by position polls of its
// axes.
TEST_P(ZeroPoints, KindNineLiftsOverTheZeroPointThenLowersOntoIt) {
  Enter();
  At(0, 0, 0);
  m().MoveToZeropoint(9);
  RunUntil([&] { return m().ManuellZustand == 6; });
  EXPECT_EQ(Sent(), (Lines{"$E82,z-5000\r", "@PZ\r", "@PZ\r", "$E81,x10000,y20000\r", "@PX\r", "@PX\r", "@PY\r"}));
  EXPECT_EQ((std::vector<int32_t>{axes[0], axes[1], axes[2]}), (std::vector<int32_t>{10000, 20000, -5000}));
  sent.clear();
  m().MoveToZeropoint(9);
  RunUntil([&] { return m().ManuellZustand == 6; });
  EXPECT_EQ(Sent(), (Lines{"$E82,z10000\r", "@PZ\r", "@PZ\r"}));
  EXPECT_EQ(axes[2], 5000);
}

// Y already stands at 20000. A kind-2 move sends only its X leg and skips both Z legs, and the
// fourth-axis leg of kind 10 is followed by @PU polls.
TEST_P(ZeroPoints, AnXyOnlyMovePassesTheZLegsAndAFourthAxisLegIsPolledAsSuch) {
  FourthAxisOn = 1;
  Enter();
  At(0, 20000, 0, 0);
  m().MoveToZeropoint(2);
  RunUntil([&] { return m().ManuellZustand == 6; });
  EXPECT_EQ(Sent(), (Lines{"$E80,x10000\r", "@PX\r", "@PX\r", "@PY\r"}));
  sent.clear();
  At(0, 0, 0, 500);
  m().MoveToZeropoint(10);
  RunUntil([&] { return m().ManuellZustand == 6; });
  EXPECT_EQ(Sent(), (Lines{"$E83,u-500\r", "@PU\r", "@PU\r"}));
  EXPECT_EQ(m().ManualControlsEnabled, 1);
}

// Offline, nothing is sent. The machine enters state 70 and moves MachinePosition itself in steps
// of at most 50 until state 74. Starting at Z 9000, above the zero point's 5000, Z moves first.
TEST_P(ZeroPoints, OfflineAZeroMoveCreepsInFiftyMicronStepsZUpFirst) {
  ControllerOffline = 1;
  Enter();
  At(0, 0, 9000);
  m().MoveToZeropoint(0);
  EXPECT_EQ(m().ManuellZustand, 70);
  std::vector<int32_t> order;  // the axis each step moved
  int32_t last[3] = {0, 0, 9000};
  RunUntil([&] {
    for (int a = 0; a < 3; ++a)
      if (MachinePosition[a] != last[a]) {
        EXPECT_LE(std::abs(MachinePosition[a] - last[a]), 50);
        if (order.empty() || order.back() != a) order.push_back(a);
        last[a] = MachinePosition[a];
      }
    return m().ManuellZustand == 74;
  }, 2000);
  EXPECT_EQ((std::vector<int32_t>{MachinePosition[0], MachinePosition[1], MachinePosition[2]}),
            (std::vector<int32_t>{10000, 20000, 5000}));
  EXPECT_EQ(order.front(), 2);
  EXPECT_TRUE(Sent().empty());
  RunBeats(2);
  EXPECT_EQ(AxesMoving, 0) << "the idle machine shows the axes standing";

  // From below: X/Y first, then Z lowers.
  At(0, 0, 0);
  order.clear();
  // Only Z's last value is reset. The first step after At(0, 0, 0) may therefore record X, and
  // only order.back() is checked.
  last[2] = 0;
  m().MoveToZeropoint(0);
  RunUntil([&] {
    for (int a = 0; a < 3; ++a)
      if (MachinePosition[a] != last[a]) {
        if (order.empty() || order.back() != a) order.push_back(a);
        last[a] = MachinePosition[a];
      }
    return m().ManuellZustand == 74;
  }, 2000);
  EXPECT_EQ(order.back(), 2);
}

// writes pairs a parameter index with the value it must hold after SetZeropoint.
struct SetZeroCase {
  int32_t kind;
  const char* log;
  std::vector<std::pair<int, int32_t>> writes;
};

// With the device offset on, the written X/Y are position minus offset: 5000 − 100 = 4900 and 6000
// − 200 = 5800. Kind 6 stores Z minus UZ (7000 − 5000) at WT1 + 2 with JobTool 3. Kind 13 moves MX
// by the same 3900 as NX, which keeps the 50000 width.
TEST_P(ZeroPoints, SetZeropointWritesItsParametersMarksThemAndLogsThem) {
  ParamTable[P::XNULLOFFS].value = 100;
  ParamTable[P::YNULLOFFS].value = 200;
  ParamTable[P::NX].value = 1000;
  ParamTable[P::NY].value = 2000;
  ParamTable[P::MX].value = 51000;
  ParamTable[P::MY].value = 32000;
  JobTool = 3;
  ActiveTool = 0;
  window.deviceOffset = true;
  const SetZeroCase cases[] = {
      {1, "SetZeropointXY", {{P::UX, 4900}, {P::UY, 5800}}},
      {2, "SetZeropointX", {{P::UX, 4900}}},
      {24, "SetZeropointZ", {{P::UZ, 7000}, {P::WLENR, 0}}},
      {5, "SetParkPosition", {{P::PX, 4900}, {P::PY, 5800}, {P::PZ, 7000}}},
      {9, "SetParkPositionZ", {{P::PZ, 7000}}},
      {6, "SetZ", {{P::WT1 + 2, 7000 - 5000}}},
      {10, "SetZeropoint4", {{P::X4U, 8000}}},
      // The area's lower-left corner moves and it keeps its 50 mm by 30 mm.
      {13, "SetWorkpieceArea bl", {{P::MX, 54900}, {P::MY, 35800}, {P::NX, 4900}, {P::NY, 5800}}},
      {14, "SetWorkpieceArea ur", {{P::MX, 4900}, {P::MY, 5800}}},
  };
  for (const SetZeroCase& c : cases) {
    SCOPED_TRACE(c.kind);
    // Kinds 13 and 14 rewrite MX/MY/NX/NY, and kind 6 reads UZ, so these are restored before each
    // case.
    ParamTable[P::UZ].value = 5000;
    ParamTable[P::MX].value = 51000, ParamTable[P::MY].value = 32000;
    ParamTable[P::NX].value = 1000, ParamTable[P::NY].value = 2000;
    for (const auto& w : c.writes) ParamTable[w.first].dirty = 0;
    ParamsModified = 0;
    m().ManuellZustand = 6;
    At(5000, 6000, 7000, 8000);
    m().SetZeropoint(c.kind);
    for (const auto& w : c.writes) {
      EXPECT_EQ(ParamTable[w.first].value, w.second) << ParamTable[w.first].key;
      EXPECT_EQ(ParamTable[w.first].dirty, 1) << ParamTable[w.first].key;
    }
    EXPECT_TRUE(protocol.Has(c.log));
    EXPECT_EQ(ParamsModified, 1);
    EXPECT_EQ(m().ManuellZustand, 6) << "no lift for these kinds";
  }
  // The clear of the saved plot must have been logged by at least one of the kinds.
  EXPECT_TRUE(protocol.Has("Plotten ClearSaved"));
}

// With tool-length zeroing active, kind 0 records the active tool 2 in WLENR. The block surface
// becomes Z minus that tool's 40000 length, and the lift of TLIFT goes to buffer 0 with state 40.
TEST_P(ZeroPoints, SettingTheZeroPointLiftsTheToolAndTakesTheBlockSurface) {
  ParamTable[P::WLNULL].value = 1;
  ParamTable[P::WLDONE].value = 1;
  ParamTable[P::WLEN1 + 1].value = 40000;
  ActiveTool = 2;
  window.jobLoaded = true;
  m().ManuellZustand = 6;
  At(5000, 6000, 7000);
  m().SetZeropoint(0);
  EXPECT_EQ(ParamTable[P::UX].value, 5000);
  EXPECT_EQ(ParamTable[P::UZ].value, 7000);
  EXPECT_EQ(ParamTable[P::WLENR].value, 2);
  EXPECT_EQ(ParamTable[P::SURBL2].value, 7000 - 40000);
  EXPECT_EQ(m().ManuellZustand, 40);
  EXPECT_EQ(m().ManualCommandBuffers[0], "$E82,z-10000\r");
  EXPECT_EQ(window.redrawn, 1);
}

// With SpecialParamsMode 2 the program state switches to ZsCommand with command 25 instead of only
// writing locally.
TEST_P(ZeroPoints, AControllerThatKeepsTheZeroPointGetsItWritten) {
  SpecialParamsMode = 2;
  m().ManuellZustand = 6;
  m().SetZeropoint(2);
  EXPECT_EQ(CurrentZustand, ZsCommand);
  EXPECT_EQ(CommandOp, 25);
}

// At level 0 each of the two sets and the three probe moves reports not-permitted once, for 5 in
// total. At level 1 kind 20 is accepted and enters state 30.
TEST_P(ZeroPoints, TheOperatorLevelWritesNoZeroPoint) {
  UserLevelsOn = 1;
  CurrentUserLevel = 0;
  ProbeOptionOn = 1;
  m().ManuellZustand = 6;
  for (int kind : {0, 21}) m().SetZeropoint(kind);
  for (int kind : {20, 21, 22}) m().MoveToZeropoint(kind);
  EXPECT_EQ(window.notPermitted, 5);
  EXPECT_EQ(ParamTable[P::UX].dirty, 0);
  EXPECT_EQ(m().ManuellZustand, 6);
  CurrentUserLevel = 1;
  m().MoveToZeropoint(20);
  EXPECT_EQ(m().ManuellZustand, 30);
}

// UZ is the plate's Z plus ZABOFFS (13000 − 500 = 12500). The angle 1.234 is stored as 123, and
// the X value also goes into the slot for work offset 1.
TEST_P(ZeroPoints, TheProbePlateResultBecomesTheZeroPoint) {
  ParamTable[P::ZABOFFS].value = -500;
  ParamTable[P::USEMULTIPLE0].value = 1;
  ActiveWorkOffset = 1;
  window.plate = {11000, 12000, 13000, 1.234, true};
  m().ManuellZustand = 6;
  m().SetZeropoint(21);
  EXPECT_EQ(ParamTable[P::UX].value, 11000);
  EXPECT_EQ(ParamTable[P::UY].value, 12000);
  EXPECT_EQ(ParamTable[P::UZ].value, 12500);
  EXPECT_EQ(ParamTable[P::WTAST].value, 123);
  EXPECT_EQ(ParamTable[P::N1X + 4].value, 11000) << "stored into the active work offset G55";
  EXPECT_EQ(ActiveZeroZ, 12500);
  EXPECT_TRUE(protocol.Has("Tastplatte, Übernahem mit Winkel"));
}

// holdMoves keeps the approach running until state 35. The test then puts the controller's Z at
// 30000 and sends reply byte 6. The machine answers with @B, and UZ becomes 30000 + SURBL 2000 =
// 32000.
TEST_P(ProbeBlock, AFreeSensorIsApproachedAndTheTouchGivesTheZeroPoint) {
  ProbeOptionOn = 1;
  ControllerInputMoves = 1;
  ParamTable[P::SURBL].value = 2000;
  Enter();
  At(0, 0, 0);
  holdMoves = true;
  m().MoveToZeropoint(20);
  RunUntil([&] { return m().ManuellZustand == 35; });
  axes[2] = 30000;
  PutReplyByte(6);  // the probe input goes on
  holdMoves = false;
  RunUntil([&] { return m().ManuellZustand == 6; });
  const Lines lines = Sent();
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ((Lines{lines.begin(), lines.begin() + 3}), (Lines{"@I221\r", "$I86,z100000\r", "@PZ\r"}));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "@B\r"), lines.end());
  EXPECT_EQ(ParamTable[P::UZ].value, 32000);
  EXPECT_EQ(ParamTable[P::UZ].dirty, 1);
  // Then the lift to the safety height over the block.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "$E82,z-10000\r"), lines.end());
}

// An input that is already on ("@I221,1") and a short reply both stop before any move, with no
// error. An approach that ends without a touch gives error 106. The POP leaves the manual mode
// that Enter pushed, so the next case can push it again.
TEST_P(ProbeBlock, OddRepliesAndMissedTouchesStoreNothing) {
  ProbeOptionOn = 1;
  struct Case {
    const char* reply;
    bool moves;
    int32_t error;
  };
  for (const Case c : {Case{"@I221,1\r", false, 0}, Case{"@I22\r", false, 0}, Case{"@I221,0\r", true, 106}}) {
    SCOPED_TRACE(c.reply);
    ErrorRecorder errors;
    ParamTable[P::UZ].dirty = 0;
    probeReply = c.reply;
    Enter();
    m().MoveToZeropoint(20);
    RunUntil([&] { return m().ManuellZustand == 6; });
    const Lines lines = Sent();
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "$E86,z100000\r") != lines.end(), c.moves);
    EXPECT_EQ(ParamTable[P::UZ].dirty, 0);
    EXPECT_EQ(errors.numbers, c.error ? std::vector<int32_t>{c.error} : std::vector<int32_t>{});
    ZustandOp(POP, 0);
  }
}

// From Z -10000 with ABMZ 40000, the 100000 approach is shortened to 50000 so that it ends at the
// table limit.
TEST_P(ProbeBlock, WithSoftLimitsTheApproachEndsAtTheTable) {
  ProbeOptionOn = 1;
  SoftLimitsActive = 1;
  ParamTable[P::ABMZ].value = 40000;
  m().ManuellZustand = 6;
  MachinePosition[2] = -10000;
  m().MoveToZeropoint(22);
  EXPECT_EQ(m().ManualCommandBuffers[0], "$E86,z50000\r");
  EXPECT_EQ(m().ProbeBlockKind, 22);
  ProbeOptionOn = 0;
  m().ManuellZustand = 6;
  m().MoveToZeropoint(20);
  EXPECT_EQ(m().ManuellZustand, 6) << "without the sensor nothing happens";
}

// ProbeBlock is an alias of ZeroPoints, and instantiating it separately gives the probe tests
// their own suite name.
INSTANTIATE_TEST_SUITE_P(BothInstances, ZeroPoints, kAllInstances);
INSTANTIATE_TEST_SUITE_P(BothInstances, ProbeBlock, kAllInstances);

}  // namespace
