// Position moves against a played controller.
#include "operations/PosMove.h"

#include <array>

#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/operations/PlayedOperation.h"

namespace {

using LineList = std::vector<std::string>;

// Each position-move test starts from the job-loaded state, with the listed parameters at zero and
// the machine unhomed at position zero. Copying every value into sentValue marks all parameters as
// already sent, so setup lines appear only when a test changes a value afterwards, as
// ChangedSpeedsAreSentFirst does with GEY.
class PositionMove : public PlayedOperation {
 protected:
  void SetUp() override {
    PlayedOperation::SetUp();
    for (int n : {P::UX, P::UY, P::UZ, P::X4U, P::PX, P::PY, P::PZ, P::TLIFT, P::MBC, P::ZAXDIS, P::RAVENTO,
                  P::X4NULLREIHE, P::SEP, P::WLNULL, P::LKMESS})
      ParamTable[n].value = 0;
    ParamTable[P::TOP].value = 500;
    for (int n = 0; n < kParamCount; ++n) ParamTable[n].sentValue = ParamTable[n].value;
    PosMoveSetupPending = 0;
    FourthAxisOn = 0;
    MachineHomed = 0;
    for (int a = 0; a < 4; ++a) MachinePosition[a] = 0;
    // The move's message is shown once per beat, so its boxes reach the modal answerer while the
    // move runs.
    showBoxes = [] { ShowPosMoveMessage(); };
    ZustandOp(PUSH, ZsJobLoaded);
  }
  // RunWhile beats until ZsPosMove leaves the stack. The assert fails the test if that takes more
  // than 3000 beats.
  void Move(int32_t kind) {
    PosMoveKind = kind;
    ZustandOp(PUSH, ZsPosMove);
    ASSERT_TRUE(RunWhile(ZsPosMove));
  }
  // Only the "$E" move lines, without the @ queries, the # setup lines or the mode switches.
  LineList MoveLines() const {
    LineList out;
    for (const std::string& l : Lines())
      if (l.rfind("$E", 0) == 0) out.push_back(l);
    return out;
  }
};

// zUpXyZDownU holds the four slots in the order they are built, and an empty string means that
// line is left out.
struct LinesCase {
  const char* name;
  int32_t kind;
  std::function<void()> arrange;
  LineList zUpXyZDownU;
};

// Calls BuildPosMoveLines directly, without beats. The digit after $E follows the longer of X and
// Y: x1000,y500 gives $E1 and x500,y-500 gives $E2. A negative Z distance goes first: Z at 5000
// with UZ 0 gives z-5000 as the up line. A positive one goes last, unless ZAXDIS turns the test
// round.
TEST_F(PositionMove, TheLinesOfEachKind) {
  const LinesCase cases[] = {
      {"zero XY, X longer", 1, [] { ParamTable[P::UX].value = 1000, ParamTable[P::UY].value = 500; },
       {"", "$E1,x1000,y500\r", "", ""}},
      {"zero XY, Y as long", 1, [] { ParamTable[P::UX].value = 500, ParamTable[P::UY].value = -500; },
       {"", "$E2,x500,y-500\r", "", ""}},
      {"zero X only", 2, [] { ParamTable[P::UX].value = 1000, ParamTable[P::UY].value = 500; },
       {"", "$E1,x1000\r", "", ""}},
      {"zero Y only", 3, [] { ParamTable[P::UY].value = 700; }, {"", "$E2,y700\r", "", ""}},
      {"zero Z above the tool goes up first", 4, [] { MachinePosition[2] = 5000; }, {"$E3,z-5000\r", "", "", ""}},
      {"zero Z below the tool goes down last", 4, [] { ParamTable[P::UZ].value = 3000; },
       {"", "", "$E3,z3000\r", ""}},
      {"inverted Z display turns the test round", 4,
       [] { ParamTable[P::UZ].value = 3000, ParamTable[P::ZAXDIS].value = 1; }, {"$E3,z3000\r", "", "", ""}},
      {"park from the position", 5,
       [] {
         ParamTable[P::PX].value = 100, ParamTable[P::PY].value = 200, ParamTable[P::PZ].value = -50;
         MachinePosition[0] = 100;
       },
       {"$E3,z-50\r", "$E2,y200\r", "", ""}},
      {"tool lift kept on the table side", 6,
       [] { ParamTable[P::UZ].value = 100, ParamTable[P::TLIFT].value = 500, ParamTable[P::MBC].value = 1; },
       {"", "", "", ""}},
      {"tool lift", 6,
       [] { ParamTable[P::UZ].value = 2000, ParamTable[P::TLIFT].value = 500, ParamTable[P::UX].value = 10; },
       {"", "$E1,x10\r", "$E3,z1500\r", ""}},
      {"special kind up to Z0 and down by the zero", 8,
       [] { ParamTable[P::UZ].value = 2500, ParamTable[P::RAVENTO].value = 1, MachinePosition[2] = 900; },
       {"$E3,Z0\r", "", "$E3,z2500\r", ""}},
      {"start position with the fourth axis", 0,
       [] { FourthAxisOn = 1, ParamTable[P::X4U].value = 90000, MachinePosition[3] = 1000; },
       {"", "", "", "$E7,u89000\r"}},
      {"fourth axis kept", 0,
       [] { FourthAxisOn = 1, ParamTable[P::X4U].value = 90000, ParamTable[P::X4NULLREIHE].value = 2; },
       {"", "", "", ""}},
      {"nothing to do", 9, [] { ParamTable[P::UX].value = 1000; }, {"", "", "", ""}},
      {"remote machine position", 70, [] { PosMoveTarget[0] = 300, PosMoveTarget[3] = 5; },
       {"", "$E1,x300\r", "", "$E7,u5\r"}},
      {"remote work position", 71, [] { PosMoveTarget[1] = 300, ParamTable[P::UY].value = 50; },
       {"", "$E2,y350\r", "", ""}},
      {"remote distance", 72, [] { PosMoveTarget[2] = -40, MachinePosition[2] = 1000; },
       {"$E3,z-40\r", "", "", ""}},
  };
  for (const LinesCase& c : cases) {
    SetUp();
    // SetUp does not clear PosMoveTarget, so each case zeroes it to keep an earlier remote case's
    // targets out.
    PosMoveTarget[0] = PosMoveTarget[1] = PosMoveTarget[2] = PosMoveTarget[3] = 0;
    c.arrange();
    BuildPosMoveLines(c.kind);
    EXPECT_EQ((LineList{PosMoveLineZUp, PosMoveLineXY, PosMoveLineZDown, PosMoveLineU}), c.zUpXyZDownU) << c.name;
    FourthAxisOn = 0;
  }
}

// With the reference monitor and MBC on, X is held to ABMX: 400000 - 100000 = 300000. Y is held to
// ABNY: 0 - 1000 = -1000. Kind 70 as a position and kind 72 as a distance both clip to the same
// line.
TEST_F(PositionMove, RemoteTargetsStayOnTheMachineTable) {
  MachineHomed = 1;
  ReferenceMonitorOn = 1;
  ParamTable[P::MBC].value = 1;
  ParamTable[P::ABMX].value = 400000;
  ParamTable[P::ABNX].value = 0;
  ParamTable[P::ABMY].value = 300000;
  ParamTable[P::ABNY].value = 0;
  MachinePosition[0] = 100000;
  MachinePosition[1] = 1000;
  PosMoveTarget[0] = 900000;
  PosMoveTarget[1] = -5000;
  for (int32_t kind : {70, 72}) {
    BuildPosMoveLines(kind);
    EXPECT_EQ(PosMoveLineXY, "$E1,x300000,y-1000\r") << kind;
  }
  // The flag is not part of SetUp, so it is cleared here for later tests.
  ReferenceMonitorOn = 0;
}

// X4NULLREIHE 0 moves U before the others, 1 moves it after them, and 2 leaves it out.
TEST_F(PositionMove, TheLinesRunZUpXYZDownWithTheFourthAxisByItsOrder) {
  ParamTable[P::SEP].value = 1;
  ParamTable[P::UX].value = 2000;
  ParamTable[P::UY].value = 3000;
  ParamTable[P::X4U].value = 700;
  MachinePosition[2] = 400;
  FourthAxisOn = 1;
  for (const char* l : {"$E3,z-400\r", "$E2,x2000,y3000\r", "$E7,u700\r"}) answers[l] = "\r\x01";
  const std::pair<int, LineList> cases[] = {
      {0, {"$E7,u700\r", "$E3,z-400\r", "$E2,x2000,y3000\r"}},
      {1, {"$E3,z-400\r", "$E2,x2000,y3000\r", "$E7,u700\r"}},
      {2, {"$E3,z-400\r", "$E2,x2000,y3000\r"}},
  };
  for (const auto& [order, expected] : cases) {
    ParamTable[P::X4NULLREIHE].value = order;
    // The read-back answers @P..0 after each move and zeroes MachinePosition, so Z is set back to
    // 400 before each case.
    MachinePosition[0] = MachinePosition[1] = MachinePosition[3] = 0;
    MachinePosition[2] = 400;
    sent.clear();
    Move(0);
    EXPECT_EQ(MoveLines(), expected) << "X4NULLREIHE " << order;
    EXPECT_EQ(IndexOf("@M1\r"), 0);
    EXPECT_GE(IndexOf("@PX\r"), 0) << "positions read back";
  }
  FourthAxisOn = 0;
}

// Raising GEY with setup pending makes the changed speed go out first, between @M0 and @M1.
TEST_F(PositionMove, ChangedSpeedsAreSentFirst) {
  ParamTable[P::GEY].value += 5;
  PosMoveSetupPending = 1;
  Move(9);
  const LineList l = Lines();
  ASSERT_GE(l.size(), 3u);
  EXPECT_EQ(LineList(l.begin(), l.begin() + 3),
            (LineList{"@M0\r", "#E2," + std::to_string(ParamTable[P::GEY].value) + ",30\r", "@M1\r"}));
  EXPECT_EQ(PosMoveSetupPending, 0);
}

// A zero distance sends no $E line, yet the move still switches with @M1 and reads all four
// positions back.
TEST_F(PositionMove, NoDistanceSendsNoMoveButReadsThePositionsBack) {
  for (int32_t kind : {1, 9}) {
    sent.clear();
    Move(kind);
    EXPECT_TRUE(MoveLines().empty()) << kind;
    EXPECT_EQ(Lines().front(), "@M1\r");
    for (const char* q : {"@PX\r", "@PY\r", "@PZ\r", "@PU\r"}) EXPECT_TRUE(WasSent(q)) << kind << q;
  }
  EXPECT_TRUE(protocol.Has("Position move end"));
  EXPECT_TRUE(protocol.Has("Position move XY"));
  EXPECT_EQ(ZustandDepth, 1) << "the move and the read-back have left the stack";
}

// Kind 0 with Z at 800 makes z-800 the up line. The abort arrives while that move runs, so @B
// follows it directly and the XY line never goes out.
TEST_F(PositionMove, AStopInTheZUpMoveSendsNothingFurther) {
  ParamTable[P::UX].value = 1000;
  MachinePosition[2] = 800;
  PosMoveKind = 0;
  ParamTable[P::SEP].value = 1;
  ZustandOp(PUSH, ZsPosMove);
  ASSERT_TRUE(RunUntil([this] { return WasSent("$E3,z-800\r"); }));
  Beat();
  AbortPosMove();
  ASSERT_TRUE(RunWhile(ZsPosMove));
  const LineList l = Lines();
  const int up = IndexOf("$E3,z-800\r");
  EXPECT_EQ(l[static_cast<size_t>(up) + 1], "@B\r");
  EXPECT_EQ(MoveLines(), (LineList{"$E3,z-800\r"}));
  EXPECT_TRUE(WasSent("@PX\r"));
}

// Offline, no line is sent, and at least 2000 ticks pass per move. SEP decides the end position: 2
// takes PX..PZ (11, 22, 33), 3 gives zero, and 0 leaves the 7s.
TEST_F(PositionMove, OfflineTheMoveIsSimulatedByTheStartPosition) {
  ControllerOffline = 1;
  ParamTable[P::PX].value = 11, ParamTable[P::PY].value = 22, ParamTable[P::PZ].value = 33;
  ParamTable[P::UZ].value = 100, ParamTable[P::TLIFT].value = 500;
  const std::pair<int, std::array<int32_t, 3>> cases[] = {{2, {11, 22, 33}}, {3, {0, 0, 0}}, {0, {7, 7, 7}}};
  for (const auto& [sep, expected] : cases) {
    ParamTable[P::SEP].value = sep;
    MachinePosition[0] = MachinePosition[1] = MachinePosition[2] = 7;
    const int32_t started = Tick;
    Move(0);
    EXPECT_GE(Tick - started, 2000);
    EXPECT_EQ((std::array<int32_t, 3>{MachinePosition[0], MachinePosition[1], MachinePosition[2]}), expected)
        << "SEP " << sep;
  }
  EXPECT_TRUE(MoveLines().empty());
  ControllerOffline = 0;
}

// errors collects the ErrorNo value each time the error box is answered. A *033 reply gives error
// 233, then @S, and clears MachineHomed. A *050 reply gives 250, then @B, and keeps it. In both
// cases the positions are still read back.
TEST_F(PositionMove, ALimitErrorReadsThePositionsBackAnyOtherErrorStops) {
  ParamTable[P::UX].value = 1000;
  struct Case {
    const char* reply;
    int32_t error;
    const char* first;
  };
  for (const Case& c : {Case{"*033\r", 233, "@S\r"}, Case{"*050\r", 250, "@B\r"}}) {
    answers["$E1,x1000\r"] = c.reply;
    // The status poll after the read-back reports the homed mark the error left.
    answers["@X\r"] = c.error == 233 ? "@X00\r" : "@X04\r";
    sent.clear();
    errors.clear();
    MachineHomed = 1;
    Move(1);
    EXPECT_EQ(errors, (std::vector<int32_t>{c.error}));
    const int at = IndexOf("$E1,x1000\r");
    EXPECT_EQ(Lines()[static_cast<size_t>(at) + 1], c.first);
    EXPECT_EQ(MachineHomed, c.error == 233 ? 0 : 1) << c.reply;
    EXPECT_TRUE(WasSent("@PX\r"));
  }
}

}  // namespace
