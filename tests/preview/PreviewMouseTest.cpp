/*
 * Drives the preview's mouse handling on a plot fitted to a 100 × 50 mm cut. SetViewMouseMode
 * picks the mode, its flags and its cursor, and BeginRubberBand, TrackRubberBand and EndRubberBand
 * carry one drag from press to release. What the release does depends on the mode: zoom and pan
 * change PreviewViewBox, set-position rewrites the UX and UY parameters, and move-to-point queues
 * a position move. The last tests call JobViewCommand and the view/machine transforms directly.
 */
#include <QCursor>

#include "app/ProgramStateStack.h"
#include "core/host/ReceiveState.h"
#include "operations/PosMove.h"
#include "preview/DrawJob.h"
#include "preview/JobView.h"
#include "preview/PreviewMouse.h"
#include "preview/ViewTransforms.h"
#include "tests/preview/PreviewFixture.h"

namespace {
using qvtest::PreviewTest;

class PreviewMouse : public PreviewTest {
 protected:
  void SetUp() override {
    PreviewTest::SetUp();
    Cut(1, {{0, 0}, {100000, 50000}});
    FitJobView();  // the plot shows 0..100 × 0..50
    DrawJob();     // leaves the plot's pen white, as every drawing of the job does
  }
  TKoordinaten& Plot() { return *W().Koordinaten; }
};

TEST_F(PreviewMouse, ModesSetTheirFlagAndCursor) {
  struct Case {
    int mode;
    ViewMouseModeFlags flags;
    Qt::CursorShape plotCursor;
  } cases[] = {{1, {1, 0, 0, 0}, Qt::PointingHandCursor},
               {2, {0, 1, 0, 0}, Qt::SizeAllCursor},
               {0, {0, 0, 0, 0}, Qt::ArrowCursor}};
  // Zoom, pan and no mode each set their own flag and plot cursor, with the other checked flags
  // clear.
  for (const Case& c : cases) {
    SetViewMouseMode(c.mode);
    EXPECT_EQ(ViewMouseMode.Zoom, c.flags.Zoom) << c.mode;
    EXPECT_EQ(ViewMouseMode.Pan, c.flags.Pan) << c.mode;
    EXPECT_EQ(ViewMouseMode.MoveToPoint, c.flags.MoveToPoint) << c.mode;
    EXPECT_EQ(Plot().cursor().shape(), c.plotCursor) << c.mode;
  }
  SetViewMouseMode(5);
  EXPECT_EQ(ViewMouseMode.MoveToPoint, 1);
  EXPECT_NE(Plot().cursor().shape(), Qt::ArrowCursor);
  SetViewMouseMode(4);
  EXPECT_EQ(ViewMouseMode.SetPosition, 1);
  // Set-position changes the window's cursor, not the plot's.
  EXPECT_EQ(W().cursor().shape(), Qt::UpArrowCursor);
  // An unknown mode changes nothing; the reset fits the view again.
  SetViewMouseMode(9);
  EXPECT_EQ(ViewMouseMode.SetPosition, 1);
  PreviewViewBox.Left = 40;
  RubberBandActive = 1;
  // Mode 3 ends a pending band and fits the view again, moving Left from 40 back to 0.
  SetViewMouseMode(3);
  EXPECT_EQ(RubberBandActive, 0);
  EXPECT_DOUBLE_EQ(PreviewViewBox.Left, 0);
}

TEST_F(PreviewMouse, ARubberBandDrawnTwiceErasesItself) {
  // Pan first: its band keeps the pen of the last drawing (white, so XOR shows it); the zoom's
  // band sets its own black NOT-XOR pen.
  for (int mode : {2, 1}) {
    SetViewMouseMode(mode);
    const QImage before = Plot().Picture();
    // A band from pixel 50, 40 to 120, 90 must change the picture.
    BeginRubberBand(50, 40);
    TrackRubberBand(120, 90);
    const QImage first = Plot().Picture();
    EXPECT_NE(first, before) << mode;
    // The second band erases the first; going back to the first end leaves exactly its band.
    TrackRubberBand(150, 100);
    TrackRubberBand(120, 90);
    EXPECT_EQ(Plot().Picture(), first) << mode;
    EndRubberBand(50, 40);  // no extent: the view stays
    // Whatever pen the band used, ending it leaves the plot in copy mode with no band active.
    EXPECT_EQ(Plot().PenMode(), PixelCanvas::PenMode::Copy);
    EXPECT_EQ(RubberBandActive, 0);
  }
}

TEST_F(PreviewMouse, NoBandOutsideTheZoomAndPanModes) {
  SetViewMouseMode(4);
  const QImage before = Plot().Picture();
  // In set-position mode, the press and drag draw nothing and start no band.
  BeginRubberBand(50, 40);
  TrackRubberBand(120, 90);
  EXPECT_EQ(RubberBandActive, 0);
  EXPECT_EQ(Plot().Picture(), before);
}

TEST_F(PreviewMouse, ZoomRectangleGivesTheSameViewFromEitherCorner) {
  SetViewMouseMode(1);
  auto zoom = [&](int x1, int y1, int x2, int y2) {
    BeginRubberBand(x1, y1);
    TrackRubberBand(x2, y2);
    EndRubberBand(x2, y2);
    return PreviewViewBox;
  };
  // Taken before the zoom, while the fitted view still maps pixel 100.
  const double left = Plot().LogX(100);
  const PreviewBox a = zoom(100, 50, 300, 150);
  FitJobView();
  // The fit in between restores the first view, so both drags start from the same mapping.
  const PreviewBox b = zoom(300, 150, 100, 50);
  EXPECT_DOUBLE_EQ(a.Left, b.Left);
  EXPECT_DOUBLE_EQ(a.Bottom, b.Bottom);
  EXPECT_DOUBLE_EQ(a.Width, b.Width);
  EXPECT_DOUBLE_EQ(a.Height, b.Height);
  // The 200 × 100 pixel band keeps the plot's aspect of 2.
  EXPECT_DOUBLE_EQ(a.Width / a.Height, 2.0);
  EXPECT_DOUBLE_EQ(a.Left, left);
}

TEST_F(PreviewMouse, PanMovesTheBoxByTheDrag) {
  SetViewMouseMode(2);
  const PreviewBox before = PreviewViewBox;
  // Dragging 60 pixels to the right gives a negative dx, so the box moves left by that distance.
  const double dx = Plot().LogX(100) - Plot().LogX(160);
  BeginRubberBand(100, 100);
  TrackRubberBand(160, 100);
  EndRubberBand(160, 100);
  EXPECT_DOUBLE_EQ(PreviewViewBox.Left, before.Left + dx);
  EXPECT_DOUBLE_EQ(PreviewViewBox.Bottom, before.Bottom);
  EXPECT_EQ(ViewMouseMode.Pan, 1);  // the mode stays
}

TEST_F(PreviewMouse, SetPositionPutsThePickedPointAtTheMachinePosition) {
  MachinePosition[0] = 200000;
  MachinePosition[1] = 100000;
  ParamTable[P::UX].value = 1000;
  SetViewMouseMode(4);
  const double px = Plot().LogX(80), py = Plot().LogY(60);
  EndRubberBand(80, 60);
  // UX gains the machine X minus the picked X, both in micrometres: 1000 + 200000 − px × 1000. UY
  // started at 0.
  EXPECT_EQ(ParamTable[P::UX].value, 1000 + 200000 - int32_t(px * 1000));
  EXPECT_EQ(ParamTable[P::UY].value, 100000 - int32_t(py * 1000));
  EXPECT_EQ(ParamsModified, 1);
  // The mode ends after one pick, and the parameters are marked modified.
  EXPECT_EQ(ViewMouseMode.SetPosition, 0);
}

TEST_F(PreviewMouse, MoveToPointPushesAPositionMoveOnlyWhenReferenced) {
  for (uint8_t homed : {0, 1}) {
    MachineHomed = homed;
    JobRedrawRequest = 0;
    SetViewMouseMode(5);
    EndRubberBand(200, 100);
    EXPECT_EQ(JobRedrawRequest, 1);
    EXPECT_EQ(ViewMouseMode.MoveToPoint, 0);
    // A redraw is requested and the mode ends either way, but the position move starts only when
    // the machine is homed.
    EXPECT_EQ(CurrentZustand == ZsPosMove, homed == 1);
  }
  EXPECT_EQ(PosMoveKind, 7);
  // The target is the picked X in micrometres, rounded by adding 0.5 before the cast.
  EXPECT_EQ(PosMoveAnyTarget[0], int32_t(Plot().LogX(200) * 1000 + 0.5));
}

TEST_F(PreviewMouse, ViewCommandsMoveAndZoomTheBox) {
  struct Case {
    int command;
    double left, bottom, width, height;
  } cases[] = {{0, 25, 12.5, 50, 25}, {2, 0, 25, 100, 50}, {3, 0, -25, 100, 50},
               {4, 50, 0, 100, 50},   {5, -50, 0, 100, 50}, {9, 0, 0, 100, 50}};
  for (const Case& c : cases) {
    // Each case starts from the same 100 × 50 box at the origin.
    PreviewViewBox = {0, 0, 100, 50, 100, 50};
    // Command 0 halves the box around its centre, 2 and 3 move it up and down by half its height,
    // 4 and 5 move it right and left by half its width, and 9 changes nothing.
    JobViewCommand(c.command);
    EXPECT_DOUBLE_EQ(PreviewViewBox.Left, c.left) << c.command;
    EXPECT_DOUBLE_EQ(PreviewViewBox.Bottom, c.bottom) << c.command;
    EXPECT_DOUBLE_EQ(PreviewViewBox.Width, c.width) << c.command;
    EXPECT_DOUBLE_EQ(PreviewViewBox.Height, c.height) << c.command;
    EXPECT_DOUBLE_EQ(PreviewViewBox.Right, c.left + c.width) << c.command;
  }
}

TEST_F(PreviewMouse, TransformsByOriginMode) {
  ViewMode = 0;  // the 3D preview's job view
  ParamTable[P::UX].value = 10000;
  ParamTable[P::UY].value = 20000;
  ParamTable[P::UZ].value = 3000;
  // The shift of 4, 6 enters only through NP 1, as its row shows: 5 + 10 − 4 and 5 + 20 − 6.
  W().PreviewShift[0] = 4;
  W().PreviewShift[1] = 6;
  W().DrawnExtents[kExtentsFirstCopy] = {8, -2, 30, 10, 0, 0};  // max/min X, max/min Y
  // h X = (2 + 8) / 2 = 5, h Y = (10 + 30) / 2 = 20.
  struct Case {
    int np;
    double toMachineX, toMachineY, toViewX, toViewY;
  } cases[] = {{0, 5 + 10 + 2, 5 + 20 - 10, 5 - 10 - 5, 5 - 20 - 20}, {1, 5 + 10 - 4, 5 + 20 - 6, 5 - 10 + 4, 5 - 20 + 6},
               {2, 15, 25, -5, -15},                                 {3, 10, 15, 0, -35},
               {4, 10, 25, 0, -15},                                   {5, 17, 5, -10, 5}};
  for (const Case& c : cases) {
    ParamTable[P::NP].value = c.np;
    EXPECT_DOUBLE_EQ(ViewToMachineX(5), c.toMachineX) << c.np;
    EXPECT_DOUBLE_EQ(ViewToMachineY(5), c.toMachineY) << c.np;
    EXPECT_DOUBLE_EQ(MachineToViewX(5), c.toViewX) << c.np;
    EXPECT_DOUBLE_EQ(MachineToViewY(5), c.toViewY) << c.np;
    // Z is 2 in both directions for every NP: the value 5 against UZ 3.
    EXPECT_DOUBLE_EQ(ViewToMachineZ(5), 2) << c.np;
    EXPECT_DOUBLE_EQ(MachineToViewZ(5), 2) << c.np;
  }
  ViewMode = 2;
  EXPECT_DOUBLE_EQ(ViewToMachineX(5), 5);
  EXPECT_DOUBLE_EQ(MachineToViewX(15), 0);  // NP 5, in every view
  // Several zero points with NP 1: Z takes the applied offset's Z twice.
  ParamTable[P::NP].value = 1;
  ParamTable[P::USEMULTIPLE0].value = 1;
  AppliedWorkOffsetZ = 4;
  EXPECT_DOUBLE_EQ(ViewToMachineZ(5), 5 - 8 + 3);
  W().SetPositionMode = 1;
  // In set-position mode the doubled offset is left out, and Z is 5 − 3 again.
  EXPECT_DOUBLE_EQ(ViewToMachineZ(5), 2);
}

}  // namespace
