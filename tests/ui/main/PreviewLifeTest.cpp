// Creating and releasing the preview: the look taken from the parameters at the first call
// and from their edit values afterwards, the write-back at the release, the job unloaded.
#include "job/JobLoadFlags.h"
#include "tests/ui/main/PreviewWindowFixture.h"

namespace {
using qvtest::GlCalls;
using qvtest::PreviewWindowTest;

bool ClearedTo(float r, float g, float b) {
  bool seen = false;
  for (const qvtest::GlCall& c : GlCalls())
    if (c.name == "ClearColor")
      seen = std::abs(c.args[0] - r) < 1e-6 && std::abs(c.args[1] - g) < 1e-6 && std::abs(c.args[2] - b) < 1e-6;
  return seen;
}

TEST_F(PreviewWindowTest, TheFirstInitTakesTheLookFromTheValuesLaterOnesFromTheEditValues) {
  struct Case {
    int32_t grid, back, axis;
    bool gridOn, dark, axes, zLine;
  } cases[] = {{0, 1, 1, true, true, true, true}, {1, 0, -1, false, false, false, false}, {0, 0, 0, true, false, true, false}};
  for (const Case& c : cases) {
    W().PreviewSettingsTaken = 0;
    W().AxisMode = 0;
    W().ZAxisOn = 0;
    ParamTable[P::GRID].value = c.grid;
    ParamTable[P::BACKGRND].value = c.back;
    ParamTable[P::SHOWAXIS].value = c.axis;
    ParamTable[P::GRID].editValue = 7;  // left over from an earlier run: not read at the first call
    GlCalls().clear();
    W().InitPreview(false);
    EXPECT_EQ(W().GridOn != 0, c.gridOn) << c.grid;
    EXPECT_EQ(W().DarkBackground != 0, c.dark) << c.back;
    EXPECT_EQ(W().ZeroAxesOn != 0, c.axes) << c.axis;
    EXPECT_EQ(W().ZAxisOn != 0, c.zLine) << c.axis;
    EXPECT_EQ(ParamTable[P::GRID].editValue, c.grid);
    // The clear colour of the creation stays dark blue until the panel is shown.
    EXPECT_TRUE(ClearedTo(0, 0.1f, 0.3f));
    EXPECT_EQ(ViewMode, 0);
    EXPECT_EQ(W().PreviewBusy, 0);
    GlCalls().clear();
    W().ShowPreviewPanel();
    EXPECT_TRUE(c.dark ? ClearedTo(0, 0.1f, 0.3f) : ClearedTo(0.9f, 0.9f, 0.9f));
  }
  // The grid switched off with the button stays off through a new creation.
  ParamTable[P::GRID].value = 0;
  W().PreviewSettingsTaken = 0;
  W().InitPreview(false);
  ASSERT_TRUE(W().GridOn);
  W().sbGitterClick();
  EXPECT_EQ(ParamTable[P::GRID].editValue, 1);
  W().InitPreview(false);
  EXPECT_FALSE(W().GridOn);
  EXPECT_EQ(ParamTable[P::GRID].value, 0);
}

TEST_F(PreviewWindowTest, ReleaseWritesTheLookBackUnloadsTheJobAndResetsTheView) {
  ParamTable[P::GRID].value = 0;
  W().InitPreview(false);
  W().sbGitterClick();
  W().ZoomFactor = 3;
  W().PanX = 12;
  W().ObliqueView = 1;
  W().FrontView = 1;
  W().MoveToPointMode = 1;
  ParamsModified = 0;
  ZustandOp(REPLACE, ZsJobLoaded);
  JobLoadState = 1;
  W().ReleasePreview();
  EXPECT_EQ(W().Preview, nullptr);
  EXPECT_EQ(ParamTable[P::GRID].value, 1);
  EXPECT_EQ(ParamsModified, 1);
  EXPECT_EQ(CurrentZustand, ZsIdle);
  EXPECT_EQ(JobLoadState, 0);
  EXPECT_DOUBLE_EQ(W().ZoomFactor, 1.0);
  EXPECT_DOUBLE_EQ(W().PanX, 0);
  EXPECT_EQ(W().FrontView, 0);
  EXPECT_EQ(W().ObliqueView, 1);  // kept, as the preset view's flag is
  EXPECT_EQ(W().MoveToPointMode, 0);
  // Nothing changed: nothing to save.
  ParamsModified = 0;
  W().Preview = new TOpenGl(&qvtest::RecordingGl());
  W().ReleasePreview();
  EXPECT_EQ(ParamsModified, 0);
  W().ReleasePreview();  // without a preview: nothing
}

TEST_F(PreviewWindowTest, FreezeAndBusyKeepTheLastFrame) {
  JobBox(0, 100, 0, 50);
  W().UpdatePreviewExtents();
  EXPECT_FALSE(Frame().empty());
  W().SpeedButton2Click();
  EXPECT_TRUE(Frame().empty());
  W().SpeedButton2Click();
  W().PreviewBusy = 1;
  EXPECT_TRUE(Frame().empty());
  W().PreviewBusy = 0;
  W().JobLoaded = 0;
  EXPECT_TRUE(Frame().empty());
}

}  // namespace
