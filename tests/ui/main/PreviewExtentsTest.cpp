// The preview's world windows by view mode, the grid step's candidate lists and the fold of
// an applied grid move into the pan.
#include "tests/ui/main/PreviewWindowFixture.h"

namespace {
using qvtest::PreviewWindowTest;

TEST_F(PreviewWindowTest, GridStepOverBothCandidateLists) {
  struct Case {
    double span, jobStep, areaStep;
  } cases[] = {{2300, 500, 500}, {170, 40, 20}, {130, 30, 20}, {45, 10, 10}, {3, 0.5, 0.5}, {0.02, 0, 0}};
  for (const Case& c : cases) {
    ViewMode = 0;
    EXPECT_DOUBLE_EQ(W().ChooseGridStep(c.span, 0), c.jobStep) << c.span;
    for (int mode : {1, 2}) {
      ViewMode = mode;
      EXPECT_DOUBLE_EQ(W().ChooseGridStep(c.span + 10, 10), c.areaStep) << c.span << " mode " << mode;
    }
  }
}

TEST_F(PreviewWindowTest, WorldWindowsOfTheThreeViews) {
  // Workpiece area: a tenth of each bound's own value as margin, whole millimetres.
  ViewMode = 1;
  ParamTable[P::MX].value = 400000;
  ParamTable[P::NX].value = 0;
  ParamTable[P::MY].value = 300999;
  ParamTable[P::NY].value = -20000;
  W().UpdatePreviewExtents();
  EXPECT_DOUBLE_EQ(W().AreaWindow.Right, 440);
  EXPECT_DOUBLE_EQ(W().AreaWindow.Left, 0);
  EXPECT_DOUBLE_EQ(W().AreaWindow.Top, 330);
  EXPECT_DOUBLE_EQ(W().AreaWindow.Bottom, -18);
  EXPECT_DOUBLE_EQ(W().GridStep.X, 100);
  ParamTable[P::NX].value = -50000;
  W().UpdatePreviewExtents();
  EXPECT_DOUBLE_EQ(W().AreaWindow.Left, -45);

  // Machine table: the bottom margin comes from the X minimum.
  ViewMode = 2;
  ParamTable[P::ABMX].value = 1000000;
  ParamTable[P::ABNX].value = -100000;
  ParamTable[P::ABMY].value = 500000;
  ParamTable[P::ABNY].value = 0;
  W().UpdatePreviewExtents();
  EXPECT_DOUBLE_EQ(W().TableWindow.Right, 1100);
  EXPECT_DOUBLE_EQ(W().TableWindow.Left, -110);
  EXPECT_DOUBLE_EQ(W().TableWindow.Top, 550);
  EXPECT_DOUBLE_EQ(W().TableWindow.Bottom, -10);
  EXPECT_DOUBLE_EQ(W().GridStep.Y, 200);

  // Job view: a thirtieth of each bound, half spans, the grid on the wider axis.
  ViewMode = 0;
  JobBox(-30, 300, 0, 60, 0, 0.2);
  W().UpdatePreviewExtents();
  EXPECT_DOUBLE_EQ(W().JobWindow.Left, -31);
  EXPECT_DOUBLE_EQ(W().JobWindow.Right, 310);
  EXPECT_DOUBLE_EQ(W().JobWindow.Top, 62);
  EXPECT_DOUBLE_EQ(W().HalfSpan.X, 170.5);
  EXPECT_DOUBLE_EQ(W().HalfSpan.Z, 1.0);
  EXPECT_DOUBLE_EQ(W().GridOrigin.X, 135);
  EXPECT_DOUBLE_EQ(W().GridStep.X, 50);  // 341 mm wide
  JobBox(0, 20, -200, 400);
  W().UpdatePreviewExtents();
  EXPECT_DOUBLE_EQ(W().GridStep.Y, 100);  // 620 mm high: the Y axis decides
}

TEST_F(PreviewWindowTest, AnAppliedGridMoveBecomesPanOnce) {
  JobBox(0, 100, 0, 50);
  W().GridMoveApplied = 1;
  W().MeasureStart = {5, 5};
  W().MeasureEnd = {15, 2};
  W().UpdatePreviewExtents();
  EXPECT_DOUBLE_EQ(W().PanX, 10);
  EXPECT_DOUBLE_EQ(W().PanY, -3);
  EXPECT_EQ(W().GridMoveApplied, 0);
  EXPECT_DOUBLE_EQ(W().MeasureEnd.X, 0);
  // List 42 was built again, 3 pixels wide.
  EXPECT_EQ(qvtest::CountCalls("NewList"), 1);
  EXPECT_FALSE(qvtest::ListCalls(42).empty());
  W().UpdatePreviewExtents();
  EXPECT_DOUBLE_EQ(W().PanX, 10);
}

}  // namespace
