// Offscreen pictures of the two-point bar, the graphic buttons during a job and the second
// tool group, for a person to look at.
#include <QDir>

#include "components/ColorBut.h"
#include "core/host/ReceiveState.h"
#include "run/dialogs/PlottenPanel.h"
#include "tests/ui/params/ShippedTexts.h"
#include "tests/ui/touch/TouchTestSupport.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/touch/SplitView.h"

namespace {

// Homed, online and with a job loaded, the window is shown, and one mirror tick brings its
// pictures into line with that state before any picture is taken.
class TouchGraphicScreenshots : public TouchWindowTest {
 protected:
  void SetUp() override {
    TouchWindowTest::SetUp();
    LoadShippedTexts();
    QDir().mkpath(TOUCH_ARTIFACT_DIR);
    MonitorWidth = TFNewQuorvex::kDesignWidth;
    MonitorHeight = TFNewQuorvex::kDesignHeight;
    TouchUiActive = true;
    ControllerOffline = 0;
    MachineHomed = 1;
    classic->JobLoaded = 1;
    ShowTouch();
    touch->MirrorTimerTimer();
  }
  void TearDown() override {
    TouchUiActive = false;
    TouchWindowTest::TearDown();
  }
  // Each picture is taken in normal state at design size, so all saved files share one size. A
  // null grab or a failed save fails the test.
  void Save(const char* file) {
    touch->setWindowState(Qt::WindowNoState);
    touch->resize(TFNewQuorvex::kDesignWidth, TFNewQuorvex::kDesignHeight);
    const QImage shot = touch->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QString(TOUCH_ARTIFACT_DIR) + file)) << file;
  }
};

// Opening the scaling bar must show the instruction panel. Starting it, then advancing the clock
// 200 ms and polling TwoPointPause, must open the side panel before the second picture.
TEST_F(TouchGraphicScreenshots, TwoPointBarAndItsRun) {
  TManuellPanel manual;
  touch->cbGrafikClick();
  touch->sbWinkelSkalierungClick();
  ASSERT_TRUE(Shown("PanelAnleitung"));
  Save("touch-two-point-bar.png");
  touch->bWinkelSkalierungStartClick();
  qvclock::AdvanceManualClock(200);
  touch->TwoPointPause->Poll();
  // Stops the mirror timer so no tick changes the window before the picture is saved.
  touch->MirrorTimer->SetEnabled(false);
  ASSERT_TRUE(touch->svManuell->Opened());
  Save("touch-two-point-side-panel-open.png");
}

// One picture is taken with a job marked running. Then a group press with 30 tools must show
// captions starting at 11 before the second picture.
TEST_F(TouchGraphicScreenshots, GraphicButtonsWhileAJobRunsAndTheSecondToolGroup) {
  touch->cbGrafikClick();
  TPlottenPanel dialog;
  classic->JobRunning = 1;
  touch->MirrorTimerTimer();
  Save("touch-graphic-buttons-job-running.png");
  classic->JobRunning = 0;
  touch->MirrorTimerTimer();
  ToolCount = 30;
  classic->cbNextWerkzeugGroup->setEnabled(true);
  touch->cbNextWerkzeugGroupClick();
  ASSERT_EQ(qobject_cast<TColorBut*>(touch->Control("werk1"))->Caption(), "11");
  Save("touch-tool-layers-second-group.png");
}

}  // namespace
