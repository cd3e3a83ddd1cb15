// The main window's preview in a virtual X server with Mesa's software renderer: a plotter job
// loaded the way the open command loads it, its frame read back pixel by pixel, and pictures
// for a look (artifacts/preview-job-view.png, artifacts/preview-machine-table-view.png,
// artifacts/main-window-job-preview.png).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>

#include <dlfcn.h>

#include <cmath>
#include <functional>
#include <memory>

#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "app/ThreadedTimer.h"
#include "core/host/ReceiveState.h"
#include "job/JobLoadFlags.h"
#include "job/JobLoader.h"
#include "ui/main/NcListing.h"
#include "preview/OpenGl.h"
#include "preview/PreviewPanel.h"
#include "preview/PreviewViewState.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/support/SampleFiles.h"
#include "tests/support/StateStackReset.h"
#include "tests/support/TestEnv.h"
#include "ui/main/Quorvex.h"
#include "ui/params/ToolCount.h"

namespace {

bool Await(const std::function<bool()>& done, int ms = 20000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

bool Near(QRgb c, int r, int g, int b, int tolerance = 12) {
  return std::abs(qRed(c) - r) <= tolerance && std::abs(qGreen(c) - g) <= tolerance && std::abs(qBlue(c) - b) <= tolerance;
}

class PreviewWindowGl : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TPreviewPanel::PlatformHasGl()) << "run under xvfb-run -a";
    // Mesa's driver stays mapped so that what it keeps at exit is reported under its own name.
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
    const std::string dir = qvtest::MakeTempDir("preview-window");
    ExeDir = dir;
    ExePath = dir + "QUORVEX";
    JobListingFileName = dir + "QUORVEX.NCF";
    window_ = std::make_unique<TQuorvex>();
    window_->SystemTimer->SetEnabled(false);
    qvtest::BackToIdle();
    SetModalAnswerer([](QDialog*) { return 1; });
    ToolCount = 10;
    for (int p : {P::UX, P::UY, P::UZ, P::AL, P::KORVANIT, P::NCFENSTER, P::AUTOSORT, P::DJ, P::AD})
      ParamTable[p].value = 0;
    ParamTable[P::NUANZX].value = ParamTable[P::NUANZY].value = 1;
    ParamTable[P::NP].value = 2;  // the zero point at the scene's origin
    ParamTable[P::BACKGRND].value = 1;
    ParamTable[P::GRID].value = 0;
    ParamTable[P::SHOWAXIS].value = 0;
    ParamTable[P::ABMX].value = 600000;
    ParamTable[P::ABMY].value = 400000;
    for (int n = 0; n < 30; ++n) {
      ParamTable[P::WF1 + n].value = 0x00FF00;  // green pens: the tool marker alone is red
      ParamTable[P::WA1 + n].value = 1;
    }
    window_->resize(1200, 800);
    window_->show();
  }
  void TearDown() override {
    SetModalAnswerer(nullptr);
    if (window_) window_->ReleasePreview();
  }

  bool LoadJob(const std::string& path) {
    TQuorvex& w = *window_;
    w.LoadJobByName(QString::fromStdString(path));
    // The dispatcher's state-1 steps, without the heartbeat (no controller here).
    const bool loaded = Await([&] {
      if (NcListingPending) w.NcListTimerTimer();
      LoadJobFile();
      return JobLoadState == 1 && CurrentZustand == ZsJobLoaded && !JobLoadActive;
    });
    if (!loaded) return false;
    if (!w.PanelOpenGl || !Await([&] { return w.PanelOpenGl->isValid(); })) return false;
    return Await([&] { return w.Preview && w.Preview->ListBase() != 0 && !DrawJobBusy; });
  }
  // Two frames as the refresh timer asks for them (the second with the depth test on).
  QImage Frames() {
    TQuorvex& w = *window_;
    for (int k = 0; k < 2; ++k) {
      w.GraphicTimerTimer();
      QApplication::processEvents();
    }
    return w.PanelOpenGl->grabFramebuffer();
  }
  // A scene point of the job view as a pixel of the panel: centred on the job, square box of
  // the larger half span, the viewport's aspect taken out of X.
  QPoint Pixel(double x, double y, const QImage& frame) const {
    const TQuorvex& w = *window_;
    const double half = std::max(w.HalfSpan.X, w.HalfSpan.Y);
    const double a = double(frame.width()) / frame.height();
    const double nx = (x - w.JobCentre.X) / half / a, ny = (y - w.JobCentre.Y) / half;
    return QPoint(int(std::lround((nx + 1) / 2 * frame.width())), int(std::lround((1 - ny) / 2 * frame.height())));
  }
  std::unique_ptr<TQuorvex> window_;
};

TEST_F(PreviewWindowGl, AJobShownWithItsZeroMarkerToolMarkerAndADepthPick) {
  ASSERT_TRUE(LoadJob(qvtest::SampleFolder("hpgl") + "/ezhpgl_linework.hpgl"));
  TQuorvex& w = *window_;
  EXPECT_EQ(ViewMode, 0);
  EXPECT_TRUE(w.GridOn);
  EXPECT_TRUE(w.ZeroAxesOn);
  // NP 2 puts the job's centre on the zero point; the tool stands right of it and up.
  w.ComputeJobCentre();
  const double half = std::max(w.HalfSpan.X, w.HalfSpan.Y);
  const double toolX = w.JobCentre.X + half / 2, toolY = w.JobCentre.Y + half / 4;
  MachinePosition[0] = int32_t(std::lround(toolX * 1000));
  MachinePosition[1] = int32_t(std::lround(toolY * 1000));
  MachinePosition[2] = 0;
  PositionChangedMark = 1;
  const QImage frame = Frames();
  ASSERT_FALSE(frame.isNull());
  QDir().mkpath("artifacts");
  frame.save("artifacts/preview-job-view.png");
  w.grab().save("artifacts/main-window-job-preview.png");

  // The dark blue background.
  EXPECT_TRUE(Near(frame.pixel(3, frame.height() - 3), 0, 26, 77)) << std::hex << frame.pixel(3, frame.height() - 3);
  // The red tool marker where the tool stands.
  const QPoint tool = Pixel(toolX, toolY, frame);
  const QRgb marker = frame.pixel(tool + QPoint(2, 2));
  EXPECT_GT(qRed(marker), 150) << std::hex << marker;
  EXPECT_LT(qGreen(marker), 60) << std::hex << marker;
  // The grey zero marker at the scene's origin (beside the axis lines through it).
  const QRgb zero = frame.pixel(Pixel(0, 0, frame) + QPoint(3, 3));
  EXPECT_TRUE(std::abs(qRed(zero) - qGreen(zero)) < 12 && std::abs(qGreen(zero) - qBlue(zero)) < 12 && qRed(zero) > 60)
      << std::hex << zero;
  // The pixel of the tool marker unprojects to the point it was drawn at (the frame runs
  // without a depth test, so the depth read is the cleared one: Z lies in the view's box).
  w.PanelOpenGl->makeCurrent();
  ASSERT_TRUE(w.PickScenePoint(tool.x(), tool.y()));
  const double pixelSize = 2 * std::max(w.HalfSpan.X, w.HalfSpan.Y) / frame.height();
  EXPECT_NEAR(w.PickScene.X, toolX, 2 * pixelSize);
  EXPECT_NEAR(w.PickScene.Y, toolY, 2 * pixelSize);
  EXPECT_TRUE(std::isfinite(w.PickScene.Z));
  EXPECT_LE(std::abs(w.PickScene.Z), 1000 * w.HalfSpan.Z + 1);
}

TEST_F(PreviewWindowGl, TheMachineTableView) {
  ASSERT_TRUE(LoadJob(qvtest::SampleFolder("hpgl") + "/ezhpgl_linework.hpgl"));
  TQuorvex& w = *window_;
  w.ansichtbtnClick(w.ansichtbtn);  // no workpiece area: straight to the machine table
  ASSERT_EQ(ViewMode, 2);
  ASSERT_TRUE(Await([&] { return !DrawJobBusy && w.Preview && w.Preview->ListBase() != 0; }));
  const QImage frame = Frames();
  QDir().mkpath("artifacts");
  frame.save("artifacts/preview-machine-table-view.png");
  // The machine table's thick dashed frame is drawn in grey.
  int grey = 0;
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x) {
      const QRgb c = frame.pixel(x, y);
      grey += std::abs(qRed(c) - qGreen(c)) < 10 && std::abs(qGreen(c) - qBlue(c)) < 10 && qRed(c) > 90;
    }
  EXPECT_GT(grey, 200);
}

}  // namespace
