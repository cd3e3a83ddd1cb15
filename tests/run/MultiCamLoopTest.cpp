/*
 * Drives the MultiCAM record loop (format 4) with emitted moves in micrometres and checks the
 * lines sent to the played controller. Each test emits feed rates and moves, runs the loop with
 * Run and finds the sent lines by their text. Rapids go out as V41 lines with absolute coordinates
 * after a G41 speed line. Work moves go out as V201 lines, relative to the last point, after a
 * G201 speed line. Parameterized cases cover the path speed chosen from GI, GMX and WV1, the
 * spindle record under DI, and arcs.
 */
#include <gtest/gtest.h>

#include <string>

#include "job/JobEmitters.h"
#include "tests/run/RecordLoopPlayed.h"

namespace {

class MultiCamLoop : public RecordLoopPlayed {
 protected:
  void SetUp() override {
    RecordLoopPlayed::SetUp();
    // Format 4 selects the MultiCAM loop for every test of this fixture.
    UseFormat(4);
    ParamTable[P::PA00].value = 1;
  }
};

TEST_F(MultiCamLoop, RapidsRunOnThe3DPathAndWorkMovesAreRelative) {
  EmitFeedRates(20, 20, 10);
  Move3D(1000, 1000, 0, 1);
  Move3D(3000, 1000, -500, 0);
  Move3D(3000, 4000, -500, 0);
  ASSERT_TRUE(Run()) << Stream();
  const int rapid = IndexOf("V41,X1000,Y1000,Z0\r");
  ASSERT_NE(rapid, -1) << Stream();
  // The rapid speed 50000 equals the GEX and GEY value set in the shared set-up, not any of the
  // emitted feed rates.
  EXPECT_EQ(Lines()[rapid - 1], "G41,50000\r");
  // Lowercase coordinates are relative: going from (1000,1000,0) to (3000,1000,-500) gives
  // x2000,y0,z-500, and the next line x0,y3000 leaves out z because Z does not change.
  const int work = IndexOf("V201,x2000,y0,z-500\r");
  ASSERT_NE(work, -1) << Stream();
  // An emitted feed of 20 goes out as 20000 on the G201 line.
  EXPECT_EQ(Lines()[work - 1], "G201,20000\r");
  EXPECT_EQ(IndexOf("x0,y3000\r", work), work + 1) << Stream();
  // The plunge is the job's own Z move: no Z line of the tool's depth.
  EXPECT_EQ(CountPrefix("V101,"), 0) << Stream();
}

// A Z-only rapid leaves the path speed unknown, so the next work move names it again.
struct ZRapidCase {
  bool zRapid;
  int speedLines;
};

class ZOnlyRapid : public MultiCamLoop, public testing::WithParamInterface<ZRapidCase> {};

TEST_P(ZOnlyRapid, ResetsThePathSpeed) {
  EmitFeedRates(20, 20, 10);
  Move3D(1000, 1000, 0, 1);
  Move3D(3000, 1000, -500, 0);
  // The Z-only rapid goes out as a V3 line that names only Z, placed between the two work moves.
  if (GetParam().zRapid) Move3D(0, 0, -100, 1);
  Move3D(5000, 1000, -500, 0);
  ASSERT_TRUE(Run()) << Stream();
  EXPECT_EQ(WasSent("V3,Z-100\r"), GetParam().zRapid) << Stream();
  EXPECT_EQ(Count("G201,20000\r"), GetParam().speedLines) << Stream();
}

// Without the Z rapid the G201,20000 line is sent once; with it, the second work move sends it
// again, for two.
INSTANTIATE_TEST_SUITE_P(Cases, ZOnlyRapid, testing::Values(ZRapidCase{false, 1}, ZRapidCase{true, 2}),
                         qvtest::CaseIndexName);

// The speed record: the tool's feed with GI, else the job's speeds within the axis limits.
struct SpeedCase {
  int32_t gi, gmx;
  const char* line;
};

class MultiCamSpeed : public MultiCamLoop, public testing::WithParamInterface<SpeedCase> {};

TEST_P(MultiCamSpeed, GivesTheWorkMovesTheirPathSpeed) {
  ParamTable[P::GI].value = GetParam().gi;
  ParamTable[P::GMX].value = GetParam().gmx;
  ParamTable[P::WV1].value = 7000;
  EmitFeedRates(40, 20, 10);
  Move3D(1000, 1000, 0, 1);
  Move3D(5000, 1000, 0, 0);
  ASSERT_TRUE(Run()) << Stream();
  EXPECT_TRUE(WasSent(GetParam().line)) << Stream();
}

// GI 0 sends the feed of 40 as 40000 while GMX allows it, GMX 30000 caps it at 30000, and GI 1
// sends the tool speed WV1 of 7000 instead.
INSTANTIATE_TEST_SUITE_P(Cases, MultiCamSpeed,
                         testing::Values(SpeedCase{0, 100000, "G201,40000\r"}, SpeedCase{0, 30000, "G201,30000\r"},
                                         SpeedCase{1, 100000, "G201,7000\r"}),
                         qvtest::CaseIndexName);

TEST_F(MultiCamLoop, SpindleRecordsAreIgnoredUnderDi) {
  ParamTable[P::MCD].value = 1;
  ParamTable[P::DREH].value = 24000;
  // Runs the same job once with DI 0 and once with DI 1; the spindle's D127 line is expected only
  // with DI 0.
  for (int32_t di : {0, 1}) {
    ParamTable[P::DI].value = di;
    EmitPower(12000);
    Move3D(1000, 1000, 0, 1);
    Move3D(2000, 1000, 0, 0);
    // Clearing the sent lines before each run and freeing the job lists after it keep the second
    // pass's records and lines apart from the first's.
    sent.clear();
    ASSERT_TRUE(Run()) << Stream();
    EXPECT_EQ(WasSent("D127\r"), di == 0) << di << ": " << Stream();
    FreeAllJobLists();
  }
}

TEST_F(MultiCamLoop, AnArcRunsAtTheSlowerOfTheTwoAxisSpeeds) {
  EmitFeedRates(20, 10, 10);
  Move3D(1000, 1000, 0, 1);
  Move3D(3000, 1000, 0, 0);
  // PenUp 0 makes the arc a work record; EmitArc with all zeros ends it, and the point emitted in
  // between sends no x500,y500 line.
  PenUp = 0;
  EmitArc(500, 0, -1, 1.5, 1);
  Move3D(3500, 1500, 0, 0);
  EmitArc(0, 0, 0, 0, 0);
  Move3D(3500, 3000, 0, 0);
  ASSERT_TRUE(Run()) << Stream();
  const int arc = IndexOf("K201,x500,y0,p1500001\r");
  ASSERT_NE(arc, -1) << Stream();
  // The arc runs at 10000, the lower of the X feed of 20 and the Y feed of 10.
  EXPECT_EQ(Lines()[arc - 1], "G201,10000\r");
  EXPECT_FALSE(WasSent("x500,y500\r")) << Stream();
}

}  // namespace
