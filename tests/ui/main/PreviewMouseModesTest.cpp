// The preview's mouse modes: their exclusivity and cursors, the pan drag and its factor, the
// zoom steps and limits, the orbit steps, the readout and the measuring drag.
#include <QLabel>

#include "tests/ui/main/PreviewWindowFixture.h"

namespace {
using qvtest::PreviewWindowTest;

class PreviewMouse : public PreviewWindowTest {
 protected:
  void SetUp() override {
    PreviewWindowTest::SetUp();
    JobBox(-30, 300, 0, 60);
    W().UpdatePreviewExtents();
    W().ZoomFactor = 1.0;
    Frame();  // the projection's bounds kept: ±170.5
  }
  std::string Readout() { return W().StatusBarPanels[6]->text().toStdString(); }
};

TEST_F(PreviewMouse, ModesExcludeEachOtherAndSetTheirCursors) {
  W().zoombtnClick();
  EXPECT_TRUE(W().ZoomMode);
  EXPECT_STREQ(W().PreviewCursorShown, "C_Zoom1");
  W().cbMoveClick();
  EXPECT_TRUE(W().PanMode);
  EXPECT_FALSE(W().ZoomMode);
  EXPECT_STREQ(W().PreviewCursorShown, "C_Move1");
  W().sbOrbitClick();
  EXPECT_TRUE(W().OrbitMode);
  EXPECT_FALSE(W().PanMode);
  EXPECT_STREQ(W().PreviewCursorShown, "C_OrbitNeu");
  W().posbtnClick();
  EXPECT_TRUE(W().SetPositionMode);
  EXPECT_FALSE(W().OrbitMode);
  W().zoombtnClick();
  EXPECT_FALSE(W().SetPositionMode);
  W().zoombtnClick();
  EXPECT_FALSE(W().ZoomMode);
  EXPECT_STREQ(W().PreviewCursorShown, "C_Arrow");
  // Orbit brings an area view back to the job view.
  ViewMode = 2;
  W().sbOrbitClick();
  EXPECT_EQ(ViewMode, 0);
  EXPECT_TRUE(W().OrbitMode);
}

TEST_F(PreviewMouse, TheRightButtonPansByTheKeptBoundsAndEndsTheZoomMode) {
  W().zoombtnClick();
  W().PanelOpenGlMouseDown(Qt::RightButton, 100, 100);
  EXPECT_FALSE(W().ZoomMode);
  EXPECT_STREQ(W().PreviewCursorShown, "C_Move1");
  W().PanelOpenGlMouseMove(Qt::RightButton, 100, 100);
  W().PanelOpenGlMouseMove(Qt::RightButton, 120, 110);
  // 200 pixels (the viewport's height, as it is wider than high) for 341 scene units.
  EXPECT_NEAR(W().PanX, 20 * 341.0 / 200, 1e-9);
  EXPECT_NEAR(W().PanY, -10 * 341.0 / 200, 1e-9);
  W().PanelOpenGlMouseUp(Qt::RightButton, 120, 110);
  EXPECT_STREQ(W().PreviewCursorShown, "C_Arrow");
  EXPECT_EQ(W().RightButtonDown, 0);
  // A left drag in pan mode pans too, and the pan cursor comes back after it.
  W().cbMoveClick();
  W().ZoomFactor = 2;
  W().PanelOpenGlMouseDown(Qt::LeftButton, 0, 0);
  W().PanelOpenGlMouseMove(Qt::LeftButton, 0, 0);
  W().PanelOpenGlMouseMove(Qt::LeftButton, 10, 0);
  EXPECT_NEAR(W().PanX, 20 * 341.0 / 200 + 10 * 341.0 / 400, 1e-9);
  W().PanelOpenGlMouseUp(Qt::LeftButton, 10, 0);
  EXPECT_STREQ(W().PreviewCursorShown, "C_Move1");
}

TEST_F(PreviewMouse, ZoomStepsStopAtTheirLimits) {
  int in = 0;
  for (double last = 0; last != W().ZoomFactor && in < 500; ++in) {
    last = W().ZoomFactor;
    W().FormMouseWheel(120);
  }
  EXPECT_NEAR(W().ZoomFactor, 15.05, 0.06);
  EXPECT_FALSE(W().ZoomStepAllowed);
  EXPECT_TRUE(W().ZoomUsed);
  W().ZoomFactor = 1.0;
  int out = 0;
  for (double last = 0; last != W().ZoomFactor && out < 500; ++out) {
    last = W().ZoomFactor;
    W().FormMouseWheel(-120);
  }
  EXPECT_EQ(out - 1, 8);
  EXPECT_NEAR(W().ZoomFactor, 0.2, 1e-9);
  // A zoom drag: only the vertical movement counts, and its first event makes no step.
  W().ZoomFactor = 1.0;
  W().zoombtnClick();
  W().PanelOpenGlMouseDown(Qt::LeftButton, 50, 80);
  W().PanelOpenGlMouseMove(Qt::LeftButton, 50, 80);
  EXPECT_DOUBLE_EQ(W().ZoomFactor, 1.0);
  W().PanelOpenGlMouseMove(Qt::LeftButton, 90, 70);
  EXPECT_NEAR(W().ZoomFactor, 1.1, 1e-9);
  W().PanelOpenGlMouseMove(Qt::LeftButton, 20, 75);
  EXPECT_NEAR(W().ZoomFactor, 1.0, 1e-9);
}

TEST_F(PreviewMouse, OrbitStepsFollowTheDrag) {
  W().sbOrbitClick();
  W().PanelOpenGlMouseDown(Qt::LeftButton, 100, 100);
  W().PanelOpenGlMouseMove(Qt::LeftButton, 110, 100);
  EXPECT_NEAR(W().OrbitAngleY, 10, 1e-9);
  EXPECT_NEAR(W().OrbitAngleX, -0.2, 1e-9);
  W().PanelOpenGlMouseMove(Qt::LeftButton, 110, 95);
  EXPECT_NEAR(W().OrbitAngleY, 10.2, 1e-9);
  EXPECT_NEAR(W().OrbitAngleX, -5.2, 1e-9);
}

TEST_F(PreviewMouse, ReadoutByViewWithTheZeroPointsOfSeveralOffsets) {
  // The pixel (300, 50) is the scene point (50, 50, 0); NP 2 adds the zero point.
  ParamTable[P::NP].value = 2;
  ParamTable[P::UX].value = 10000;
  W().GridStep = {50, 50};
  W().PanelOpenGlMouseMove(Qt::NoButton, 300, 50);
  EXPECT_EQ(Readout(), "X60.000 : Y50.000  |  X50.000 : Y50.000  |  GX  50.0 : GY  50.0");
  ParamTable[P::USEMULTIPLE0].value = 1;
  ActiveZeroX = 20000;
  ActiveZeroY = 5000;
  W().PanelOpenGlMouseMove(Qt::NoButton, 300, 50);
  EXPECT_EQ(Readout(), "X60.000 : Y50.000  |  X40.000 : Y45.000  |  GX  50.0 : GY  50.0");
  ParamTable[P::USEMULTIPLE0].value = 0;
  W().FrontView = 1;
  W().PanelOpenGlMouseMove(Qt::NoButton, 300, 50);
  EXPECT_EQ(Readout(), "X60.000 : Z0.000  |  X50.000 : Z0.000  |  GX  50.0 : GY  50.0");
  W().FrontView = 0;
  W().SideView = 1;
  W().PanelOpenGlMouseMove(Qt::NoButton, 300, 50);
  EXPECT_EQ(Readout(), "Y50.000 : Z0.000  |  Y50.000 : Z0.000  |  GX  50.0 : GY  50.0");
  W().SideView = 0;
  W().OrbitMode = 1;
  W().PanelOpenGlMouseMove(Qt::NoButton, 300, 50);
  EXPECT_EQ(Readout(), "");
  W().OrbitMode = 0;
  // Outside the viewport: nothing is picked, the readout stays.
  W().PanelOpenGlMouseMove(Qt::NoButton, 300, 50);
  W().PanelOpenGlMouseMove(Qt::NoButton, 401, 50);
  EXPECT_EQ(Readout(), "X60.000 : Y50.000  |  X50.000 : Y50.000  |  GX  50.0 : GY  50.0");
  EXPECT_EQ(W().PreviewBusy, 0);
}

TEST_F(PreviewMouse, TheMeasuringDragShowsItsDistanceAtThePointer) {
  ParamTable[P::NP].value = 2;
  ParamTable[P::USEMULTIPLE0].value = 1;
  ActiveZeroX = 20000;
  ParamTable[P::UX].value = 10000;
  W().sbScaleClick();
  ASSERT_TRUE(W().MeasureMode);
  W().PanelOpenGlMouseDown(Qt::LeftButton, 200, 100);
  W().PanelOpenGlMouseMove(Qt::LeftButton, 230, 80);
  EXPECT_NEAR(W().MeasuredDistance, 25, 1e-9);
  EXPECT_EQ(W().PreviewHint, "D: 25.000");
  // Measured from UX, not from the shown zero point.
  EXPECT_EQ(Readout(), "X25.000 : Y20.000  |  X15.000 : Y20.000  |  GX  50.0 : GY  50.0");
  EXPECT_DOUBLE_EQ(W().MeasureStartView.X, 0);
  EXPECT_NEAR(W().MeasureEndView.X, 15, 1e-9);
  // The line goes into the frame, white on the dark background.
  W().DarkBackground = 1;
  const auto strips = Named(Frame(), "Color");
  bool white = false;
  for (const auto& c : strips) white |= c.args == std::vector<double>{1, 1, 1, 1};
  EXPECT_TRUE(white);
  W().sbScaleClick();
  EXPECT_EQ(W().PreviewHint, "");
}

}  // namespace
