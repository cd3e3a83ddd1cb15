// The graphic toolbar's view buttons: zero axes, preset views, normal view, measuring mode,
// and the pick buttons by the reference state.
#include "components/Image.h"
#include "tests/ui/main/PreviewWindowFixture.h"

namespace {
using qvtest::PreviewWindowTest;

TEST_F(PreviewWindowTest, ZeroAxisStatesAndBackground) {
  struct Row {
    bool axes, zLine;
    int32_t stored;
  } rows[] = {{true, false, 0}, {true, true, 1}, {false, false, -1}};
  for (const Row& r : rows) {
    // Each click steps the zero axes through axes only, axes with the Z line, and off, storing 0,
    // 1 and -1 in SHOWAXIS's edit value; after the three steps AxisMode is back at 0.
    W().sbZAxisClick();
    EXPECT_EQ(W().ZeroAxesOn != 0, r.axes);
    EXPECT_EQ(W().ZAxisOn != 0, r.zLine);
    EXPECT_EQ(ParamTable[P::SHOWAXIS].editValue, r.stored);
  }
  EXPECT_EQ(W().AxisMode, 0);
  W().DarkBackground = 1;
  // With a preview, the toggle also sets the new clear colour at once, in a single ClearColor
  // call.
  W().sbBackColorClick();
  EXPECT_EQ(W().DarkBackground, 0);
  EXPECT_EQ(ParamTable[P::BACKGRND].value, 0);
  EXPECT_EQ(qvtest::CountCalls("ClearColor"), 1);
  // Without a preview only the parameter is written.
  delete W().Preview;
  W().Preview = nullptr;
  W().sbBackColorClick();
  EXPECT_EQ(ParamTable[P::BACKGRND].editValue, 0);
}

TEST_F(PreviewWindowTest, PresetViewsCycleAndStartFromTheJobView) {
  ViewMode = 2;
  struct Row {
    int32_t preset;
    bool oblique, front, side;
    double angleY, angleX;
  } rows[] = {{1, true, false, false, -32.6, 45}, {2, false, true, false, -32.6, 45},
              {3, false, false, true, -90, 90},   {0, false, false, false, 0, 0},
              {1, true, false, false, -32.6, 45}};
  // Every click returns to the job view with zoom 1 and pan 0, and the preset cycles 1, 2, 3, 0
  // and back to 1; the front view keeps the oblique view's angles, and preset 0 zeroes them.
  for (const Row& r : rows) {
    W().ZoomFactor = 3;
    W().PanX = 5;
    W().sbDrehenObenClick();
    EXPECT_EQ(ViewMode, 0);
    EXPECT_EQ(W().PresetView, r.preset);
    EXPECT_EQ(W().ObliqueView != 0, r.oblique) << r.preset;
    EXPECT_EQ(W().FrontView != 0, r.front) << r.preset;
    EXPECT_EQ(W().SideView != 0, r.side) << r.preset;
    EXPECT_DOUBLE_EQ(W().OrbitAngleY, r.angleY) << r.preset;
    EXPECT_DOUBLE_EQ(W().OrbitAngleX, r.angleX) << r.preset;
    EXPECT_DOUBLE_EQ(W().ZoomFactor, 1.0);
    EXPECT_DOUBLE_EQ(W().PanX, 0);
  }
  // The normal view from an area view ends in the job view, zoom 1, no preset.
  ViewMode = 1;
  W().ZoomFactor = 4;
  W().ZoomUsed = 1;
  W().vollbtnClick();
  EXPECT_EQ(ViewMode, 0);
  EXPECT_DOUBLE_EQ(W().ZoomFactor, 1.0);
  EXPECT_EQ(W().ZoomUsed, 0);
  EXPECT_EQ(W().PresetView, 0);
  EXPECT_EQ(W().ObliqueView, 0);
  EXPECT_EQ(W().PreviewBusy, 0);
}

TEST_F(PreviewWindowTest, MeasuringIsRefusedInANavigationModeOrPresetView) {
  // Measuring is refused while orbit mode or a preset view is active; a refused click leaves
  // MeasureMode off.
  W().OrbitMode = 1;
  W().sbScaleClick();
  EXPECT_FALSE(W().MeasureMode);
  W().OrbitMode = 0;
  W().FrontView = 1;
  W().sbScaleClick();
  EXPECT_FALSE(W().MeasureMode);
  W().FrontView = 0;
  W().MeasuredDistance = 9;
  // Entering the measuring mode clears the distance from an earlier measurement.
  W().sbScaleClick();
  EXPECT_TRUE(W().MeasureMode);
  EXPECT_DOUBLE_EQ(W().MeasuredDistance, 0);
}

TEST_F(PreviewWindowTest, PickButtonsFollowTheReferenceStateUnlessOem) {
  // Both the set-position and the move-to-point button must be enabled; an unreferenced machine
  // shows the disabled variant of the position button, OEM 6 leaves the buttons as they were, and
  // while a job runs their state is kept.
  auto usable = [this] { return W().posbtnNormal->isEnabled() && W().movebtnNormal->isEnabled(); };
  MachineHomed = 0;
  W().UpdatePickButtons();
  EXPECT_FALSE(usable());
  EXPECT_FALSE(W().posbtnDisabled->isHidden());
  MachineHomed = 1;
  ParamTable[P::OEM].value = 6;
  W().UpdatePickButtons();
  EXPECT_FALSE(usable());  // OEM 6: as they were
  ParamTable[P::OEM].value = 0;
  W().UpdatePickButtons();
  EXPECT_TRUE(usable());
  W().JobRunning = 1;
  MachineHomed = 0;
  W().UpdatePickButtons();
  EXPECT_TRUE(usable());  // nothing changes while a job runs
}

}  // namespace
