/*
 * Drives the DIN/ISO record loop (format 3, absolute mode) with emitted axis moves and checks the
 * lines sent to the played controller. Parameterized cases cover several areas. These are the path
 * speed from the F word, the dwell limit per format and spindle restarts between copies. They also
 * include the order of split rapids, absolute and relative coordinate lines, arcs in each plane,
 * the sub-sequence mark, tool-change points and the fourth axis U.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "job/JobEmitters.h"
#include "operations/ConnectionFacts.h"
#include "run/JobOutputs.h"
#include "settings/PrintMode.h"
#include "tests/run/RecordLoopPlayed.h"

namespace {

class NcLoop : public RecordLoopPlayed {
 protected:
  void SetUp() override {
    RecordLoopPlayed::SetUp();
    UseFormat(3);
    EmitAbsoluteMode(1);
  }
  // Clears the fourth-axis and 3D-printing flags before the shared tear-down, so no later test
  // inherits them.
  void TearDown() override {
    FourthAxisOn = 0;
    Printing3DActive = 0;
    RecordLoopPlayed::TearDown();
  }
};

struct SpeedCase {
  int32_t gi, feed, gmx;
  const char* line;  // "" none
};

class NcSpeed : public NcLoop, public testing::WithParamInterface<SpeedCase> {};

TEST_P(NcSpeed, TheFWordBecomesTheToolsPathSpeedUnderItsLimits) {
  const SpeedCase& c = GetParam();
  ParamTable[P::GI].value = c.gi;
  ParamTable[P::GMX].value = c.gmx;
  Axes(1000, 1000, 0, 1);
  EmitFeedRates(c.feed, 0, 0);
  Axes(3000, 1000, -500, 0);
  // Seeds WV1's sent value with -7, so the test can tell whether the run sent a speed: the value
  // stays -7 when no G line goes out.
  ParamTable[P::WV1].sentValue = -7;
  ASSERT_TRUE(Run()) << Stream();
  if (*c.line) {
    EXPECT_EQ(Count(c.line), 1) << Stream();
    // The number after the five characters "G201," is the speed that WV1's sent value must then
    // hold.
    EXPECT_EQ(ParamTable[P::WV1].sentValue, std::stoi(std::string(c.line).substr(5)));
  } else {
    EXPECT_EQ(CountPrefix("G"), 0) << Stream();
    EXPECT_EQ(ParamTable[P::WV1].sentValue, -7);
  }
}

// A feed of 12 goes out as 12000, GMX 8000 caps it at 8000, a feed of 0 sends no speed line, and
// GI 1 sends none either.
INSTANTIATE_TEST_SUITE_P(Cases, NcSpeed,
                         testing::Values(SpeedCase{0, 12, 100000, "G201,12000\r"},
                                         SpeedCase{0, 12, 8000, "G201,8000\r"}, SpeedCase{0, 0, 100000, ""},
                                         SpeedCase{1, 12, 100000, ""}),
                         qvtest::CaseIndexName);

// The dwell limit of the DIN/ISO loop is far above the plotter formats' one.
struct DwellCase {
  int32_t format;
  bool sent;
};

class LongDwell : public RecordLoopPlayed, public testing::WithParamInterface<DwellCase> {};

TEST_P(LongDwell, IsSentOnlyInTheDinIsoLoop) {
  UseFormat(GetParam().format);
  if (GetParam().format == 3) EmitAbsoluteMode(1);
  Move3D(1000, 1000, 0, 1);
  // Both dwells are emitted; W20000 is expected in every format, W50000 only in format 3.
  EmitDwell(50000);
  EmitDwell(20000);
  Move3D(2000, 1000, -500, 0);
  ASSERT_TRUE(Run()) << Stream();
  EXPECT_EQ(WasSent("W50000\r"), GetParam().sent) << Stream();
  EXPECT_TRUE(WasSent("W20000\r")) << Stream();
}

INSTANTIATE_TEST_SUITE_P(Formats, LongDwell,
                         testing::Values(DwellCase{3, true}, DwellCase{0, false}, DwellCase{4, false}),
                         qvtest::CaseIndexName);

// Two copies side by side; the job's last spindle word decides whether the spindle is off.
struct CopyCase {
  int32_t lastSpindle;
  int restarts;
};

class NcCopies : public NcLoop, public testing::WithParamInterface<CopyCase> {};

TEST_P(NcCopies, RestartTheSpindleOnlyWhenItWasOff) {
  // The spindle output is the speed in 1/24000 of full scale: 18000 is 191, 12000 is 127.
  for (auto [key, value] : {std::pair{P::NUANZX, 2}, {P::SDREH, 12000}, {P::NOAO, 1}, {P::MCD, 1}, {P::DREH, 24000}})
    ParamTable[key].value = value;
  // The job starts the spindle at 18000 and ends with the case's spindle word. With NUANZX 2 the
  // second copy sends D127, the SDREH speed of 12000, only when that last word was 0.
  EmitPower(18000);
  Axes(1000, 1000, 0, 1);
  Axes(2000, 1000, -500, 0);
  EmitPower(GetParam().lastSpindle);
  // Two copies get more beats than the default 5000.
  ASSERT_TRUE(Run(8000)) << Stream();
  EXPECT_EQ(Count("D127\r"), GetParam().restarts) << Stream();
  EXPECT_EQ(CountPrefix("V201,"), 2) << Stream();
  EXPECT_TRUE(WasSent("D0\r"));
}

INSTANTIATE_TEST_SUITE_P(Cases, NcCopies, testing::Values(CopyCase{18000, 0}, CopyCase{0, 1}), qvtest::CaseIndexName);

struct SplitCase {
  double z;
  bool zFirst;
};

class SplitRapid : public NcLoop, public testing::WithParamInterface<SplitCase> {};

TEST_P(SplitRapid, PutsTheZLineOnTheSafeSideOfTheXYLine) {
  // With NO3DATG0 set, the rapid to (5000,2000) goes out as a separate XY line and Z line.
  ParamTable[P::NO3DATG0].value = 1;
  Axes(1000, 1000, -3000, 1);
  Axes(5000, 2000, GetParam().z, 1);
  ASSERT_TRUE(Run()) << Stream();
  const int xy = IndexOf("V1,X5000,Y2000\r");
  // The Z line is searched for only after the first rapid's V2 line, so that rapid's own Z line
  // cannot be found instead.
  const int z = IndexOf("V3,Z" + std::to_string(static_cast<int>(GetParam().z)) + "\r", IndexOf("V2,X1000,Y1000\r"));
  ASSERT_NE(xy, -1) << Stream();
  ASSERT_NE(z, -1) << Stream();
  EXPECT_EQ(z < xy, GetParam().zFirst) << Stream();
}

// With Z -6000 the Z line is expected before the XY line; with Z -1000, after it.
INSTANTIATE_TEST_SUITE_P(Cases, SplitRapid, testing::Values(SplitCase{-6000, true}, SplitCase{-1000, false}),
                         qvtest::CaseIndexName);

// Three work moves (Z down, X, then Y and Z): the lines of each coordinate mode.
struct ModeCase {
  int32_t rel;
  const char* lines[3];
};

class CoordinateMode : public NcLoop, public testing::WithParamInterface<ModeCase> {};

TEST_P(CoordinateMode, NamesTheProfileOnceAndZOnlyWhenItMoves) {
  // REL 1 gives lowercase relative lines and REL 0 uppercase absolute ones; in both, a move that
  // keeps Z names no Z.
  ParamTable[P::REL].value = GetParam().rel;
  Axes(1000, 1000, 0, 1);
  Axes(1000, 1000, -2000, 0);
  Axes(4000, 1000, -2000, 0);
  Axes(4000, 3000, -2500, 0);
  ASSERT_TRUE(Run()) << Stream();
  const int first = IndexOf(GetParam().lines[0]);
  ASSERT_NE(first, -1) << Stream();
  EXPECT_EQ(IndexOf(GetParam().lines[1], first), first + 1) << Stream();
  EXPECT_EQ(IndexOf(GetParam().lines[2], first), first + 2) << Stream();
}

// In relative mode the moves from (1000,1000,0) give x0,y0,z-2000, then x3000,y0, then
// x0,y2000,z-500; in absolute mode the same points appear as emitted.
INSTANTIATE_TEST_SUITE_P(
    Modes, CoordinateMode,
    testing::Values(ModeCase{1, {"V201,x0,y0,z-2000\r", "x3000,y0\r", "x0,y2000,z-500\r"}},
                    ModeCase{0, {"V201,X1000,Y1000,Z-2000\r", "X4000,Y1000\r", "X4000,Y3000,Z-2500\r"}}),
    qvtest::CaseIndexName);

// With GI set, the Z-only work move down to -2000 goes out as V301 and the one up to -500 as V101.
TEST_F(NcLoop, WithGiAZOnlyMoveRunsOnThePlungeOrLiftProfile) {
  ParamTable[P::GI].value = 1;
  Axes(1000, 1000, 0, 1);
  Axes(1000, 1000, -2000, 0);
  Axes(1000, 1000, -500, 0);
  ASSERT_TRUE(Run()) << Stream();
  EXPECT_TRUE(WasSent("V301,Z-2000\r")) << Stream();
  EXPECT_TRUE(WasSent("V101,Z-500\r")) << Stream();
}

// Arcs in the three planes: the coordinate marked -1 names the plane left out.
struct ArcCase {
  double cx, cy, cz, angle;
  const char* line;  // "" none
};

class NcArc : public NcLoop, public testing::WithParamInterface<ArcCase> {};

TEST_P(NcArc, SendsTheArcOfItsPlaneAndNothingForItsPoints) {
  const ArcCase& c = GetParam();
  Axes(1000, 1000, -1000, 1);
  Axes(1000, 1000, -1000, 0);
  PenUp = 0;
  // PenUp 0 makes the arc a work record; the two points emitted before EmitArc with zeros ends it
  // belong to the arc.
  EmitArc(c.cx, c.cy, c.cz, c.angle, 1);
  Axes(1500, 1500, -1200, 0);
  Axes(2000, 1000, -1400, 0);
  EmitArc(0, 0, 0, 0, 0);
  Axes(2000, 3000, -1400, 0);
  ASSERT_TRUE(Run()) << Stream();
  if (*c.line)
    EXPECT_EQ(Count(c.line), 1) << Stream();
  else
    EXPECT_EQ(CountPrefix("K"), 0) << Stream();
  // The arc's points move nothing; the move after the arc starts from its end.
  EXPECT_FALSE(WasSent("X1500,Y1500,Z-1200\r")) << Stream();
  // Z stays at -1400, so the work line after the arc names only X and Y.
  EXPECT_TRUE(WasSent("V201,X2000,Y3000\r")) << Stream();
}

// XY (cz -1), YZ (cx -1) and XZ (cy -1) arcs each send one K201 line with the two coordinates of
// their plane; an angle of -0.0000005 or zero offsets send no arc line.
INSTANTIATE_TEST_SUITE_P(Planes, NcArc,
                         testing::Values(ArcCase{500, 0, -1, 3.14159, "K201,x500,y0,p3141591\r"},
                                         ArcCase{-1, 500, 200, -1.5, "K201,y500,z200,p-1500000\r"},
                                         ArcCase{500, -1, 200, 1.5, "K201,x500,z200,p1500001\r"},
                                         ArcCase{500, 0, -1, -0.0000005, ""}, ArcCase{0, 0, -1, 1.5, ""}),
                         qvtest::CaseIndexName);

TEST_F(NcLoop, TheSubSequenceRecordWaitsForStandstillAndGoesOn) {
  Axes(1000, 1000, 0, 1);
  Axes(2000, 1000, -500, 0);
  // The work-offset mark is sent as @X between the two work lines.
  EmitWorkOffsetMark();
  Axes(3000, 1000, -500, 0);
  ASSERT_TRUE(Run()) << Stream();
  const int before = IndexOf("V201,X2000,Y1000,Z-500\r");
  const int after = IndexOf("X3000,Y1000\r");
  ASSERT_NE(before, -1) << Stream();
  ASSERT_NE(after, -1) << Stream();
  // @X is searched for from the first work line on and must come before the line that continues to
  // X3000.
  EXPECT_NE(IndexOf("@X\r", before), -1);
  EXPECT_LT(IndexOf("@X\r", before), after);
}

// A program's tool-change point (a move without axes) takes the tool by the change mode.
struct PointCase {
  int32_t ww, tool, active;
  bool logged;
};

class ToolPoint : public NcLoop, public testing::WithParamInterface<PointCase> {};

TEST_P(ToolPoint, TakesTheToolByTheChangeMode) {
  const PointCase& c = GetParam();
  ParamTable[P::WW].value = c.ww;
  // Only tool 1 and the case's tool are marked as used by the job.
  for (int n = 0; n < 32; ++n) JobToolsUsed[n] = n == 1 || n == c.tool;
  Axes(1000, 1000, 0, 1);
  Axes(2000, 1000, -500, 0);
  CurrentJobTool = c.tool;
  PenUp = 1;
  // With a mask of 0 the move names no axis; this is the tool-change point, and it asks for
  // CurrentJobTool.
  EmitAxesMove(0, 0, 0, 0, 0);
  ASSERT_TRUE(Run()) << Stream();
  EXPECT_EQ(ActiveTool, c.active);
  if (c.logged) EXPECT_TRUE(protocol.Has("New tool " + std::to_string(c.tool)));
}

// WW 3 makes tool 4 active and logs it; WW 0 leaves tool 1 active.
INSTANTIATE_TEST_SUITE_P(Modes, ToolPoint,
                         testing::Values(PointCase{3, 4, 4, true}, PointCase{0, 4, 1, false}),
                         qvtest::CaseIndexName);

class FourthAxis : public NcLoop {
 protected:
  void SetUp() override {
    NcLoop::SetUp();
    FourthAxisOn = 1;
  }
};

TEST_F(FourthAxis, ARapidNamesTheProfileOfItsLongestAxis) {
  // Mask 0xF adds the fourth axis U to X, Y and Z, and the last argument is the U position.
  Axes(1000, 1000, 0, 1, 0xF, 0);
  Axes(1500, 1200, 0, 1, 0xF, 9000);
  Axes(9000, 1200, 0, 1, 0xF, 9000);
  ASSERT_TRUE(Run()) << Stream();
  const int u = IndexOf("V7,X1500,Y1200,U9000\r");
  ASSERT_NE(u, -1) << Stream();
  // The rapid that turns U by 9000 is wrapped in W10 lines before and after it; the next rapid,
  // with U unchanged, goes out as V1 naming only X.
  EXPECT_EQ(Lines()[u - 1], "W10\r");
  EXPECT_EQ(Lines()[u + 1], "W10\r");
  EXPECT_TRUE(WasSent("V1,X9000\r")) << Stream();
}

TEST_F(FourthAxis, WorkMovesWithTheAxisRunOnTheirProfiles) {
  // The work move that turns only U goes out as V9 right after a G9,20000 speed line.
  ParamTable[P::X4GM].value = 30000;
  EmitFeedRates(20, 0, 0);
  Axes(1000, 1000, -500, 1, 0xF, 0);
  Axes(3000, 1000, -500, 0, 0xF, 4000);
  Axes(3000, 1000, -500, 0, 0xF, 8000);
  Axes(3000, 1000, -900, 0, 0xF, 8000);
  ASSERT_TRUE(Run()) << Stream();
  EXPECT_TRUE(WasSent("V201,X3000,U4000\r")) << Stream();
  const int g9 = IndexOf("G9,20000\r");
  ASSERT_NE(g9, -1) << Stream();
  EXPECT_EQ(Lines()[g9 + 1], "V9,U8000\r");
  // The Z-only move from -500 to -900 goes out as z-400.
  EXPECT_TRUE(WasSent("V201,z-400\r")) << Stream();
}

TEST_F(FourthAxis, TheRotarySpeedFollowsTheRadiusOfTheTool) {
  // These settings put the tool at radius 10000 from the rotary axis, which the speed line below
  // is worked out from.
  ParamTable[P::X4PROG].value = 3;
  ParamTable[P::ZAXDIS].value = 1;
  ParamTable[P::X4GE].value = 900000;
  ParamTable[P::UZ].value = 0;
  EmitFeedRates(10, 0, 0);
  Axes(0, 0, 10000, 1, 0xF, 0);
  Axes(0, 1000, 10000, 0, 0xF, 90000);
  ASSERT_TRUE(Run()) << Stream();
  // r 10000: c = 62831, t = 6.2831 s, v = 360000 / t.
  const int g8 = IndexOf("G8,57296\r");
  ASSERT_NE(g8, -1) << Stream();
  // The move that turns U by 90000 and Y by 1000 goes out as V8 right after its speed line.
  EXPECT_EQ(Lines()[g8 + 1], "V8,Y1000,U90000\r");
}

}  // namespace
