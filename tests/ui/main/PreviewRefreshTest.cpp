// One frame of the preview against the recording GL table: projection by view mode, preset
// views, the skips, the zero marker by NP, the tool layers and the tool marker.
#include "core/host/OnlineState.h"
#include "tests/ui/main/PreviewWindowFixture.h"

namespace {
using qvtest::GlCall;
using qvtest::PreviewWindowTest;

// Matches any recorded Color call whose first three arguments lie within 1e-6 of r, g and b; the
// alpha argument is not compared.
bool HasColor(const std::vector<GlCall>& calls, double r, double g, double b) {
  for (const GlCall& c : calls)
    if (c.name == "Color" && std::abs(c.args[0] - r) < 1e-6 && std::abs(c.args[1] - g) < 1e-6 &&
        std::abs(c.args[2] - b) < 1e-6)
      return true;
  return false;
}

// The first point drawn (the zero marker): the vertex after the first Begin(points).
std::vector<double> FirstPoint(const std::vector<GlCall>& calls) {
  // Set by each Begin: true only when its mode argument is 0 (GL_POINTS), so a Vertex of a line
  // strip drawn before the first point block is passed over; with no such vertex the result is an
  // empty vector.
  bool points = false;
  for (const GlCall& c : calls) {
    if (c.name == "Begin") points = c.args[0] == 0;
    if (points && c.name == "Vertex") return c.args;
  }
  return {};
}

// Every frame test starts from a job box of X -30 to 300, Y 0 to 60 and a flat Z, with the extents
// computed once and the zoom at 1.
class PreviewFrame : public PreviewWindowTest {
 protected:
  void SetUp() override {
    PreviewWindowTest::SetUp();
    JobBox(-30, 300, 0, 60, 0, 0);
    W().UpdatePreviewExtents();
    W().ZoomFactor = 1.0;
  }
};

TEST_F(PreviewFrame, ProjectionByViewModeAndZoom) {
  std::vector<double> ortho = Named(Frame(), "Ortho").at(0).args;
  // The job is 341 mm wide (-31 to 310 with its margin), so the half span 170.5 bounds both axes
  // of the square projection; the depth stays at ±1000 at zoom 1.
  EXPECT_EQ(ortho, (std::vector<double>{-170.5, 170.5, -170.5, 170.5, -1000, 1000}));
  W().ZoomFactor = 2;
  ortho = Named(Frame(), "Ortho").at(0).args;
  EXPECT_DOUBLE_EQ(ortho[4], -2000);  // the Z depth doubles with the zoom
  EXPECT_DOUBLE_EQ(ortho[5], 2000);

  ViewMode = 1;
  ParamTable[P::MX].value = 400000;
  ParamTable[P::MY].value = 200000;
  W().UpdatePreviewExtents();
  const std::vector<GlCall> area = Frame();
  // MX of 400000 µm gives a right bound of 440 with its tenth as margin, and the projection takes
  // that span on both axes, so the centre kept is 440 / 2 = 220.
  EXPECT_EQ(Named(area, "Ortho").at(0).args, (std::vector<double>{-1, 440, -1, 440, -1000, 1000}));
  EXPECT_DOUBLE_EQ(W().AreaCentre.X, 220);
  // The working area, dashed 2 wide.
  ASSERT_FALSE(Named(area, "LineStipple").empty());
  EXPECT_EQ(Named(area, "LineStipple")[0].args, (std::vector<double>{20, 0x5555}));

  ViewMode = 2;
  ParamTable[P::ABMX].value = 1000000;
  ParamTable[P::ABMY].value = 500000;
  W().UpdatePreviewExtents();
  const std::vector<GlCall> table = Frame();
  // AD 0: the machine table alone, dashed 5 wide.
  ASSERT_EQ(Named(table, "LineStipple").size(), 1u);
  EXPECT_EQ(Named(table, "LineStipple")[0].args, (std::vector<double>{5, 0x0F0F}));
  // AD 1 adds a second dashed outline to the table's.
  ParamTable[P::AD].value = 1;
  EXPECT_EQ(Named(Frame(), "LineStipple").size(), 2u);
}

TEST_F(PreviewFrame, AspectZoomAndPresetViews) {
  // The 400 × 200 viewport: X scaled by 1 / 2.
  std::vector<GlCall> f = Frame();
  EXPECT_EQ(Named(f, "Scale").at(0).args, (std::vector<double>{0.5, 1, 1}));
  EXPECT_EQ(Named(f, "Scale").size(), 1u);
  // Without a preset view the orbit is applied as two rotations, and at the start the first has
  // angle 0.
  EXPECT_TRUE(Named(f, "Rotate").size() == 2 && Named(f, "Rotate")[0].args[0] == 0);
  // The extra uniform Scale by the zoom factor appears only while ZoomUsed is set, after the
  // aspect Scale.
  W().ZoomUsed = 1;
  W().ZoomFactor = 1.5;
  EXPECT_EQ(Named(Frame(), "Scale").at(1).args, (std::vector<double>{1.5, 1.5, 1.5}));
  W().ZoomUsed = 0;
  W().ZoomFactor = 1;

  W().sbDrehenObenClick();  // oblique: the orbit angles applied negated
  ASSERT_TRUE(W().ObliqueView);
  f = Frame();
  ASSERT_EQ(Named(f, "Rotate").size(), 2u);
  // The preset stores OrbitAngleY -32.6 and OrbitAngleX 45; drawn negated, the first rotation is
  // 32.6 with a Y component of 1 and the second -45.
  EXPECT_NEAR(Named(f, "Rotate")[0].args[0], 32.6, 1e-5);
  EXPECT_EQ(Named(f, "Rotate")[0].args[2], 1);
  EXPECT_NEAR(Named(f, "Rotate")[1].args[0], -45, 1e-5);
  W().sbDrehenObenClick();  // front: turned 270° about X, no orbit
  f = Frame();
  ASSERT_EQ(Named(f, "Rotate").size(), 1u);
  EXPECT_EQ(Named(f, "Rotate")[0].args, (std::vector<double>{270, 1, 0, 0}));
  W().sbDrehenObenClick();  // side
  f = Frame();
  // The side preset's angles -90 and 90 come out negated as 90 and -90.
  EXPECT_NEAR(Named(f, "Rotate")[0].args[0], 90, 1e-5);
  EXPECT_NEAR(Named(f, "Rotate")[1].args[0], -90, 1e-5);
}

TEST_F(PreviewFrame, ZeroMarkerByTheFilesOriginMode) {
  // The six extents as stored here: X max 300, X min -30, Y max 60, Y min 10, then Z.
  W().DrawnExtents[kExtentsFirstCopy] = {300, -30, 60, 10, 0, 0};
  W().PreviewShift[0] = 7;
  W().PreviewShift[1] = 8;
  struct Case {
    int np;
    double x, y;
  } cases[] = {{0, -30, 10}, {1, 7, 8}, {2, 0, 0}, {3, 300, 10}, {4, 300, 35}, {5, -30, 60}};
  for (const Case& c : cases) {
    ParamTable[P::NP].value = c.np;
    EXPECT_EQ(FirstPoint(Frame()), (std::vector<double>{c.x, c.y, 0})) << c.np;
  }
  // In the table view the marker sits on the zero point itself, UX and UY converted from
  // micrometres: 12000 gives 12 and -4000 gives -4.
  ViewMode = 2;
  ParamTable[P::UX].value = 12000;
  ParamTable[P::UY].value = -4000;
  EXPECT_EQ(FirstPoint(Frame()), (std::vector<double>{12, -4, 0}));
}

TEST_F(PreviewFrame, ToolLayersByTheirSwitchAndVisibility) {
  for (int n = 0; n <= 10; ++n) W().LayerShown[n] = 1;
  ParamTable[P::WA1 + 1].value = 0;  // layer 2 switched off
  W().LayerShown[3] = 0;             // layer 3 has no moves
  std::vector<double> lists;
  // Each CallList argument is one above its layer's index; layers are drawn from 10 down to 0,
  // each needing both its WA switch and a LayerShown flag.
  for (const GlCall& c : Named(Frame(), "CallList")) lists.push_back(c.args[0] - 1);
  EXPECT_EQ(lists, (std::vector<double>{10, 9, 8, 7, 6, 5, 4, 1, 0}));
  W().LayerShown[0] = 0;
  // In grid move mode the list 42 is called before the layers, and with layer 0 hidden the last
  // list called is layer 1's.
  W().GridMoveMode = 1;
  lists.clear();
  for (const GlCall& c : Named(Frame(), "CallList")) lists.push_back(c.args[0] - 1);
  EXPECT_EQ(lists.front(), 42);
  EXPECT_EQ(lists.back(), 1);
}

TEST_F(PreviewFrame, TheToolMarkerWaitsForTheFirstPositionRecord) {
  MachinePosition[0] = 40000;
  MachinePosition[1] = 20000;
  ParamTable[P::NP].value = 2;
  ParamTable[P::UX].value = 10000;
  // Without a position record the red marker is not drawn and MarkerShown stays 0.
  EXPECT_FALSE(HasColor(Frame(), 1, 0, 0));
  EXPECT_EQ(W().MarkerShown, 0);
  PositionChangedMark = 1;
  const std::vector<GlCall> f = Frame();
  EXPECT_TRUE(HasColor(f, 1, 0, 0));
  EXPECT_EQ(W().MarkerShown, 1);
  // Machine X 40 mm minus the zero point's 10 mm gives scene X 30; Y 20 has no offset.
  EXPECT_EQ(Named(f, "Vertex").back().args, (std::vector<double>{30, 20, 0}));
  // A square point with QUADRATPOINT, a smoothed disc without.
  EXPECT_FALSE(Named(f, "Enable").empty());
  ParamTable[P::QUADRATPOINT].value = 1;
  const std::vector<GlCall> square = Frame();
  // The square point skips one Enable call made for the smoothed disc.
  EXPECT_EQ(Named(square, "Enable").size() + 1, Named(f, "Enable").size());
}

TEST_F(PreviewFrame, SlowGraphicsDrawsOneTickInFiveAndNothingWhileMoving) {
  ParamTable[P::NOGRAFIKECHTZ].value = 1;
  // With NOGRAFIKECHTZ and the divider at -1, only the fifth and tenth ticks draw; while the axes
  // move, no tick draws.
  W().RefreshDivider = -1;
  std::vector<bool> drawn;
  for (int tick = 0; tick < 10; ++tick) drawn.push_back(!Frame().empty());
  EXPECT_EQ(drawn, (std::vector<bool>{false, false, false, false, true, false, false, false, false, true}));
  AxesMoving = 1;
  for (int tick = 0; tick < 6; ++tick) EXPECT_TRUE(Frame().empty());
  AxesMoving = 0;
}

TEST_F(PreviewFrame, TheGridAndItsViewBoundsOnlyWhileTheGridIsOn) {
  W().GridOn = 0;
  // The grey 0.4 grid and the capture of the view bounds both depend on GridOn.
  EXPECT_FALSE(HasColor(Frame(), 0.4, 0.4, 0.4));
  EXPECT_EQ(W().ViewBoundsCaptured, 0);
  W().GridOn = 1;
  EXPECT_TRUE(HasColor(Frame(), 0.4, 0.4, 0.4));
  EXPECT_EQ(W().ViewBoundsCaptured, 1);
  // The far corners of the fake view: ±100 scene units (job view, NP 0: minus the job's X min).
  W().DrawnExtents[kExtentsFirstCopy] = {0, 0, 0, 0, 0, 0};
  W().ViewBoundsCaptured = 0;
  Frame();
  EXPECT_DOUBLE_EQ(W().ViewBounds[0], 100);
  EXPECT_DOUBLE_EQ(W().ViewBounds[1], -100);
  EXPECT_DOUBLE_EQ(W().ViewBounds[4], 50);
}

}  // namespace
