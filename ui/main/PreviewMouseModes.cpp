// The preview's navigation modes (zoom, pan, orbit), its mouse handlers, the pointer readout
// and the measuring drag.
#include <QCursor>
#include <QLabel>
#include <QToolTip>

#include <cmath>
#include <cstdio>

#include "app/ProgramGlobals.h"
#include "components/Image.h"
#include "preview/OpenGl.h"
#include "preview/PreviewPanel.h"
#include "preview/ViewTransforms.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/ButtonPictures.h"
#include "ui/main/PreviewPick.h"
#include "ui/main/Quorvex.h"
#include "ui/main/WorkOffsetButtons.h"
#include "ui/touch/FNewQuorvex.h"

namespace {
int32_t Prm(int n) { return ParamTable[n].value; }
// The mouse handlers do nothing unless a preview exists or a job is loaded.
bool HasJobOrPreview(const TQuorvex& w) { return w.Preview || w.JobLoaded; }

QWidget* CursorPanel(TQuorvex& w) {
  // When the touch UI is active and has its graphic panel, cursor, tooltip and size all follow
  // that panel instead of PanelOpenGl.
  if (TouchUiActive && FNewQuorvex && FNewQuorvex->pGrafik) return FNewQuorvex->pGrafik;
  return w.PanelOpenGl;
}

// Zoom steps of 0.1 between the limits 0.2 and 15.1.
void ZoomStep(TQuorvex& w, bool in) {
  if (in) {
    // ZoomStepAllowed records whether this call changed the factor, e.g. from 15.0 one step gives
    // 15.1, after which further in-steps are refused.
    w.ZoomStepAllowed = w.ZoomFactor <= 15;
    if (w.ZoomStepAllowed) w.ZoomFactor += 0.1;
  } else {
    w.ZoomStepAllowed = w.ZoomFactor >= 0.3;
    if (w.ZoomStepAllowed) w.ZoomFactor -= 0.1;
  }
}

void Readout(TQuorvex& w) {
  // With several work offsets on and no measuring, the active zero is used; otherwise the UX, UY
  // and UZ parameters are. Both are in thousandths, so UX 12500 becomes 12.5.
  const bool several = Prm(P::USEMULTIPLE0) != 0 && !w.MeasureMode;
  const double ux = (several ? ActiveZeroX : Prm(P::UX)) / 1000.0;
  const double uy = (several ? ActiveZeroY : Prm(P::UY)) / 1000.0;
  const double uz = (several ? ActiveZeroZ : Prm(P::UZ)) / 1000.0;
  const PreviewXYZ& m = w.PickMachine;
  char longText[160] = "", shortText[160] = "";
  if (w.FrontView) {
    // Each text shows the picked machine coordinates, then the same relative to the zero point.
    // The long form adds the grid step.
    std::snprintf(longText, sizeof longText, "X%5.3f : Z%5.3f  |  X%5.3f : Z%5.3f  |  GX%6.1f : GY%6.1f", m.X, m.Z,
                  m.X - ux, m.Z - uz, w.GridStep.X, w.GridStep.Y);
    std::snprintf(shortText, sizeof shortText, "X%5.3f : Z%5.3f  |  X%5.3f : Z%5.3f  ", m.X, m.Z, m.X - ux, m.Z - uz);
  } else if (w.SideView) {
    std::snprintf(longText, sizeof longText, "Y%5.3f : Z%5.3f  |  Y%5.3f : Z%5.3f  |  GX%6.1f : GY%6.1f", m.Y, m.Z,
                  m.Y - uy, m.Z - uz, w.GridStep.X, w.GridStep.Y);
    std::snprintf(shortText, sizeof shortText, "Y%5.3f : Z%5.3f  |  Y%5.3f : Z%5.3f  ", m.Y, m.Z, m.Y - uy, m.Z - uz);
  } else if (w.OrbitMode || w.ObliqueView) {
    // Both texts empty.
  } else {
    std::snprintf(longText, sizeof longText, "X%5.3f : Y%5.3f  |  X%5.3f : Y%5.3f  |  GX%6.1f : GY%6.1f", m.X, m.Y,
                  m.X - ux, m.Y - uy, w.GridStep.X, w.GridStep.Y);
    std::snprintf(shortText, sizeof shortText, "X%5.3f : Y%5.3f  |  X%5.3f : Y%5.3f", m.X, m.Y, m.X - ux, m.Y - uy);
    // Only the top view shows the measured distance, as a tooltip hint.
    if (w.MeasureMode) {
      char hint[64];
      std::snprintf(hint, sizeof hint, "D: %6.3f", w.MeasuredDistance);
      w.SetPreviewHint(QString::fromLatin1(hint));
    }
  }
  if (w.StatusBarPanels[6]) w.StatusBarPanels[6]->setText(QString::fromLatin1(longText));
  (void)shortText;  // the touch window's status label takes the short form once it has one
}

// Pixels per scene unit from the bounds the last frame's projection kept (first bounds x1,
// y1; second x2, y2), by the panel's shorter side (the viewport is the panel).
PreviewXY PanFactor(TQuorvex& w) {
  // Callers reach this only with a preview present.
  TOpenGl& gl = *w.Preview;
  // A positive height percentage uses the viewport's height as the pixel side, otherwise its
  // width.
  const bool wide = gl.HeightPercent() > 0;
  double p = 0;
  PreviewGlView view;
  if (PreviewPicks().ReadView(view))
    p = wide ? view.Viewport[3] : view.Viewport[2];
  else if (QWidget* panel = CursorPanel(w))
    p = wide ? panel->height() : panel->width();
  const double wx = std::fabs(gl.Right() + std::fabs(gl.Left()));
  const double wy = std::fabs(gl.Top() + std::fabs(gl.Bottom()));
  // A zero span gives factor 0, which the pan code skips. The Y factor is negated, so a downward
  // pixel delta pans the opposite sign in scene units.
  PreviewXY f{wx != 0 ? p / wx : 0, wy != 0 ? -p / wy : 0};
  // Example: a 600-pixel side over a span of 300 gives 2 pixels per unit, and zoom 2 makes 4, so a
  // 40-pixel drag pans 10 units.
  if (w.ZoomFactor != 0) f.X *= w.ZoomFactor, f.Y *= w.ZoomFactor;
  return f;
}

const char* ActiveModeCursor(const TQuorvex& w) {
  // Priority is zoom, pan, orbit, move-to-point, set position, then the arrow. Mouse-up uses this
  // to restore the cursor after a pan drag.
  return w.ZoomMode          ? "C_Zoom1"
         : w.PanMode         ? "C_Move1"
         : w.OrbitMode       ? "C_OrbitNeu"
         : w.MoveToPointMode ? "C_Precision"
         : w.SetPositionMode ? "PinNadel"
                             : "C_Arrow";
}
}  // namespace

void TQuorvex::SetPreviewCursor(const char* name) {
  // The name is recorded even when there is no panel to show it on.
  PreviewCursorShown = name;
  if (QWidget* panel = CursorPanel(*this)) panel->setCursor(PreviewCursor(QString::fromLatin1(name)));
}

void TQuorvex::SetPreviewHint(const QString& hint) {
  PreviewHint = hint.toStdString();
  QWidget* panel = CursorPanel(*this);
  if (!panel) return;
  panel->setToolTip(hint);
  // An empty hint hides any tooltip; otherwise it appears at once at the pointer.
  if (hint.isEmpty())
    QToolTip::hideText();
  else
    QToolTip::showText(QCursor::pos(), hint, panel);
}

namespace {
// Zoom and pan: each toggles its own mode; switching it on ends the other navigation and the
// pick modes.
void ToggleNavigation(TQuorvex& w, uint8_t& mode, uint8_t& other, const char* cursor) {
  // Measuring and grid move are ended through their own click handlers so that their own cleanup
  // runs.
  if (w.MeasureMode) w.sbScaleClick();
  if (w.GridMoveMode) w.imMoveGitterClick();
  mode = !mode;
  if (!mode) {
    w.SetPreviewCursor("C_Arrow");
  } else {
    w.SetPreviewCursor(cursor);
    // Switching a mode on clears the pick modes, orbit and the other navigation mode; switching it
    // off touches none of them.
    w.MoveToPointMode = w.SetPositionMode = w.OrbitMode = other = 0;
  }
  w.ResetGraphicToolbarHover();
}
}  // namespace

void TQuorvex::zoombtnClick() { ToggleNavigation(*this, ZoomMode, PanMode, "C_Zoom1"); }

void TQuorvex::cbMoveClick() { ToggleNavigation(*this, PanMode, ZoomMode, "C_Move1"); }

void TQuorvex::sbOrbitClick() {
  // Zoom is cleared whether orbit is being switched on or off.
  ZoomMode = 0;
  if (MeasureMode) {
    sbScaleClick();
    SetPreviewHint(QString());
  }
  if (GridMoveMode) imMoveGitterClick();
  OrbitMode = !OrbitMode;
  if (!OrbitMode) {
    SetPreviewCursor("C_Arrow");
    if (zoombtn) zoombtn->setEnabled(true);
  } else {
    // In a non-job view, orbit forces ViewMode 2 and runs the view handler before orbiting starts.
    if (ViewMode > 0) {
      ViewMode = 2;
      ansichtbtnClick(ansichtbtn);
    }
    OrbitMode = 1;
    ZoomMode = PanMode = MoveToPointMode = SetPositionMode = 0;
    OrbitDragActive = 0;
    PointerLeftPreview = 0;
    SetPreviewCursor("C_OrbitNeu");
  }
  ResetGraphicToolbarHover();
}

// Fills PickScene and PickMachine from the pixel under (x, y) and returns false, leaving both
// unchanged, when there is no preview, the point lies right of or below the viewport, or a read or
// the unprojection fails.
bool TQuorvex::PickScenePoint(int x, int y) {
  PreviewGlView view;
  if (!Preview || !PreviewPicks().ReadView(view)) return false;
  const int height = view.Viewport[3];
  if (x > view.Viewport[2] || y > height) return false;
  float depth = 1;
  // GL window rows count from the bottom, e.g. y 100 in a 400-high viewport reads row 300.
  if (!PreviewPicks().ReadDepth(x, height - y, depth)) return false;
  PreviewXYZ p;
  if (!UnprojectToScene(view, x, height - y, depth, p)) return false;
  PickScene = p;
  // In ViewMode 0 machine Z is the negated converted scene Z; other modes keep the scene Z as is.
  PickMachine = {ViewToMachineX(p.X), ViewToMachineY(p.Y), ViewMode == 0 ? 0.0 - ViewToMachineZ(p.Z) : p.Z};
  return true;
}

void TQuorvex::PanelOpenGlMouseDown(Qt::MouseButton button, int x, int y) {
  if (!HasJobOrPreview(*this)) return;
  // A right press starts a pan drag in any mode and ends zoom, pan and orbit modes.
  if (button == Qt::RightButton) {
    RightButtonDown = 1;
    SetPreviewCursor("C_Move1");
    ZoomMode = PanMode = OrbitMode = 0;
    return;
  }
  if (button != Qt::LeftButton) return;
  LeftButtonDown = 1;
  if (OrbitMode) {
    LastPointer = {double(x), double(y)};
    OrbitDragActive = 1;
  }
  // A zoom drag starts from here, as a pan drag does, so that its first event makes no step.
  if (ZoomMode) LastPointer = {double(x), double(y)};
  // Only measuring and grid move need a scene point at the press.
  if (!MeasureMode && !GridMoveMode) return;
  if (!PickScenePoint(x, y)) return;
  if (MeasureMode) {
    MeasureStart = {PickMachine.X, PickMachine.Y};
    MeasureStartView = {PickScene.X, PickScene.Y};
    // The end starts equal to the start, so the distance is 0 until the pointer moves.
    MeasureEnd = MeasureStart;
    MeasureEndView = MeasureStartView;
  }
  if (GridMoveMode) GridMoveStart();
}

void TQuorvex::PanelOpenGlMouseMove(Qt::MouseButtons buttons, int x, int y) {
  if (PointerLeftPreview || !HasJobOrPreview(*this) || !Preview) return;
  // 1
  CursorZone = 3;
  if (!RightButtonDown) {
    // While a job runs, the orbit cursor gives way to the other modes' cursors.
    if (!OrbitMode || JobRunning) {
      if (SetPositionMode)
        SetPreviewCursor("PinNadel");
      else if (MoveToPointMode)
        SetPreviewCursor("C_Precision");
      else if (ZoomMode)
        SetPreviewCursor("C_Zoom1");
      else if (PanMode)
        SetPreviewCursor("C_Move1");
    } else {
      SetPreviewCursor("C_OrbitNeu");
    }
  }
  // 2, 3
  PreviewBusy = 1;
  // A failed pick ends the event before any drag, readout or navigation step.
  if (!PickScenePoint(x, y)) {
    PreviewBusy = 0;
    return;
  }
  const bool left = buttons & Qt::LeftButton;
  // 4, 5
  if (GridMoveMode && left) GridMoveDrag();
  if (MeasureMode && left) {
    MeasureEnd = {PickMachine.X, PickMachine.Y};
    MeasureEndView = {PickScene.X, PickScene.Y};
    MeasuredDistance = std::hypot(MeasureEnd.X - MeasureStart.X, MeasureEnd.Y - MeasureStart.Y);
  }
  // 6
  Readout(*this);
  // 7: the pan drag.
  if (RightButtonDown || (PanMode && left)) {
    // A left drag in pan mode also sets RightButtonDown, so mouse-up treats it as a pan and makes
    // no pick.
    RightButtonDown = 1;
    SetPreviewCursor("C_Move1");
    if (!PanDragStarted) {
      PanLastPointer = {double(x), double(y)};
      PanDragStarted = 1;
    }
    // On the first event of a drag the last pointer is the current one, so the delta is 0.
    const double dx = std::trunc(x - PanLastPointer.X), dy = std::trunc(y - PanLastPointer.Y);
    PanLastPointer = {double(x), double(y)};
    const PreviewXY f = PanFactor(*this);
    if (f.X != 0) PanX += dx / f.X;
    if (f.Y != 0) PanY += dy / f.Y;
  } else if (ZoomMode && left) {
    // 8: only the vertical movement zooms.
    ZoomUsed = 1;
    // Only the sign counts: any upward move zooms in one 0.1 step, any downward move zooms out
    // one.
    const double dy = std::trunc(y - LastPointer.Y);
    if (dy < 0) ZoomStep(*this, true);
    if (dy > 0) ZoomStep(*this, false);
    LastPointer = {double(x), double(y)};
  } else if (OrbitMode && left) {
    // 9
    if (!OrbitDragActive) {
      LastPointer = {double(x), double(y)};
      OrbitDragActive = 1;
      OrbitAngleX = OrbitAngleY = 0;
    }
    const double dx = std::trunc(x - LastPointer.X), dy = std::trunc(y - LastPointer.Y);
    // Example: dx 5 and dy 0 take 0.2 from OrbitAngleX and add 5 to OrbitAngleY.
    if (dx > 0) OrbitAngleX -= 0.2;
    if (dx < 0) OrbitAngleX += 0.2;
    if (dy > 0) OrbitAngleY -= 0.2;
    if (dy < 0) OrbitAngleY += 0.2;
    OrbitAngleY += dx;
    OrbitAngleX += dy;
    LastPointer = {double(x), double(y)};
  }
  // 10
  PreviewBusy = 0;
}

void TQuorvex::PanelOpenGlMouseUp(Qt::MouseButton, int, int) {
  // The grid move is applied only after a drag has set GridMovePending; a press without movement
  // changes nothing.
  if (GridMoveMode && GridMovePending) GridMoveEnd();
  const bool panned = RightButtonDown;
  // A release that ended a pan makes no pick.
  if (!panned && (SetPositionMode || MoveToPointMode)) PreviewPick();
  if (panned) SetPreviewCursor(ActiveModeCursor(*this));
  RightButtonDown = LeftButtonDown = PanDragStarted = OrbitDragActive = 0;
}

void TQuorvex::FormMouseWheel(int wheelDelta) {
  if (!HasJobOrPreview(*this)) return;
  // In the touch UI the wheel zooms only while the pointer is over its graphic, and never while it
  // is over the job page.
  if (TouchUiActive && !(FNewQuorvex && FNewQuorvex->MouseOverGraphic)) return;
  if (MouseOverJobPage) return;
  // The cursor changes even when there is no preview to zoom.
  SetPreviewCursor("C_Zoom1");
  if (!Preview) return;
  PreviewBusy = 1;
  ZoomUsed = 1;
  ZoomMode = PanMode = OrbitMode = 0;
  ComputeJobCentre();
  // Each wheel event is one step whatever its size; a zero delta only sets the cursor and clears
  // the modes.
  if (wheelDelta > 0) ZoomStep(*this, true);
  if (wheelDelta < 0) ZoomStep(*this, false);
  PreviewBusy = 0;
}

void TQuorvex::PanelOpenGlMouseEnter() {
  // Without a loaded job, entering leaves PointerLeftPreview set, so mouse moves stay ignored.
  if (!JobLoaded) return;
  MouseOverJobPage = 0;
  PointerLeftPreview = 0;
  LeftPanelHover = 0;
  SyncPageButtons();
  ResetGoToZeroButtons();
  if (!RecentPopupKeepOpen && pZuletztGeoeffnet) pZuletztGeoeffnet->hide();
}

void TQuorvex::PanelOpenGlMouseLeave() {
  // Mouse moves are ignored until the pointer enters again with a job loaded, or orbit mode is
  // switched on.
  PointerLeftPreview = 1;
  SetPreviewCursor("C_Arrow");
}

void TQuorvex::Panel1MouseMove() {
  CursorZone = 1;
  SetPreviewCursor("C_Arrow");
}

void TQuorvex::Panel2MouseMove() {
  CursorZone = 2;
  SetPreviewCursor("C_Arrow");
}
