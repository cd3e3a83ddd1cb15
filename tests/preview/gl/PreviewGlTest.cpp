// The 3D panel and the plot drawing a real plotter file in a virtual X server with Mesa's
// software renderer; both pictures go to artifacts/ for a look by eye.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFrame>
#include <QImage>

#include <dlfcn.h>

#include <string>

#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/ThreadedTimer.h"
#include "components/Koordinaten.h"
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

// The job's drawn box (set B) as pixels of the panel, by the frame's own view: a square box
// around the drawing with a margin, the viewport's aspect taken out.
QRect ProjectedBox(const DrawnExtentSet& b, int w, int h) {
  const double cx = (b.MinX + b.MaxX) / 2, cy = (b.MinY + b.MaxY) / 2;
  const double half = std::max(b.MaxX - b.MinX, b.MaxY - b.MinY) * 0.55 + 1;
  const double aspect = double(w) / h;
  const double sx = aspect > 1 ? 1 / aspect : 1, sy = aspect > 1 ? 1 : aspect;
  auto px = [&](double x) { return int(((x - cx) / half * sx + 1) / 2 * w); };
  auto py = [&](double y) { return int(h - ((y - cy) / half * sy + 1) / 2 * h); };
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

TEST(PreviewGl, APlotterSampleIsDrawnInThe3DPanelAndThePlotAndRebuiltInANewContext) {
  ASSERT_TRUE(TPreviewPanel::PlatformHasGl()) << "needs a display (run under xvfb-run -a)";
  // Mesa's driver stays mapped to the end, so that what it keeps at exit is reported under its
  // own name (and the suppressions, which name system libraries only, can match it).
  dlopen("swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
  dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
  ErrorBoxes boxes;
  const std::string prog = qvtest::MakeTempDir("prog");
  ExeDir = prog;
  ExePath = prog + "QUORVEX";
  JobListingFileName = prog + "QUORVEX.NCF";
  TQuorvex window;
  window.SystemTimer->SetEnabled(false);
  while (CurrentZustand != ZsIdle) ZustandOp(POP, 0);
  ToolCount = 10;
  for (int p : {P::AL, P::KORVANIT, P::NCFENSTER, P::UX, P::UY, P::UZ, P::AUTOSORT, P::DJ, P::NUDIFFX, P::NUDIFFY})
    ParamTable[p].value = 0;
  ParamTable[P::GUPD2].value = 100000;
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

  JobFileName = qvtest::SampleFolder("hpgl") + "/ezhpgl_linework.hpgl";
  ParamTable[P::SP].value = 0;
  JobReloadRequest = 1;
  JobLoadActive = 1;
  ZustandOp(REPLACE, ZsJobLoaded);
  LoadJobFile();  // reads the file
  ASSERT_NE(JobList, nullptr);
  if (NcListingPending) window.NcListTimerTimer();
  LoadJobFile();  // places, fits and draws
  TPreviewPanel* panel = window.PanelOpenGl;
  ASSERT_NE(panel, nullptr);
  panel->show();
  ASSERT_TRUE(WaitFor([&] { return panel->isValid() && panel->ContextsMade() > 0; }));
  ASSERT_TRUE(window.Preview->Usable());
  // The build that the new context asks for, then a frame.
  ASSERT_TRUE(WaitFor([&] { return window.Preview->ListBase() != 0 && !DrawJobBusy; }));
  QApplication::processEvents();
  const QImage first = panel->grabFramebuffer();
  QDir().mkpath("artifacts");
  first.save("artifacts/preview-3d-hpgl.png");
  const QRect box = ProjectedBox(window.DrawnExtents[kExtentsAll], first.width(), first.height());
  const RedCount red = CountRed(first, box);
  EXPECT_GT(red.inside, 20);
  EXPECT_EQ(red.outside, 0);
  EXPECT_EQ(first.pixel(2, 2) & 0xFFFFFF, 0xFFFFFFu);  // the background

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
  FreeAllJobLists();
}

}  // namespace
