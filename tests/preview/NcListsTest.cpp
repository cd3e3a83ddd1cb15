/*
 * Feeds NC-format records straight into the main list and into numbered subprogram lists, runs
 * BuildNcLists, and reads the X values or colours of list 1. The records bypass the loader: Add
 * walks to a list's tail and appends there, so each list holds its records in call order. The
 * cases cover subprogram calls, absolute and incremental axis modes, runaway recursion, power grey
 * levels, depth shading and the 3D surface map.
 */
#include <cmath>
#include <vector>

#include "job/SurfaceMapCorrection.h"
#include "operations/SurfaceMap.h"
#include "preview/NcLists.h"
#include "preview/SurfaceMap3D.h"
#include "tests/preview/PreviewFixture.h"

namespace {
using qvtest::GlCall;
using qvtest::ListCalls;
using qvtest::PreviewTest;

// An axis mask with X, Y and Z all set, for moves that give every coordinate.
constexpr uint32_t kXYZ = kJobAxisX | kJobAxisY | kJobAxisZ;

// One record appended to the main list (0) or to subprogram list n.
void Add(int list, uint32_t typeWord, double v1, double v2 = 0, double v3 = 0, bool up = false, int tool = 1) {
  // CurrentSubprogram and JobListTail pick the list that AppendJobRecord writes to. Both are set
  // on each call, and CurrentSubprogram goes back to 0 afterwards.
  CurrentSubprogram = list;
  JobListTail = list ? SubprogramLists[list] : JobList;
  while (JobListTail && JobListTail->Next) JobListTail = JobListTail->Next;
  AppendJobRecord(typeWord, v1, v2, v3, 0, up ? 1 : 0, tool);
  CurrentSubprogram = 0;
}
void Move(int list, uint32_t mask, double x, double y, double z, bool up = false) {
  // A 3D move record whose mask names the axes it sets; up is passed on as the pen-up flag.
  Add(list, JrMove3D | mask, x, y, z, up);
}

std::vector<double> Xs(const std::vector<GlCall>& calls) {
  std::vector<double> out;
  for (const GlCall& c : calls)
    if (c.name == "Vertex") out.push_back(c.args[0]);
  return out;
}

class NcLists : public PreviewTest {
 protected:
  void SetUp() override {
    PreviewTest::SetUp();
    DataFormat = 3;
    // Records are added without selecting a tool, so tool 1 is marked used here, and every test
    // reads list 1.
    JobToolsUsed[1] = 1;
  }
};

TEST_F(NcLists, ASubprogramCalledTwiceDrawsFromWhereTheMainProgramIs) {
  Move(0, kXYZ, 1000, 0, 0);
  Add(0, JrSubprogramCall, 5);
  Add(0, JrSubprogramCall, 5);
  Add(5, JrAbsoluteMode, 0);
  Move(5, kJobAxisX, 10000, 0, 0);
  BuildNcLists();
  // Subprogram 5 switches to incremental mode and moves X by 10 on each call, giving 1, then 11,
  // then 21.
  EXPECT_EQ(Xs(ListCalls(1)), (std::vector<double>{1, 11, 21}));
}

TEST_F(NcLists, AxisModesDecidePerAxisWithKorvanit) {
  // With KORVANIT set, the mode value 0x10 makes only X incremental. Y stays absolute and reads 5
  // both times, while X goes 1, 11, 21.
  ParamTable[P::KORVANIT].value = 1;
  Move(0, kXYZ, 1000, 2000, 0);
  Add(0, JrAbsoluteMode, 0x10);  // X incremental
  Move(0, kJobAxisX | kJobAxisY, 10000, 5000, 0);
  Move(0, kJobAxisX | kJobAxisY, 10000, 5000, 0);
  BuildNcLists();
  std::vector<std::vector<double>> v;
  for (const GlCall& c : ListCalls(1))
    if (c.name == "Vertex") v.push_back({c.args[0], c.args[1]});
  EXPECT_EQ(v, (std::vector<std::vector<double>>{{1, 2}, {11, 5}, {21, 5}}));
}

TEST_F(NcLists, IncrementalModeMovesFromThePositionBefore) {
  Move(0, kXYZ, 5000, 0, 0);
  Add(0, JrAbsoluteMode, 0);
  Move(0, kJobAxisX, 10000, 0, 0);
  Move(0, kJobAxisX, 10000, 0, 0);
  BuildNcLists();
  // Mode 0 makes every axis incremental: 5 + 10 + 10.
  EXPECT_EQ(Xs(ListCalls(1)), (std::vector<double>{5, 15, 25}));
}

TEST_F(NcLists, ASubprogramCallingItselfEndsAtTheFullStackAndTheWalkGoesOn) {
  Add(0, JrSubprogramCall, 7);
  Move(0, kXYZ, 3000, 0, 0);
  // Subprogram 7 calls itself until the call stack is full. The walk then carries on to the main
  // move at 3 mm, and the stack is empty again after the build.
  Add(7, JrSubprogramCall, 7);
  BuildNcLists();
  EXPECT_EQ(Xs(ListCalls(1)), (std::vector<double>{3}));
  EXPECT_EQ(JobCallStack.Depth, 0);
}

TEST_F(NcLists, SubprogramsThatCallEachOtherWithoutEndStillFinish) {
  // Caps the walk so that the doubling calls below end within the test.
  SetJobExtentsVisitLimitForTest(100000);
  Move(0, kXYZ, 3000, 0, 0);
  Add(0, JrSubprogramCall, 8);
  Add(8, JrSubprogramCall, 8);
  Add(8, JrSubprogramCall, 8);  // two calls per level: far too many walks to finish
  BuildNcLists();
  EXPECT_EQ(Xs(ListCalls(1)).front(), 3);
}

TEST_F(NcLists, PowerGreyLevels) {
  struct Case {
    int farb, maxPower, power;
    double grey;
  } cases[] = {{3, 0, 10000, 0}, {2, 0, 10000, 1}, {2, 200, 100, 127.0 / 255.0}, {2, 100, 400, 1}};
  for (const Case& c : cases) {
    FreeAllJobLists();
    JobToolsUsed[1] = 1;
    qvtest::GlCalls().clear();
    ParamTable[P::FARB3D].value = c.farb;
    MaxJobPower = c.maxPower;
    Add(0, JrPower, c.power);
    Move(0, kXYZ, 1000, 0, 0);
    BuildNcLists();
    std::vector<double> colour;
    for (const GlCall& call : ListCalls(1)) {
      if (call.name == "Color") colour = call.args;
      // Only the colour set before the first vertex is taken.
      if (call.name == "Vertex") break;
    }
    ASSERT_EQ(colour.size(), 4u);
    EXPECT_NEAR(colour[0], c.grey, 1e-6) << c.farb << " " << c.power;
    EXPECT_EQ(colour[0], colour[2]);
  }
}

TEST_F(NcLists, DepthShadingKeepsTheDominantComponentAndMovesTheOthers) {
  ParamTable[P::WF1].value = 0x6464C8;  // RGB 200, 100, 100: red dominates
  JobBoundingBox.MaxZ = 1000;
  // The worked numbers below use this 1000 as the full depth.
  ResetDepthShading();
  float rgb[3];
  // The shading offset is 128 × 500/1000 = 64, so green and blue go from 100 to 164, while red,
  // the dominant component, stays at 200.
  DepthShadeColour(1, -500, 128, rgb);
  EXPECT_NEAR(rgb[0] * 255, 200, 1e-3);
  EXPECT_NEAR(rgb[1] * 255, 164, 1e-3);
  EXPECT_NEAR(rgb[2] * 255, 164, 1e-3);
  // Strong shading pushes a component over 255: it is taken down by tenths.
  DepthShadeColour(1, -500, 2048, rgb);
  EXPECT_NEAR(rgb[1] * 255, 112.4, 1e-3);  // 100 + 1024 = 1124 → 112.4
  // Equal components: blue wins over green, green over red.
  ParamTable[P::WF1 + 1].value = 0x808080;
  DepthShadeColour(2, 0, 128, rgb);
  DepthShadeColour(2, -1000, 128, rgb);
  // At full depth, red falls to 0 while blue, which wins the tie, stays at 128.
  EXPECT_NEAR(rgb[2] * 255, 128, 1e-3);
  EXPECT_NEAR(rgb[0] * 255, 0, 1e-3);
}

TEST_F(NcLists, AnUpMoveAfterTheOriginAddsOnlyItsOwnPoint) {
  Move(0, kXYZ, 4000, 0, 0, true);
  Move(0, kXYZ, 6000, 0, 0, true);
  BuildNcLists();
  // The first up move from the origin records both its start and its end at X 4; the second adds
  // only X 6.
  EXPECT_EQ(Xs(ListCalls(1)), (std::vector<double>{4, 4, 6}));
}

TEST_F(NcLists, SurfaceMapGridAndLevel) {
  SurfaceMapData& m = SurfaceMap;
  m.columns = 3;
  m.rows = 2;
  m.minX = 0, m.maxX = 20000, m.minY = 0, m.maxY = 10000, m.stepX = 10000, m.stepY = 10000;
  // The height table is 5 × 4 with zero defaults, larger than the 3 × 2 grid. Two cells are
  // raised, to 700 and 300.
  m.heights.assign(5, std::vector<int32_t>(4, 0));
  m.heights[1][1] = 700;
  m.heights[2][2] = 300;
  qvtest::GlCalls().clear();
  DrawSurfaceMap3D(1, 1);
  int strips = 0, vertices = 0;
  for (const GlCall& c : qvtest::GlCalls()) {
    strips += c.name == "Begin";
    vertices += c.name == "Vertex";
  }
  EXPECT_EQ(strips, 2);
  // Row 1: three points, two with a full cell (5 vertices) and one with only the upper one.
  EXPECT_EQ(vertices, 5 + 5 + 2 + 3);
  qvtest::GlCalls().clear();
  DrawSurfaceMap3D(1, 0);
  int corners = 0;
  for (const GlCall& c : qvtest::GlCalls())
    if (c.name == "Vertex") {
      ++corners;
      // With the second argument 0, each of the five vertices sits at 0.7, the 700 at
      // heights[1][1] in millimetres.
      EXPECT_FLOAT_EQ(float(c.args[2]), 0.7f);
    }
  EXPECT_EQ(corners, 5);
}

}  // namespace
