// One frame of the job preview: the cursor, the projection by the view mode, the placing of
// the scene, its furniture, the job's layers and the tool marker.
#include <QCheckBox>
#include <QLabel>

#include <cmath>
#include <cstdio>

#include "app/ProgramGlobals.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "job/JobLoadFlags.h"
#include "preview/OpenGl.h"
#include "preview/ViewTransforms.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/PreviewPick.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"

namespace {
// Every parameter the frame reads goes through here, taking the value field rather than editValue.
int32_t Prm(int n) { return ParamTable[n].value; }
// True while one of the three preset views chosen by sbDrehenObenClick is active; centring and
// orbit then follow different rules below.
bool AnyPresetView(const TQuorvex& w) { return w.ObliqueView || w.FrontView || w.SideView; }

// Picks the preview cursor once per frame: a zoom change uses up the frame, a low zone or a
// pointer outside the preview forces the arrow, a held right button keeps the current cursor, and
// otherwise the active mouse mode decides.
void ChooseCursor(TQuorvex& w) {
  // Comparing against LastZoomSeen detects a zoom since the previous frame; storing it here lets
  // the next frame at the same zoom fall through to the normal choice.
  if (w.ZoomFactor != w.LastZoomSeen) {
    // The zoom cursor of the wheel stays for the frame in which the zoom changed.
    w.LastZoomSeen = w.ZoomFactor;
    return;
  }
  // A CursorZone of 2 or less, or a pointer that has left the preview, always gets the arrow.
  if (w.CursorZone <= 2 || w.PointerLeftPreview) {
    w.SetPreviewCursor("C_Arrow");
    return;
  }
  if (w.RightButtonDown) return;
  // When several mode flags are set, the first in this order wins (zoom over pan, pan over grid
  // move and so on); with none set the arrow is shown.
  const char* name = w.ZoomMode          ? "C_Zoom1"
                     : w.PanMode         ? "C_Move1"
                     : w.GridMoveMode    ? "C_Move1Rot"
                     : w.OrbitMode       ? "C_OrbitNeu"
                     : w.MoveToPointMode ? "C_Precision"
                     : w.SetPositionMode ? "PinNadel"
                                         : "C_Arrow";
  w.SetPreviewCursor(name);
}

// Where the zero point lies in the scene: in the job view by where the file has it.
PreviewXYZ ZeroMarkerPlace(const TQuorvex& w) {
  // In the area and table views (ViewMode 1 and 2) the marker sits at the work offset UX, UY, UZ,
  // which is held in micrometres and divided by 1000, so UX 12500 gives 12.5.
  if (ViewMode > 0) return {Prm(P::UX) / 1000.0, Prm(P::UY) / 1000.0, Prm(P::UZ) / 1000.0};
  // In the job view NP picks a corner of the first drawn copy's extents: 0 lower left, 3 lower
  // right, 4 middle of the right edge (MinY 0, MaxY 40 gives Y 20), 5 upper left, 1 the preview
  // shift, and any other value the scene origin.
  const DrawnExtentSet& o = w.DrawnExtents[kExtentsFirstCopy];
  switch (Prm(P::NP)) {
    case 0: return {o.MinX, o.MinY, 0};
    case 1: return {w.PreviewShift[0], w.PreviewShift[1], 0};
    case 3: return {o.MaxX, o.MinY, 0};
    case 4: return {o.MaxX, (o.MaxY + o.MinY) / 2, 0};
    case 5: return {o.MinX, o.MaxY, 0};
    default: return {0, 0, 0};
  }
}

// Draws the tool at the controller's machine position, converted from micrometres to millimetres,
// and stores that unshifted position in ToolPosition.
void DrawToolMarker(TQuorvex& w, TOpenGl& gl) {
  double x = MachinePosition[0] / 1000.0, y = MachinePosition[1] / 1000.0, z = MachinePosition[2] / 1000.0;
  w.ToolPosition = {x, y, z};
  // The test switch writes the pick, the pick relative to the zero point, the grid step and the
  // tool's view coordinates to status panel 6.
  if (PreviewTestSwitch) {
    char text[256];
    std::snprintf(text, sizeof text, "X%5.3f : Y%5.3f  |  X%5.3f : Y%5.3f  |  GX%6.1f : GY%6.1f|   PX%6.3f : PY%6.3f",
                  w.PickMachine.X, w.PickMachine.Y, w.PickMachine.X - Prm(P::UX) / 1000.0,
                  w.PickMachine.Y - Prm(P::UY) / 1000.0, w.GridStep.X, w.GridStep.Y, MachineToViewX(x),
                  MachineToViewY(y));
    if (w.StatusBarPanels[6]) w.StatusBarPanels[6]->setText(QString::fromLatin1(text));
  }
  // A QUADRATPOINT of 0 requests the smooth marker point.
  const bool smooth = Prm(P::QUADRATPOINT) == 0;
  // Both orbit angles must be non-zero; the oblique preset (-32.6, 45) and the side preset (-90,
  // 90) meet this.
  const bool orbited = w.OrbitAngleX != 0 && w.OrbitAngleY != 0;
  // Area and table views draw in machine coordinates: the front view keeps the negated height, an
  // oblique or side view without both angles set draws nothing, and the top view flattens to z 0;
  // MarkerShown is set in every case.
  if (ViewMode != 0) {
    w.MarkerShown = 1;
    if (w.FrontView)
      gl.DrawMarkPoint(x, y, -z, true, smooth);
    else if (w.ObliqueView || w.SideView) {
      if (orbited) gl.DrawMarkPoint(x, y, -z, true, smooth);
    } else {
      gl.DrawMarkPoint(x, y, 0, true, smooth);
    }
    return;
  }
  const int32_t np = Prm(P::NP);
  // With several zero points and NP 0 or 3, the marker is shifted by the gap between viewport
  // centre and job centre, its sign chosen by the side of zero the job centre lies on; NP 0, c.X
  // 10, j.X 4 gives x - 6.
  if (Prm(P::USEMULTIPLE0) && (np == 0 || np == 3)) {
    const PreviewXYZ& c = w.ViewportCentrePoint;
    const PreviewXYZ& j = w.JobCentre;
    const bool minus = np == 0 ? j.X > 0 : j.X < 0;
    x = minus ? x - (c.X - j.X) : x - (c.X + j.X);
    y = j.Y > 0 ? y - (c.Y - j.Y) : y - (c.Y + j.Y);
  }
  w.MarkerShown = 1;
  const double vx = MachineToViewX(x), vy = MachineToViewY(y), vz = -MachineToViewZ(z);
  // In orbit mode, or after an orbit that is still remembered, the marker keeps its height so it
  // stays on the tool in the tilted scene.
  if (w.FrontView || w.OrbitMode || w.OrbitWasOn)
    gl.DrawMarkPoint(vx, vy, vz, true, smooth);
  else if (w.ObliqueView || w.SideView) {
    if (orbited) gl.DrawMarkPoint(vx, vy, vz, true, smooth);
  } else {
    gl.DrawMarkPoint(vx, vy, 0, true, smooth);
  }
}
}  // namespace

// Returns true when the caller should skip this frame.
bool TQuorvex::RefreshSkipped() {
  // 1
  const bool slowGraphics = Prm(P::NOGRAFIKECHTZ) != 0;
  // With real-time graphics off, no frame is drawn while the axes move.
  if (slowGraphics && AxesMoving) return true;
  // No frame while one is already being built, while the preview is busy or frozen, without a
  // loaded job or without a GL widget.
  if (PreviewBusy || PreviewFrozen || RefreshActive || !JobLoaded || !Preview) return true;
  // 2: one frame in five while real-time graphics are off.
  if (slowGraphics) {
    // A negative divider is reset to 5; with divider 5, calls 1 to 4 skip, and the fifth reaches
    // 5, draws and wraps the counter to 0.
    if (RefreshDivider < 0) RefreshDivider = 5;
    ++RefreshCounter;
    if (RefreshCounter < RefreshDivider) return true;
    RefreshCounter %= RefreshDivider;
  }
  return false;
}

// Builds one frame in a fixed order: projection by view mode, aspect and zoom scaling, centring,
// pan and orbit, then the scene items, the layers and the tool, and finally the buffer swap.
void TQuorvex::DrawPreviewFrame() {
  TOpenGl* glp = Preview;
  // RefreshActive blocks a nested call while a frame is being built; it is cleared only after the
  // swap.
  if (!glp || RefreshActive) return;
  TOpenGl& gl = *glp;
  // 3
  RefreshActive = 1;
  // SX and SY are held in thousandths (1000 gives 1.0) and only shape the front and side views
  // below.
  const double sx = Prm(P::SX) * 0.001, sy = Prm(P::SY) * 0.001;
  gl.ClearScene();
  // 4
  ChooseCursor(*this);
  // 5, 6
  if (ViewMode == 1) {
    // Area view: the ortho box is the area window with depth -1 to 1, and the area centre used for
    // centring comes from the same window.
    gl.SetOrtho(AreaWindow.Right, AreaWindow.Left, AreaWindow.Top, AreaWindow.Bottom, 1, -1);
    SetAreaCentre(AreaWindow.Right, AreaWindow.Left, AreaWindow.Top, AreaWindow.Bottom);
  } else if (ViewMode == 2) {
    // Table view: the same with the table window, with a depth range that grows with ZoomFactor.
    gl.SetOrtho(TableWindow.Right, TableWindow.Left, TableWindow.Top, TableWindow.Bottom, HalfSpan.Z * ZoomFactor,
                -HalfSpan.Z * ZoomFactor);
    SetAreaCentre(TableWindow.Right, TableWindow.Left, TableWindow.Top, TableWindow.Bottom);
  } else {
    // Job view: a box of plus and minus HalfSpan around the origin.
    gl.SetOrtho(HalfSpan.X, -HalfSpan.X, HalfSpan.Y, -HalfSpan.Y, HalfSpan.Z * ZoomFactor, -HalfSpan.Z * ZoomFactor);
  }
  // JobCentre must be current before the centring step and the tool marker read it.
  ComputeJobCentre();
  // 7: the viewport's aspect taken out.
  const double a = gl.Aspect() > 0 ? gl.Aspect() : 1.0;
  // Quarter-turned jobs stretch the other axis: at aspect 1.5 a 90° job scales Y by 1.5, while an
  // unrotated wide viewport shrinks X to 1/1.5, about 0.67.
  if (JobRotation == 90 || JobRotation == 270) {
    if (a <= 1)
      gl.Scale(float(a), 1, 1);
    else
      gl.Scale(1, float(a), 1);
  } else if (a <= 1) {
    gl.Scale(1, float(a), 1);
  } else if (FrontView || SideView) {
    // Front and side views also apply SX and SY: SX 1000, SY 2000 at aspect 2 give scales 0.5 and
    // 2.
    gl.Scale(float(sx / a), float(sy), 1);
  } else {
    gl.Scale(float(1 / a), 1, 1);
  }
  // 8, 9
  if (ZoomUsed) gl.Scale(float(ZoomFactor), float(ZoomFactor), float(ZoomFactor));
  // The front view turns the scene 270 degrees about X to look at it from the front.
  if (FrontView) gl.Rotate(270, 1, 0, 0);
  // 10: centring.
  PickViewportCentre();
  const PreviewXYZ& c = ViewportCentrePoint;
  const PreviewXYZ& j = JobCentre;
  // An area shift centres on AreaCentre, a free view moves the job centre to the viewport centre,
  // side and front views shift only in X, and the oblique view weights the X and Y offsets by 1.25
  // and 0.75, or uses a fixed 0.25, 0.75 when both X centres are zero.
  if (AreaCentreShift)
    gl.Translate(float(c.X - AreaCentre.X), float(c.Y - AreaCentre.Y), 0);
  else if (!AnyPresetView(*this))
    gl.Translate(float(c.X - j.X), float(c.Y - j.Y), 0);
  else if (SideView || FrontView)
    gl.Translate(float(c.X - j.X), 0, 0);
  else if (c.X != 0 || j.X != 0)
    gl.Translate(float((c.X - j.X) * 1.25), float((c.Y - j.Y) * 0.75), 0);
  else
    gl.Translate(0.25f, 0.75f, 0);
  // 11, 12: pan and orbit.
  if (FrontView)
    gl.Translate(float(PanX), 0, float(PanY));
  else
    gl.Translate(float(PanX), float(PanY), 0);
  // A free view applies the orbit angles as they are, oblique and side views apply them negated,
  // and the front view applies none.
  if (!AnyPresetView(*this)) {
    gl.Rotate(float(OrbitAngleY), 0, 1, 0);
    gl.Rotate(float(OrbitAngleX), 1, 0, 0);
  } else if (ObliqueView || SideView) {
    gl.Rotate(float(-OrbitAngleY), 0, 1, 0);
    gl.Rotate(float(-OrbitAngleX), 1, 0, 0);
  }
  // 13: zero marker, grid, zero axes, height map, working area and machine table.
  ZeroMarker = ZeroMarkerPlace(*this);
  // The zero point is drawn as a point coloured to suit the current background.
  gl.DrawPoint(ZeroMarker.X, ZeroMarker.Y, 0, DarkBackground, false);
  if (GridOn) {
    // The view bounds are read from GL once and then reused by every later grid until
    // ViewBoundsCaptured is cleared.
    if (!ViewBoundsCaptured) {
      CaptureViewBounds();
      ViewBoundsCaptured = 1;
    }
    gl.SetViewParams(ViewBounds[0], ViewBounds[1], ViewBounds[2], ViewBounds[3], ViewBounds[4], ViewBounds[5]);
    // The grid starts at GridOrigin in the job view and at the zero point in the area and table
    // views.
    const PreviewXYZ& origin = ViewMode == 0 ? GridOrigin : ZeroMarker;
    gl.DrawGrid(origin.X, origin.Y, GridStep.X, GridStep.Y);
  }
  if (ZeroAxesOn) {
    gl.DrawCrossLines(ZeroMarker.X, ZeroMarker.Y, -Prm(P::UZ) / 1000.0, ZAxisOn);
    gl.DrawAxisTicks(ZeroMarker.X, ZeroMarker.Y, GridStep.X, GridStep.Y, 1.0);
  }
  if (SurfaceMapLoaded && SurfaceCorrectionOn) {
    // A SurfaceMapLayers of 1 calls display lists 40 and 41, 2 calls only 40, 3 only 41, and any
    // other value neither.
    if (SurfaceMapLayers == 1 || SurfaceMapLayers == 2) gl.CallList(40);
    if (SurfaceMapLayers == 1 || SurfaceMapLayers == 3) gl.CallList(41);
  }
  auto mm = [](int n) { return double(Prm(n) / 1000); };
  if (ViewMode == 1) {
    gl.DrawDashedRect(mm(P::MX), mm(P::NX), mm(P::MY), mm(P::NY));
  } else if (ViewMode == 2) {
    // In the table view the area rectangle appears when AD is 1 or the pages dialog's limits box
    // is ticked, and the thick machine-table rectangle always appears.
    const bool area = Prm(P::AD) == 1 || (PagesDlg && PagesDlg->cbDefiniereGrenzen &&
                                          PagesDlg->cbDefiniereGrenzen->isChecked());
    if (area) gl.DrawDashedRect(mm(P::MX), mm(P::NX), mm(P::MY), mm(P::NY));
    gl.DrawThickDashedRect(mm(P::ABMX), mm(P::ABNX), mm(P::ABMY), mm(P::ABNY));
  }
  // 14: the measuring line.
  if (MeasureMode) {
    // The line is white on the dark background and black on the light one.
    const float v = DarkBackground ? 1.0f : 0.0f;
    gl.SetColor(v, v, v, 1);
    gl.BeginLineStrip();
    gl.Vertex(float(MeasureStartView.X), float(MeasureStartView.Y), 0);
    gl.Vertex(float(MeasureEndView.X), float(MeasureEndView.Y), 0);
    gl.EndPrimitive();
  }
  // 15, 16: the grid-move frame and the job's tool layers.
  if (GridMoveMode) gl.CallList(42);
  // Layers are called from the highest tool number down to 1, capped at 30; each needs its
  // parameter WA1 + n - 1 and its LayerShown flag, and list 0 follows last.
  for (int n = std::min(ToolCount, 30); n >= 1; --n)
    if (Prm(P::WA1 + n - 1) && LayerShown[n]) gl.CallList(n);
  if (LayerShown[0]) gl.CallList(0);
  // 17: the tool, once the controller has reported a position.
  if (PositionChangedMark) DrawToolMarker(*this, gl);
  // 18
  gl.SwapBuffers();
  RefreshActive = 0;
}

// Reads the GL view, unprojects two viewport corners at depth 1 and stores the machine coordinates
// of the visible edges in ViewBounds for the grid.
void TQuorvex::CaptureViewBounds() {
  if (!Preview) return;
  PreviewGlView view;
  if (!PreviewPicks().ReadView(view)) return;
  // In a preset view the projection saved by the last job-view read replaces the current one, and
  // a read in the job view refreshes that saved copy.
  if (PresetView > 0)
    std::copy(std::begin(SavedProjection), std::end(SavedProjection), view.Projection);
  else if (ViewMode == 0)
    std::copy(std::begin(view.Projection), std::end(view.Projection), SavedProjection);
  PreviewXYZ p;
  // The first corner yields ViewBounds 1, 2, 4 and 5, and the second, at viewport width and 0,
  // yields 0 and 3; a failed unprojection keeps the old entries.
  if (UnprojectToScene(view, view.Viewport[0], view.Viewport[3] - view.Viewport[1], 1, p)) {
    ViewBounds[1] = ViewToMachineX(p.X);
    ViewBounds[2] = ViewToMachineY(p.Y);
    ViewBounds[4] = std::fabs(p.X * 0.5);
    ViewBounds[5] = std::fabs(p.Y * 0.5);
  }
  if (UnprojectToScene(view, view.Viewport[2], 0, 1, p)) {
    ViewBounds[0] = ViewToMachineX(p.X);
    ViewBounds[3] = ViewToMachineY(p.Y);
  }
}

// Sets ViewportCentrePoint to the scene point under the viewport's centre, using the depth read
// there.
void TQuorvex::PickViewportCentre() {
  if (!Preview) return;
  PreviewGlView view;
  if (!PreviewPicks().ReadView(view)) return;
  int px = 0, py = 0;
  // While the pointer lies beyond the viewport's width or height, the centre is left unchanged.
  if (PreviewPicks().Pointer(px, py) && (px > view.Viewport[2] || py > view.Viewport[3])) return;
  const int cx = view.Viewport[2] / 2, cy = view.Viewport[3] / 2;
  float depth = 1;
  if (!PreviewPicks().ReadDepth(cx, cy, depth)) return;
  PreviewXYZ p;
  if (!UnprojectToScene(view, cx, cy, depth, p)) return;
  // NaN components are dropped one by one, and each keeps its previous value.
  if (!std::isnan(p.X)) ViewportCentrePoint.X = p.X;
  if (!std::isnan(p.Y)) ViewportCentrePoint.Y = p.Y;
  if (!std::isnan(p.Z)) ViewportCentrePoint.Z = p.Z;
}
