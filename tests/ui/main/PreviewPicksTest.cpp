// The preview's picks: set position against a known tool position, the two-point hand-over,
// move to point with its refusals, and the grid move with and without several zero points.
#include <cmath>

#include "app/ProgramStateStack.h"
#include "job/JobLoadFlags.h"
#include "operations/PosMove.h"
#include "tests/ui/main/PreviewWindowFixture.h"

namespace {
using qvtest::PreviewWindowTest;

// Scene X of the fake view's pixel column: ±100 across 400 pixels.
int PixelOfSceneX(double x) { return int(std::lround((x / 100 + 1) / 2 * 400)); }
// Unprojecting a pixel is exact to a few units in the last place: cut to whole micrometres the
// result may lie one below.

class PreviewPicks : public PreviewWindowTest {
 protected:
  void SetUp() override {
    PreviewWindowTest::SetUp();
    JobBox(0, 100, 0, 50);
    ParamTable[P::NP].value = 2;  // machine = scene + zero point
    W().ZoomFactor = 1;
    AngleScaleStep = 0;
  }
  // Points at machine X (with Y 0 in the scene) and releases the left button there.
  void ClickAtMachineX(double mm) {
    const int x = PixelOfSceneX(mm - ParamTable[P::UX].value / 1000.0);
    W().PanelOpenGlMouseDown(Qt::LeftButton, x, 100);
    W().PanelOpenGlMouseMove(Qt::NoButton, x, 100);
    W().PanelOpenGlMouseUp(Qt::LeftButton, x, 100);
  }
};

TEST_F(PreviewPicks, SetPositionMovesTheZeroPointUnderTheTool) {
  MachinePosition[0] = 100000;
  ParamTable[P::UX].value = 10000;
  W().posbtnClick();
  ASSERT_TRUE(W().SetPositionMode);
  EXPECT_STREQ(W().PreviewCursorShown, "PinNadel");
  ClickAtMachineX(40);
  EXPECT_NEAR(ParamTable[P::UX].value, 70000, 1);
  EXPECT_EQ(ParamTable[P::UY].value, 0);
  EXPECT_FALSE(W().SetPositionMode);
  EXPECT_EQ(ParamsModified, 1);
  EXPECT_EQ(JobRedrawRequest, 1);
  EXPECT_EQ(ViewMode, 0);
  EXPECT_STREQ(W().PreviewCursorShown, "C_Arrow");
  // A second click of the button hands the X and Y zero to the left panel's machine, which
  // takes it only at rest (on the link: LeftPanelOnTheLink); here it has not started.
  MachinePosition[0] = 12345;
  MachinePosition[1] = 678;
  W().posbtnClick();
  W().posbtnClick();
  EXPECT_NEAR(ParamTable[P::UX].value, 70000, 1);
  EXPECT_EQ(ParamTable[P::UY].value, 0);
  EXPECT_FALSE(W().SetPositionMode);
}

TEST_F(PreviewPicks, TheTwoPointProcedureTakesThePicksInsteadOfTheZeroPoint) {
  MachinePosition[0] = 100000;
  ParamTable[P::UX].value = 10000;
  AngleScaleStep = 98;
  W().posbtnClick();
  ClickAtMachineX(40);
  EXPECT_EQ(ParamTable[P::UX].value, 10000);
  EXPECT_EQ(AngleScaleStep, 3);
  EXPECT_DOUBLE_EQ(W().TwoPointSamples[0], 100000);
  EXPECT_NEAR(W().TwoPointSamples[2], 40000, 1e-3);
  EXPECT_FALSE(W().SetPositionMode);
}

TEST_F(PreviewPicks, MoveToPointOnlyReferencedWithoutStopOrOpenGuard) {
  struct Case {
    uint8_t homed, stop, guard;
    int32_t controllerError, shownError;
    bool pushed;
  } cases[] = {{0, 0, 0, 0, 0, false}, {1, 1, 0, 14, 0, false}, {1, 0, 1, 0, 12, false}, {1, 0, 0, 0, 0, true}};
  for (const Case& c : cases) {
    qvtest::BackToIdle();
    boxes_.Clear();
    MachineHomed = c.homed;
    MachineStopLatched = c.stop;
    GuardOpen = c.guard;
    ControllerErrorNo = 0;
    PosMoveKind = 0;
    W().movebtnClick();
    ASSERT_TRUE(W().MoveToPointMode);
    ClickAtMachineX(40);
    EXPECT_FALSE(W().MoveToPointMode);
    EXPECT_EQ(ControllerErrorNo, c.controllerError);
    EXPECT_EQ(boxes_.Shown().empty() ? 0 : boxes_.Shown()[0], c.shownError);
    EXPECT_EQ(CurrentZustand == ZsPosMove, c.pushed);
    if (c.pushed) {
      EXPECT_EQ(PosMoveKind, 7);
      EXPECT_NEAR(PosMoveTarget[0], 40000, 1);
      EXPECT_EQ(PosMoveTarget[1], 0);
    }
  }
  MachineStopLatched = 0;
}

TEST_F(PreviewPicks, AGridMoveShiftsTheZeroPointAndTheJobsOffsets) {
  struct Case {
    bool several, usesOffsets;
  } cases[] = {{false, false}, {true, true}, {true, false}};
  for (const Case& c : cases) {
    ParamTable[P::UX].value = 5000;
    ParamTable[P::UY].value = 0;
    ParamTable[P::USEMULTIPLE0].value = c.several;
    for (int n = 0; n < 6; ++n) {
      W().WorkOffsetSlotUsed[n] = c.usesOffsets && (n == 1 || n == 2);  // G55 and G56
      ParamTable[P::N1X + 4 * n].value = 1000 * n;
    }
    ActiveWorkOffset = 0;
    W().PanX = 0;
    W().imMoveGitterClick();
    ASSERT_TRUE(W().GridMoveMode);
    EXPECT_EQ(W().UndoSnapshot.UX, 5000);
    // A press and release without movement changes nothing.
    W().PanelOpenGlMouseDown(Qt::LeftButton, 200, 100);
    W().PanelOpenGlMouseUp(Qt::LeftButton, 200, 100);
    EXPECT_EQ(ParamTable[P::UX].value, 5000);
    // Dragged by 10 mm in X.
    W().PanelOpenGlMouseDown(Qt::LeftButton, 200, 100);
    W().PanelOpenGlMouseMove(Qt::LeftButton, 220, 100);
    W().PanelOpenGlMouseUp(Qt::LeftButton, 220, 100);
    EXPECT_NEAR(ParamTable[P::UX].value, 15000, 1);
    EXPECT_EQ(JobRedrawRequest, 1);
    if (c.several) {
      EXPECT_NEAR(ActiveZeroX, 15000, 1);
      EXPECT_NEAR(ParamTable[P::N1X + 4].value, c.usesOffsets ? 11000 : 1000, 1);
      EXPECT_NEAR(ParamTable[P::N1X + 8].value, c.usesOffsets ? 12000 : 2000, 1);
      // The active offset is stored only when no used offset was shifted.
      EXPECT_NEAR(ParamTable[P::N1X].value, c.usesOffsets ? 0 : 15000, 1);
    }
    W().UpdatePreviewExtents();
    EXPECT_NEAR(W().PanX, 10, 1e-9);
    W().imMoveGitterClick();
    EXPECT_FALSE(W().GridMoveMode);
  }
}

}  // namespace
