// The 3D panel and the plot drawing real job files in a virtual X server with Mesa's software
// renderer; the pictures go to artifacts/ for a look by eye.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFrame>
#include <QImage>

#include <dlfcn.h>

#include <memory>
#include <ostream>
#include <string>

#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/ThreadedTimer.h"
#include "components/Koordinaten.h"
#include "job/JobFormatDetect.h"
#include "job/JobLoadFlags.h"
#include "job/JobLoader.h"
#include "job/JobRecords.h"
#include "preview/DrawJob.h"
#include "preview/OpenGl.h"
#include "preview/PreviewFields.h"
#include "preview/PreviewPanel.h"
#include "preview/PreviewViewState.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/job/JobTestSupport.h"
#include "tests/support/SampleFiles.h"
#include "tests/support/StateStackReset.h"
#include "ui/main/NcListing.h"
#include "ui/main/Quorvex.h"
#include "ui/params/ToolCount.h"

namespace {

template <typename Done>
bool WaitFor(Done done, int ms = 20000) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// The job's drawn box (set B) as pixels of the panel, by the job view of the main window's
// frame: centred on the job, a square box of the larger half span, the aspect taken out of X.
QRect ProjectedBox(const TQuorvex& w, const DrawnExtentSet& b, int width, int height) {
  const double half = std::max(w.HalfSpan.X, w.HalfSpan.Y);
  const double aspect = double(width) / height;
  auto px = [&](double x) { return int(((x - w.JobCentre.X) / half / aspect + 1) / 2 * width); };
  auto py = [&](double y) { return int(height - ((y - w.JobCentre.Y) / half + 1) / 2 * height); };
  return QRect(QPoint(px(b.MinX), py(b.MaxY)), QPoint(px(b.MaxX), py(b.MinY)));
}

bool IsRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80; }

struct RedCount {
  int inside = 0, outside = 0;
};
RedCount CountRed(const QImage& img, const QRect& box) {
  RedCount n;
  const QRect grown = box.adjusted(-3, -3, 3, 3);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (IsRed(img.pixel(x, y))) (grown.contains(x, y) ? n.inside : n.outside)++;
  return n;
}

// The program folder, the parameters that keep the load plain, every pen red, and the window
// shown with its 3D panel made.
class PreviewGlWindow : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TPreviewPanel::PlatformHasGl()) << "needs a display (run under xvfb-run -a)";
    // Mesa's driver stays mapped to the end, so that what it keeps at exit is reported under its
    // own name (and the suppressions, which name system libraries only, can match it).
    dlopen("swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
    const std::string prog = qvtest::MakeTempDir("prog");
    ExeDir = prog;
    ExePath = prog + "QUORVEX";
    JobListingFileName = prog + "QUORVEX.NCF";
    owned_ = std::make_unique<TQuorvex>();
    TQuorvex& window = *owned_;
    window.SystemTimer->SetEnabled(false);
    qvtest::BackToIdle();
    ToolCount = 10;
    for (int p : {P::AL, P::KORVANIT, P::NCFENSTER, P::UX, P::UY, P::UZ, P::AUTOSORT, P::DJ, P::NUDIFFX, P::NUDIFFY})
      ParamTable[p].value = 0;
    ParamTable[P::GUPD2].value = 100000;
    ParamTable[P::BACKGRND].value = 0;
    ParamTable[P::NUANZX].value = ParamTable[P::NUANZY].value = 1;
    for (int n = 0; n < 30; ++n) {
      ParamTable[P::WF1 + n].value = 0x0000FF;  // every pen red
      ParamTable[P::WA1 + n].value = 1;
    }
    window.resize(1200, 800);
    window.show();
    window.Panel3->show();
    window.InitPreview(false);
    ASSERT_NE(window.Preview, nullptr);
  }
  void TearDown() override {
    if (owned_) owned_->ReleasePreview();
    FreeAllJobLists();
  }

  // Loads a job the way the open command does (format detected from the file) and waits for the
  // panel's first frame; returns that frame.
  QImage LoadAndGrab(const std::string& path) {
    TQuorvex& window = *owned_;
    JobFileName = path;
    ParamTable[P::AI].value = 1;
    DetectJobFormat();
    JobReloadRequest = 1;
    JobLoadActive = 1;
    ZustandOp(REPLACE, ZsJobLoaded);
    LoadJobFile();  // reads the file
    if (!JobList) return {};
    if (NcListingPending) window.NcListTimerTimer();
    LoadJobFile();  // places, fits and draws
    TPreviewPanel* panel = window.PanelOpenGl;
    if (!panel) return {};
    panel->show();
    if (!WaitFor([&] { return panel->isValid() && panel->ContextsMade() > 0; })) return {};
    if (!window.Preview || !window.Preview->Usable()) return {};
    // The build that the new context asks for, then a frame.
    if (!WaitFor([&] { return window.Preview->ListBase() != 0 && !DrawJobBusy; })) return {};
    QApplication::processEvents();
    return panel->grabFramebuffer();
  }

  // The drawing is red, lies inside the job's projected box, and the background is the light
  // grey of BACKGRND 0 wherever nothing is drawn (most of the panel).
  void ExpectDrawnInsideItsBox(const QImage& frame, const std::string& what) {
    ASSERT_FALSE(frame.isNull()) << what;
    const QRect box = ProjectedBox(*owned_, owned_->DrawnExtents[kExtentsAll], frame.width(), frame.height());
    const RedCount red = CountRed(frame, box);
    EXPECT_GT(red.inside, 20) << what;
    EXPECT_EQ(red.outside, 0) << what;
    int background = 0;
    for (int y = 0; y < frame.height(); ++y)
      for (int x = 0; x < frame.width(); ++x) background += (frame.pixel(x, y) & 0xFFFFFF) == 0xE6E6E6u;
    EXPECT_GT(background, frame.width() * frame.height() / 2) << what;
  }

  ErrorBoxes boxes;
  std::unique_ptr<TQuorvex> owned_;
};

TEST_F(PreviewGlWindow, APlotterSampleIsDrawnInThe3DPanelAndThePlotAndRebuiltInANewContext) {
  TQuorvex& window = *owned_;
  const QImage first = LoadAndGrab(qvtest::SampleFolder("hpgl") + "/ezhpgl_linework.hpgl");
  ASSERT_EQ(DataFormat, 0);
  TPreviewPanel* panel = window.PanelOpenGl;
  QDir().mkpath("artifacts");
  first.save("artifacts/preview-3d-hpgl.png");
  ExpectDrawnInsideItsBox(first, "plotter sample");

  // The plot: the simulation draws the job record by record.
  for (int restart = 1; DrawJobIncrement(restart); restart = 0) {
  }
  const QImage plot = window.Koordinaten->Picture();
  plot.save("artifacts/preview-plot-hpgl.png");
  int plotRed = 0;
  for (int y = 0; y < plot.height(); ++y)
    for (int x = 0; x < plot.width(); ++x) plotRed += IsRed(plot.pixel(x, y));
  EXPECT_GT(plotRed, 20);

  // A new context, as when the panel moves to the touch window: the lists are built again.
  window.ReleasePreview();
  window.InitPreview(false);
  QWidget other;
  other.resize(window.size());
  other.show();
  const QRect place = panel->geometry();
  const int before = panel->ContextsMade();
  panel->setParent(&other);
  panel->setGeometry(place);
  panel->show();
  ASSERT_TRUE(WaitFor([&] { return panel->ContextsMade() > before; }));
  ASSERT_TRUE(WaitFor([&] { return window.Preview->ListBase() != 0 && !DrawJobBusy; }));
  QApplication::processEvents();
  const QImage again = panel->grabFramebuffer();
  again.save("artifacts/preview-3d-hpgl-rebuilt.png");
  EXPECT_EQ(again, first);
  window.ReleasePreview();
  panel->setParent(window.Panel3);
}


// The drawing and the NC builders of the other job kinds, each from a real file (one process
// each: a first load fits the view to its job).
struct SampleCase {
  const char* folder;
  const char* file;
  int32_t format;
  const char* artifact;
};

void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.file; }

class PreviewGlSample : public PreviewGlWindow, public testing::WithParamInterface<SampleCase> {};

TEST_P(PreviewGlSample, IsDrawnInThe3DPanel) {
  const SampleCase& c = GetParam();
  const QImage frame = LoadAndGrab(qvtest::SampleFolder(c.folder) + "/" + c.file);
  EXPECT_EQ(DataFormat, c.format);
  QDir().mkpath("artifacts");
  frame.save(c.artifact);
  ExpectDrawnInsideItsBox(frame, c.file);
}

INSTANTIATE_TEST_SUITE_P(Formats, PreviewGlSample,
                         testing::Values(SampleCase{"dxf", "camotics_logo_r14_splines.dxf", 8, "artifacts/preview-3d-dxf.png"},
                                         SampleCase{"gcode", "camotics_heart.ngc", 3, "artifacts/preview-3d-gcode.png"}),
                         [](const testing::TestParamInfo<SampleCase>& info) { return std::string(info.param.folder); });

}  // namespace
