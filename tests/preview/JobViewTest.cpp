/*
 * Checks the preview's 2D job view. It covers the grid-step and axis-snap functions, and how
 * FitJobView sizes PreviewViewBox and the plot from the job, the view mode and the fixture's 400 ×
 * 200 plot. It also checks what SetupJobView, DrawJob and DrawJobIncrement leave on the window's
 * buttons, the status bar and the plot's picture. The drawing tests read pixels through the plot's
 * own coordinate mapping.
 */
#include <QAction>
#include <QLabel>

#include "components/SpeedButton.h"
#include "preview/DrawJob.h"
#include "preview/JobView.h"
#include "run/FeedPointer.h"
#include "tests/preview/PreviewFixture.h"

namespace {
using qvtest::PreviewTest;

TEST(GridStep, RowsAtTheirBoundaries) {
  const struct {
    double width, step;
  } cases[] = {{2000001, 500000}, {2000000, 200000}, {1000000, 100000}, {25.01, 5}, {25, 2},
               {10.5, 2},         {10, 1},           {1.01, 0.2},       {0.11, 0.02}, {0.1, 0.01},
               {0, 0.01}};
  // A width exactly at a boundary keeps the smaller step, and any width above it takes the next
  // one: 2000000 gives 200000 but 2000001 gives 500000. Zero gets the smallest step, 0.01.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(GridStepForWidth(c.width), c.step) << c.width;
}

TEST(SnapAxis, CutsTowardZeroToAMultipleByTheStep) {
  const struct {
    double value, step, snapped;
  } cases[] = {{1234.5, 400, 800}, {1234.5, 300, 920}, {7.9, 1, 6.9},  {-123.4, 50, -170},
               {57.3, 20, 35},     {57.3, 5, 52},      {0.75, 0.5, 0.25}};
  // Each result lies below the value by roughly one step. For example, 57.3 with step 5 gives 52,
  // and −123.4 with step 50 gives −170.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(SnapAxisValue(c.value, c.step), c.snapped) << c.value << " " << c.step;
}

class JobView : public PreviewTest {};

TEST_F(JobView, FitKeepsTheWiderSideAndWidensByTheViewMode) {
  // A 100 x 20 mm job at the plot's aspect 2 (400 x 200 pixels).
  Cut(1, {{0, 0}, {100000, 20000}});
  // Mode 0 is sized from the MX/MY area, and mode 1 from the ABMX/ABMY area with ABNX as its left
  // edge.
  ParamTable[P::MX].value = 300000;
  ParamTable[P::MY].value = 250000;
  ParamTable[P::ABMX].value = 600000;
  ParamTable[P::ABMY].value = 500000;
  ParamTable[P::ABNX].value = -10000;
  struct Case {
    int mode;
    double left, bottom, width, height;
  } cases[] = {{2, 0, 0, 100, 50}, {0, 0, 0, 500, 250}, {1, -10, 0, 1000, 500}};
  for (const Case& c : cases) {
    PreviewViewMode = c.mode;
    FitJobView();
    EXPECT_DOUBLE_EQ(PreviewViewBox.Left, c.left) << c.mode;
    EXPECT_DOUBLE_EQ(PreviewViewBox.Bottom, c.bottom) << c.mode;
    EXPECT_DOUBLE_EQ(PreviewViewBox.Width, c.width) << c.mode;
    EXPECT_DOUBLE_EQ(PreviewViewBox.Height, c.height) << c.mode;
    EXPECT_DOUBLE_EQ(PreviewViewBox.Right, c.left + c.width);
  }
}

TEST_F(JobView, ASingleHorizontalLineGetsAHeightBeforeTheAspect) {
  Cut(1, {{0, 5000}, {1000, 5000}});
  // A square plot sets the aspect to 1.
  W().Koordinaten->setGeometry(0, 0, 100, 100);
  FitJobView();
  // Height 0.01 against width 1 at aspect 1: the width rules and the height follows it.
  EXPECT_DOUBLE_EQ(PreviewViewBox.Bottom, 5);
  EXPECT_DOUBLE_EQ(PreviewViewBox.Height, 1);
}

TEST_F(JobView, WorkOffsetsMoveTheOriginAndTheRectangle) {
  Cut(1, {{0, 0}, {10000, 10000}});
  // Two work offsets, at 5, 7 mm and 25, 9 mm, widen the job's range, while UX and UY move the
  // origin to 100, 50.
  EmitWorkOffset(5000, 7000, 0, 0, 2, 1);
  EmitWorkOffset(25000, 9000, 0, 0, 3, 1);
  ParamTable[P::UX].value = 100000;
  ParamTable[P::UY].value = 50000;
  FitJobView();
  // The range starts at 0 with every load, so its minimum here is 0 and its maximum 25 mm.
  EXPECT_DOUBLE_EQ(JobViewOrigin.X, 100);
  EXPECT_DOUBLE_EQ(JobViewOrigin.Y, 50);
  EXPECT_DOUBLE_EQ(PreviewViewBox.Left, 100);
  EXPECT_DOUBLE_EQ(PreviewViewBox.Bottom, 50);
  EXPECT_DOUBLE_EQ(PreviewViewBox.Height, 19);  // 10 + 59 − 50
  EXPECT_DOUBLE_EQ(PreviewViewBox.Width, 38);   // 35 wide, widened to the aspect 2
}

TEST_F(JobView, AViewWhollyBelowTheOldRangeIsSetExactly) {
  // The plot starts at 1000..2000 on both axes, wholly above the job's 0..100 × 0..50 rectangle.
  TKoordinaten& plot = *W().Koordinaten;
  plot.SetValues(1000, 2000, 1000, 2000, 100, 100);
  Cut(1, {{0, 0}, {100000, 50000}});
  PreviewViewMode = 0;  // the area is 0 × 0: the job's own rectangle
  FitJobView();
  EXPECT_FLOAT_EQ(plot.MinX(), 0);
  EXPECT_FLOAT_EQ(plot.MaxX(), 100);
  EXPECT_FLOAT_EQ(plot.MinY(), 0);
  EXPECT_FLOAT_EQ(plot.MaxY(), 50);
  // ScalX is asserted as 10 for the new 100 mm range.
  EXPECT_FLOAT_EQ(plot.ScalX(), 10);
  EXPECT_FALSE(plot.isHidden());
}

TEST_F(JobView, CamCommandsFollowTheDataFormatAndTheFileName) {
  Cut(1, {{0, 0}, {1000, 1000}});
  struct Case {
    int format;
    const char* file;
    bool running;
    bool enabled;
  } cases[] = {{0, "a.plt", false, true}, {3, "a.nc", false, false}, {4, "a.mcm", false, false},
               {6, "a.ncp", false, false}, {9, "a.opt", false, false}, {0, "b.plt", true, false}};
  for (const Case& c : cases) {
    // Both controls are disabled before each case, so an enabled button can only come from
    // SetupJobView.
    W().CAMbtn->setEnabled(false);
    W().N2DCAM1->setEnabled(false);
    DataFormat = c.format;
    JobFileName = c.file;
    W().JobRunning = c.running;
    SetupJobView(0);
    // Only format 0 with a .plt file and no running job enables the CAM button.
    EXPECT_EQ(W().CAMbtn->isEnabled(), c.enabled) << c.file;
    // The menu item stays disabled while the 2D-CAM dialog has no command bound.
    if (!c.enabled) EXPECT_FALSE(W().N2DCAM1->isEnabled()) << c.file;
  }
  W().JobRunning = 0;
}

TEST_F(JobView, DrawJobFillsTheStatusPanelsAndRestoresTheReadCursor) {
  Cut(1, {{0, 0}, {1000, 1000}});
  ParamTable[P::NUANZX].value = 3;
  ParamTable[P::NUANZY].value = 2;
  ParamTable[P::RAENA].value = 1;
  ParamTable[P::NCDREHEN].value = 90;
  // The read cursor and the mode are set to known values before drawing, so the checks after
  // DrawJob show that both come back unchanged.
  FeedPointer = JobList->Next;
  JobAbsoluteMode = 0;
  DrawJob();
  // Three by two repetitions show as 3:2. RAENA puts R in panel 3, and NCDREHEN puts its value,
  // 90, in panel 4.
  EXPECT_EQ(W().StatusBarPanels[5]->text(), "3:2");
  EXPECT_EQ(W().StatusBarPanels[3]->text(), "R");
  EXPECT_EQ(W().StatusBarPanels[4]->text(), "90");
  EXPECT_EQ(FeedPointer, JobList->Next);
  EXPECT_EQ(JobAbsoluteMode, 0);
  EXPECT_EQ(DrawJobBusy, 0);
  // With SCHNENA also set, panel 3 shows T instead of R.
  ParamTable[P::SCHNENA].value = 1;
  DrawJob();
  EXPECT_EQ(W().StatusBarPanels[3]->text(), "T");
}

TEST_F(JobView, TheJobViewDrawsNoFramesOnThePlot) {
  ParamTable[P::ABMX].value = 300000;
  ParamTable[P::ABMY].value = 150000;
  Cut(1, {{0, 0}, {1000, 1000}});
  PreviewViewMode = 1;
  FitJobView();
  TKoordinaten& plot = *W().Koordinaten;
  // The table colour without its alpha; pixels are compared on their RGB bits only.
  const QRgb table = QColor(200, 200, 200).rgb() & 0xFFFFFF;
  auto tablePixels = [&] {
    int n = 0;
    const QImage& img = plot.Picture();
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) == table;
    return n;
  };
  DrawJob();
  // Mode 1 draws the table area in this grey, while mode 2 leaves no pixel of it.
  EXPECT_GT(tablePixels(), 0);
  PreviewViewMode = 2;
  FitJobView();
  DrawJob();
  EXPECT_EQ(tablePixels(), 0);
}

TEST_F(JobView, SimulationOfADrillJobDrawsCirclesAndNoLines) {
  DataFormat = 1;
  SelectTool(1);
  for (double x : {10000.0, 50000.0}) {
    PenUpMove();
    EmitMove2D(x, 10000);
    PenDownMove();
    PenUpMove();
  }
  FitJobView();
  int taken = 0;
  // The first call restarts the simulation and later calls continue it, until a step returns 0.
  for (int restart = 1; DrawJobIncrement(restart); restart = 0) ++taken;
  EXPECT_GT(taken, 0);
  TKoordinaten& plot = *W().Koordinaten;
  const QImage& img = plot.Picture();
  auto red = [&](float x, float y) { return (img.pixel(plot.PhysX(x), plot.PhysY(y)) & 0xFFFFFF) == 0xFF0000u; };
  // The circle's rim lies right of each hole; between the holes nothing is drawn.
  const float r = float((plot.MaxX() - plot.MinX()) * 0.005);
  EXPECT_TRUE(red(10 + r, 10) || red(10 + r - 0.2f, 10));
  // X 30 lies between the holes at 10 and 50 mm, where no line may be drawn.
  EXPECT_FALSE(red(30, 10));
}

TEST_F(JobView, SimulationPassesOverARecordThatIsNoMove) {
  // A power record comes before the cut's moves.
  EmitPower(5);
  Cut(1, {{0, 0}, {1000, 0}});
  FitJobView();
  // One step over a job that starts with a non-move record still returns 1.
  EXPECT_EQ(DrawJobIncrement(1), 1);
  EXPECT_EQ(FeedPointer, JobList->Next);
  FreeAllJobLists();
  // With the lists freed there is nothing to draw, and the step returns 0.
  EXPECT_EQ(DrawJobIncrement(1), 0);
}

}  // namespace
