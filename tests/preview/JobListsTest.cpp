/*
 * Builds the preview's per-layer display lists from small jobs and checks the recorded GL calls.
 * Each test fills the job through the fixture's emitters, calls BuildJobLists, then reads one
 * list's calls with ListCalls. The helpers below filter those calls into the vertices in order,
 * the colour in force at each vertex, or the colour at one point. Lengths arrive in micrometres
 * and come out in millimetres, with depths turned into negative Z. The last two tests call the
 * radius and refresh-interval functions directly, with no window.
 */
#include <cmath>
#include <vector>

#include "components/ColorBut.h"
#include "components/Image.h"
#include "preview/DrawJob.h"
#include "preview/JobListFrame.h"
#include "preview/JobLists.h"
#include "tests/preview/PreviewFixture.h"

namespace {
using qvtest::GlCall;
using qvtest::ListCalls;
using qvtest::PreviewTest;

// Keeps the argument lists of the Vertex calls in recorded order and skips every other call.
std::vector<std::vector<double>> Vertices(const std::vector<GlCall>& calls) {
  std::vector<std::vector<double>> out;
  for (const GlCall& c : calls)
    if (c.name == "Vertex") out.push_back(c.args);
  return out;
}

// The colour in force at each vertex.
std::vector<std::vector<double>> VertexColours(const std::vector<GlCall>& calls) {
  std::vector<std::vector<double>> out;
  // Stays empty until the first Color call, so a vertex drawn before any colour is paired with an
  // empty vector.
  std::vector<double> colour;
  for (const GlCall& c : calls) {
    if (c.name == "Color") colour = c.args;
    if (c.name == "Vertex") out.push_back(colour);
  }
  return out;
}

// The colour in force at the first vertex at (x, y, z).
std::vector<double> ColourAt(const std::vector<GlCall>& calls, double x, double y, double z) {
  std::vector<double> colour;
  for (const GlCall& c : calls) {
    if (c.name == "Color") colour = c.args;
    // Matches only when all three coordinates are exactly equal, so the expected point must be
    // written as the list holds it: in millimetres, with Z negated.
    if (c.name == "Vertex" && c.args == std::vector<double>{x, y, z}) return colour;
  }
  // When no vertex lies at that point, the result is an empty colour, which then fails the
  // caller's comparison.
  return {};
}

class JobLists : public PreviewTest {};

TEST_F(JobLists, EachUsedLayerGetsItsListWithItsColourAndDepth) {
  // With micrometre units, 2000 becomes a 2 mm depth and 500 becomes 0.5 mm, hence Z −2 and −0.5
  // below.
  ParamTable[P::WT1].value = 2000;       // tool 1 cuts 2 mm deep
  ParamTable[P::WT1 + 1].value = 500;    // tool 2
  Cut(1, {{0, 0}, {10000, 0}});
  Cut(2, {{0, 5000}, {10000, 5000}});
  BuildJobLists();
  // Tool 3 cuts nothing, so its list records no calls and its layer is not shown.
  EXPECT_TRUE(ListCalls(3).empty());
  EXPECT_EQ(W().LayerShown[1], 1);
  EXPECT_EQ(W().LayerShown[3], 0);
  const auto one = ListCalls(1), two = ListCalls(2);
  const auto v1 = Vertices(one), v2 = Vertices(two);
  ASSERT_FALSE(v1.empty());
  ASSERT_FALSE(v2.empty());
  // Down-moves at the layer's depth, given to OpenGL as −Z.
  EXPECT_EQ(v1.back(), (std::vector<double>{10, 0, -2}));
  EXPECT_EQ(v2.back(), (std::vector<double>{10, 5, -0.5}));
  // Red for tool 1 and green for tool 2 come from the fixture's WF1 values, both at full alpha.
  EXPECT_EQ(ColourAt(one, 10, 0, -2), (std::vector<double>{1, 0, 0, 1}));
  EXPECT_EQ(ColourAt(two, 10, 5, -0.5), (std::vector<double>{0, 1, 0, 1}));
  // Set A holds the down-moves, set B the up-moves too.
  const DrawnExtentSet& a = W().DrawnExtents[kExtentsDown];
  // The extents keep depths positive: the deepest is 2 and the shallowest 0.5, while X reaches 10
  // at the end of the cut.
  EXPECT_DOUBLE_EQ(a.MaxX, 10);
  EXPECT_DOUBLE_EQ(a.MaxZ, 2);
  EXPECT_DOUBLE_EQ(a.MinZ, 0.5);
  // Non-zero depths leave the flat flag clear.
  EXPECT_EQ(W().FlatJob, 0);
}

TEST_F(JobLists, EmptyMovesShownAlternateTravelAndDepthAndOtherwiseBreakTheStrip) {
  ParamTable[P::WT1].value = 1000;
  // TLIFT 5000 gives a 5 mm travel height, which the list holds as Z +5.
  ParamTable[P::TLIFT].value = 5000;
  Cut(1, {{0, 0}, {1000, 0}});
  Cut(1, {{2000, 0}, {3000, 0}});
  W().ShowEmptyMoves = 1;
  BuildJobLists();
  // The up-moves' grey pairs: travel (5 below the origin, so +5 as −Z) then depth, the next
  // depth then travel.
  std::vector<double> travelAndDepth;
  const auto calls = ListCalls(1);
  const auto colours = VertexColours(calls);
  const auto vertices = Vertices(calls);
  for (size_t i = 0; i < vertices.size(); ++i)
    if (colours[i] == std::vector<double>{0.5, 0.5, 0.5, 0.5}) travelAndDepth.push_back(vertices[i][2]);
  ASSERT_GE(travelAndDepth.size(), 4u);
  EXPECT_EQ(std::vector<double>(travelAndDepth.begin(), travelAndDepth.begin() + 4),
            (std::vector<double>{5, -1, -1, 5}));
  // The entry one past ToolCount is asserted set while empty moves are shown, and cleared further
  // down when they are not.
  EXPECT_EQ(JobToolsUsed[ToolCount + 1], 1);

  // Cleared so that ListCalls sees only the calls of the second build.
  qvtest::GlCalls().clear();
  W().ShowEmptyMoves = 0;
  BuildJobLists();
  int transparent = 0;
  // With empty moves hidden, at least one vertex is drawn fully transparent, which breaks the
  // visible strip, and no vertex reaches the travel height of 5.
  for (const auto& c : VertexColours(ListCalls(1))) transparent += c == std::vector<double>{0, 0, 0, 0};
  EXPECT_GT(transparent, 0);
  for (const GlCall& c : ListCalls(1))
    if (c.name == "Vertex") EXPECT_NE(c.args[2], 5);
  EXPECT_EQ(JobToolsUsed[ToolCount + 1], 0);
}

TEST_F(JobLists, DrillJobsDrawTenSidedDiscsOfTheAreasSize) {
  DataFormat = 1;
  SelectTool(1);
  // Each pass lifts, moves to X, lowers and lifts again. That makes one drill hit at 10 mm and one
  // at 100 mm, so the drilled area spans 90 mm.
  for (double x : {10000.0, 100000.0}) {
    PenUpMove();
    EmitMove2D(x, 0);
    PenDownMove();
    PenUpMove();
  }
  BuildJobLists();
  const auto calls = ListCalls(1);
  int polygons = 0;
  std::vector<std::vector<double>> disc;
  bool inPolygon = false;
  for (const GlCall& c : calls) {
    if (c.name == "Begin") {
      // A Begin of any other primitive ends the polygon, so only vertices inside the second
      // polygon, the disc at 100 mm, are kept.
      inPolygon = c.args[0] == double(gl::kPolygon);
      polygons += inPolygon;
    }
    if (c.name == "Vertex" && inPolygon && polygons == 2) disc.push_back(c.args);
  }
  EXPECT_EQ(polygons, 2);
  ASSERT_EQ(disc.size(), 12u);  // ten and the two closing ones
  // Radius 0.004 × the 90 mm of the drilled area, around (100, 0).
  EXPECT_NEAR(disc[0][0], 100.36, 1e-4);
  EXPECT_NEAR(std::hypot(disc[3][0] - 100, disc[3][1]), 0.36, 1e-4);
  // A disc drawn directly at the origin is asserted to return 10.
  EXPECT_EQ(DrawDrillDisc(0, 0, 0, 1), 10);
}

TEST_F(JobLists, HighToolNumbersGoToLayerZeroInGrey) {
  // Tool 105 is above the fixture's ToolCount of 10, so its moves land in layer 0, which must be
  // enabled and flagged as showing high tools.
  Cut(105, {{0, 0}, {1000, 0}});
  BuildJobLists();
  EXPECT_TRUE(W().werk[0]->isEnabled());
  EXPECT_EQ(W().ShowHighTools, 1);
  const auto colour = ColourAt(ListCalls(0), 1, 0, 0);
  ASSERT_EQ(colour.size(), 4u);
  // The expected grey is 192/255 at float precision, and both red and blue are checked against it.
  const double g = float(192.0 / 255.0);
  EXPECT_NEAR(colour[0], g, 1e-6);
  EXPECT_NEAR(colour[2], g, 1e-6);
  // Layer 0 has no depth.
  EXPECT_EQ(Vertices(ListCalls(0)).back()[2], 0);
}

TEST_F(JobLists, RepetitionsShiftByTheirDistanceAndTheZeroPointOutsideTheWorkpieceView) {
  Cut(1, {{0, 0}, {1000, 0}});
  // This sets two copies in X, 20 mm apart, and three in Y, 30 mm apart. The cut from 0 to 1 mm
  // therefore reaches X 20 + 1 = 21 and Y 2 × 30 = 60.
  ParamTable[P::NUANZX].value = 2;
  ParamTable[P::NUANZY].value = 3;
  ParamTable[P::NUDIFFX].value = 20000;
  ParamTable[P::NUDIFFY].value = 30000;
  // The UX of 100 mm is added only in view mode 1, moving X to 100..121, while mode 0 keeps 0..21.
  ParamTable[P::UX].value = 100000;
  struct Case {
    int mode;
    double firstX, lastX, lastY;
  } cases[] = {{1, 100, 121, 60}, {0, 0, 21, 60}};
  for (const Case& c : cases) {
    // Cleared for each case so that each build's list is read alone.
    qvtest::GlCalls().clear();
    PreviewViewMode = c.mode;
    BuildJobLists();
    const auto v = Vertices(ListCalls(1));
    ASSERT_FALSE(v.empty());
    double maxX = -1e9, minX = 1e9, maxY = -1e9;
    for (const auto& p : v) {
      maxX = std::max(maxX, p[0]);
      minX = std::min(minX, p[0]);
      maxY = std::max(maxY, p[1]);
    }
    EXPECT_DOUBLE_EQ(minX, c.firstX) << c.mode;
    EXPECT_DOUBLE_EQ(maxX, c.lastX) << c.mode;
    EXPECT_DOUBLE_EQ(maxY, c.lastY) << c.mode;
  }
  // Set C holds the first copy only.
  EXPECT_DOUBLE_EQ(W().DrawnExtents[kExtentsFirstCopy].MaxX, 1);
}

TEST_F(JobLists, WorkOffsetRecordsMarkTheirSlotAndMoveTheCurrentZero) {
  ParamTable[P::USEMULTIPLE0].value = 1;
  ParamTable[P::N1X + 4].value = 50000;  // slot 2 (G55) at X 50 mm
  // Slot argument 2 is recorded in WorkOffsetSlotUsed at index 1, and index 0 stays unused.
  EmitWorkOffset(0, 0, 0, 0, 2, 0);
  Cut(1, {{0, 0}, {1000, 0}});
  BuildJobLists();
  EXPECT_EQ(W().WorkOffsetSlotUsed[1], 1);
  EXPECT_EQ(W().WorkOffsetSlotUsed[0], 0);
  // The cut's end at 1 mm plus the slot's 50 mm gives X 51.
  EXPECT_DOUBLE_EQ(Vertices(ListCalls(1)).back()[0], 51);
}

TEST_F(JobLists, OriginIsCutToWholeUnitsAfterTheBuild) {
  Cut(1, {{0, 0}, {1000, 0}});
  for (double start : {12.345, -0.5}) {
    JobViewOrigin.X = start;
    BuildJobLists();
    // Truncation goes toward zero: 12.345 becomes 12, and −0.5 becomes 0, not −1.
    EXPECT_DOUBLE_EQ(JobViewOrigin.X, std::trunc(start));
  }
}

TEST_F(JobLists, AFlatJobDisablesThe3DAndFitButtons) {
  ParamTable[P::AD].value = 1;
  Cut(1, {{0, 0}, {1000, 0}});
  BuildJobLists();  // WT1 = 0: everything at Z 0
  // With every move at Z 0 the job counts as flat, and the orbit and centre buttons are disabled.
  EXPECT_EQ(W().FlatJob, 1);
  EXPECT_FALSE(W().sbOrbitNormal->isEnabled());
  EXPECT_FALSE(W().acenterbtnNormal->isEnabled());
  // A 1 mm depth makes the same job non-flat, so the rebuild clears the flag and enables both
  // buttons again.
  ParamTable[P::WT1].value = 1000;
  BuildJobLists();
  EXPECT_EQ(W().FlatJob, 0);
  EXPECT_TRUE(W().sbOrbitNormal->isEnabled());
  EXPECT_TRUE(W().acenterbtnNormal->isEnabled());
}

TEST(DrillMarks, RadiusFromTheLargerSide) {
  // The radius is 0.004 times the larger of the two spans: a span of 100 gives 0.4, a span of 50
  // gives 0.2, and two zero spans give 0.
  EXPECT_DOUBLE_EQ(DrillMarkRadius(0, 100, 0, 50), 0.4);
  EXPECT_DOUBLE_EQ(DrillMarkRadius(0, 0, 0, 50), 0.2);
  EXPECT_DOUBLE_EQ(DrillMarkRadius(0, 100, 5, 5), 0.4);
  EXPECT_DOUBLE_EQ(DrillMarkRadius(3, 3, 5, 5), 0);
}

TEST(RefreshInterval, GrowsWithTheVertexCount) {
  const struct {
    long long n;
    int ms;
  } cases[] = {{0, 40},          {49999, 40},      {50000, 80},     {299999, 100},  {300000, 150},
               {1999999, 150},   {2000000, 250},   {9999999, 650},  {10000000, 750}, {14999999, 750},
               {15000000, 1000}};
  // Each pair of rows pins one boundary. For example, 49999 vertices still get 40 ms while 50000
  // get 80, and 14999999 get 750 while 15000000 get 1000.
  for (const auto& c : cases) EXPECT_EQ(GraphicTimerInterval(c.n), c.ms) << c.n;
}

}  // namespace
