// The preview's modes that act on the machine or the zero point: set position, move machine
// to point and the grid move.
#include <cmath>

#include "app/ErrorDisplay.h"
#include "app/LanguageTexts.h"
#include "app/PositionRefresh.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/WorkOffsets.h"
#include "components/Image.h"
#include "core/host/ReceiveState.h"
#include "job/JobLoadFlags.h"
#include "operations/PosMove.h"
#include "preview/PreviewViewState.h"
#include "preview/PreviewMouse.h"
#include "preview/ViewTransforms.h"
#include "run/JobRun.h"
#include "run/RunControl.h"
#include "settings/ParamChangeLog.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/UserLevels.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"

// The zero point a grid-move drag would set, in parameter units (the drag delta times 1000). It is
// written to UX and UY when the drag is released.
double GridMoveTarget[2] = {0, 0};

namespace {
int32_t& Prm(int n) { return ParamTable[n].value; }
// With user levels on, level 0 may neither set the zero point nor start a grid move.
bool OperatorLevel() { return UserLevelsOn && CurrentUserLevel == 0; }

void LogZeroPoint() {
  LogParamChange(16, 0, Prm(P::UX));
  LogParamChange(17, 0, Prm(P::UY));
}

// The zero point moves so that the machine's position now lies at the point (x, y).
void ZeroToPoint(double x, double y) {
  // Example: machine at 50000, picked point 20000 and UX 10000 give UX 40000, truncated toward
  // zero.
  Prm(P::UX) = int32_t(std::trunc(MachinePosition[0] - x + Prm(P::UX)));
  Prm(P::UY) = int32_t(std::trunc(MachinePosition[1] - y + Prm(P::UY)));
}

// The current position as the X and Y zero point.
}  // namespace

void TQuorvex::posbtnClick() {
  if (OperatorLevel()) {
    ShowNotPermitted();
    return;
  }
  // Switching set position on clears orbit, the other navigation and pick modes, and all preset
  // views.
  OrbitWasOn = 0;
  if (GridMoveMode) imMoveGitterClick();
  if (SetPositionMode) {
    SetPositionMode = 0;
    bMainNullenXClick(b0SetzenManuellXY);
    SetPreviewCursor("C_Arrow");
  } else {
    OrbitMode = 0;
    if (sbOrbit) sbOrbit->setEnabled(true);
    OrbitAngleY = OrbitAngleX = 0;
    MoveToPointMode = ZoomMode = PanMode = 0;
    OrbitDragActive = 0;
    FrontView = SideView = ObliqueView = 0;
    PresetView = 0;
    SetPositionMode = 1;
    SetPreviewCursor("PinNadel");
  }
  // The plot's pick mode and the window's are one state: switching off must not set it again.
  SetViewMouseMode(SetPositionMode ? 4 : 0);
}

void TQuorvex::movebtnClick() {
  if (GridMoveMode) imMoveGitterClick();
  // OrbitWasOn is cleared only while no job runs.
  if (!JobRunning) OrbitWasOn = 0;
  if (MoveToPointMode) {
    MoveToPointMode = 0;
    SetPreviewCursor("C_Arrow");
  } else {
    OrbitMode = 0;
    if (sbOrbit) sbOrbit->setEnabled(true);
    OrbitAngleY = OrbitAngleX = 0;
    MoveToPointMode = 1;
    SetPositionMode = ZoomMode = PanMode = 0;
    OrbitDragActive = 0;
    FrontView = SideView = 0;
    PresetView = 0;
    if (sbDrehenOben) sbDrehenOben->SetHint(QString::fromStdString(GetText(7, 54)));
    ObliqueView = 0;
    SetPreviewCursor("C_Precision");
  }
  SetViewMouseMode(MoveToPointMode ? 5 : 0);
}

void TQuorvex::imMoveGitterClick() {
  // A grid move cannot start or stop while a navigation mode or a side, front or oblique view is
  // on.
  if (ZoomMode || PanMode || OrbitMode || FrontView || SideView || ObliqueView) return;
  if (OperatorLevel()) {
    ShowNotPermitted();
    return;
  }
  const bool wasOn = GridMoveMode;
  // Each of the modes ended here ends the grid move first: it must find it off already.
  GridMoveMode = 0;
  if (SetPositionMode) posbtnClick();
  if (MeasureMode) sbScaleClick();
  if (MoveToPointMode) movebtnClick();
  if (wasOn) {
    SetPreviewCursor("C_Arrow");
    if (imMoveGitterOff) imMoveGitterOff->show();
    if (imMoveGitterOn) imMoveGitterOn->hide();
    // Switching off marks the parameters modified, since drags may have changed UX and UY.
    ParamsModified = 1;
    return;
  }
  SetPreviewCursor("C_Move1Rot");
  if (aundobtnNormal) {
    aundobtnNormal->show();
    aundobtnNormal->raise();
  }
  // Switching on keeps SX, SY, UX, UY and the view mode in UndoSnapshot and shows the undo
  // picture.
  UndoSnapshot = {Prm(P::SX), Prm(P::SY), Prm(P::UX), Prm(P::UY), ViewMode};
  if (imMoveGitterOn) imMoveGitterOn->SetHint(QString::fromStdString(GetText(7, 71)));
  if (FNewQuorvex)
    if (QWidget* touchOn = FNewQuorvex->Control("imMoveGitterOn")) touchOn->setToolTip(QString::fromStdString(GetText(7, 71)));
  GridMoveMode = 1;
  MeasureStart = MeasureEnd = MeasureStartView = MeasureEndView = {};
  BuildGridMoveList(0, 0, true);
  // The target starts at the current zero point.
  GridMoveTarget[0] = Prm(P::UX);
  GridMoveTarget[1] = Prm(P::UY);
}

void TQuorvex::imMoveGitterOffMouseEnter() {
  if (imMoveGitterOn) {
    imMoveGitterOn->show();
    imMoveGitterOn->raise();
    imMoveGitterOn->SetHint(QString::fromStdString(GetText(7, 70)));
  }
  if (imMoveGitterOff) imMoveGitterOff->hide();
}

void TQuorvex::imMoveGitterOnMouseLeave() {
  // While the grid move is on, the On picture stays when the pointer leaves it.
  if (GridMoveMode) return;
  if (imMoveGitterOff) {
    imMoveGitterOff->show();
    imMoveGitterOff->raise();
  }
  if (imMoveGitterOn) imMoveGitterOn->hide();
}

// Called at the press after PickScenePoint, so the start point is the picked one; list 42 is
// redrawn at zero offset first.
void TQuorvex::GridMoveStart() {
  MeasureStart = MeasureEnd = {};
  BuildGridMoveList(0, 0, true);
  GridMoveTarget[0] = Prm(P::UX);
  GridMoveTarget[1] = Prm(P::UY);
  MeasureStart = {PickMachine.X, PickMachine.Y};
  MeasureStartView = {PickScene.X, PickScene.Y};
}

void TQuorvex::GridMoveDrag() {
  GridMovePending = 1;
  MeasureEnd = {PickMachine.X, PickMachine.Y};
  MeasureEndView = {PickScene.X, PickScene.Y};
  const double dx = MeasureEnd.X - MeasureStart.X, dy = MeasureEnd.Y - MeasureStart.Y;
  BuildGridMoveList(dx, dy, false);
  // Example: a drag from 10 to 12.5 in X gives dx 2.5, so the X target is UX + 2500.
  GridMoveTarget[0] = Prm(P::UX) + dx * 1000;
  GridMoveTarget[1] = Prm(P::UY) + dy * 1000;
}

void TQuorvex::GridMoveEnd() {
  GridMovePending = 0;
  const double dx = MeasureEnd.X - MeasureStart.X, dy = MeasureEnd.Y - MeasureStart.Y;
  const bool several = Prm(P::USEMULTIPLE0) != 0;
  bool shifted = false;
  // With several work offsets, each of the six used slots shifts by the same delta; when none is
  // used, the active offset is stored instead.
  if (several)
    for (int n = 0; n < 6; ++n)
      if (WorkOffsetSlotUsed[n]) {
        ShiftWorkOffset(n, dx * 1000, dy * 1000);
        shifted = true;
      }
  Prm(P::UX) = int32_t(std::trunc(GridMoveTarget[0]));
  Prm(P::UY) = int32_t(std::trunc(GridMoveTarget[1]));
  if (several) {
    ActiveZeroX = Prm(P::UX);
    ActiveZeroY = Prm(P::UY);
    if (!shifted) StoreWorkOffset(ActiveWorkOffset);
  }
  PositionRefreshRequest = 1;
  JobRedrawRequest = 1;
  // UpdatePreviewExtents consumes GridMoveApplied and folds the drag into the pan.
  GridMoveApplied = 1;
}

void TQuorvex::PreviewPick() {
  // The picked scene point is converted to machine coordinates in thousandths.
  const double x = ViewToMachineX(PickScene.X) * 1000, y = ViewToMachineY(PickScene.Y) * 1000;
  if (SetPositionMode) {
    // During steps 98 and 99 a pick only stores a sample and advances the step to 3 or 5; the zero
    // point stays.
    if (AngleScaleStep == 98) {
      StoreTwoPointSample(98, x, y);
      AngleScaleStep = 3;
    } else if (AngleScaleStep == 99) {
      StoreTwoPointSample(99, x, y);
      AngleScaleStep = 5;
    } else {
      ZeroToPoint(x, y);
      if (Prm(P::USEMULTIPLE0)) StoreWorkOffset(ActiveWorkOffset);
      LogZeroPoint();
      ParamsModified = 1;
      SetViewMouseMode(0);
      ClearSaved();
      JobRedrawRequest = 1;
      PositionRefreshRequest = 1;
      // After a zero change the view is set to ViewMode 2 through the view handler.
      ViewMode = 2;
      ansichtbtnClick(ansichtbtn);
    }
    SetPositionMode = 0;
    // The mode ends after one pick and its picture is hidden.
    if (posbtn) posbtn->hide();
    SetPreviewCursor("C_Arrow");
    return;
  }
  if (!MoveToPointMode) return;
  // The move is queued only on a homed machine with no emergency stop and a closed guard.
  // Otherwise it sets error 14 or shows error 12; the mode ends in every case.
  if (MachineHomed) {
    if (EmergencyStopActive()) {
      ControllerErrorNo = 14;
    } else if (GuardOpen) {
      ShowError(12);
    } else {
      PosMoveTarget[0] = int32_t(std::trunc(x));
      PosMoveTarget[1] = int32_t(std::trunc(y));
      PosMoveKind = 7;
      ZustandOp(PUSH, ZsPosMove);
    }
  }
  SetViewMouseMode(0);
  MoveToPointMode = 0;
  if (movebtn) movebtn->hide();
  SetPreviewCursor("C_Arrow");
}

// Moves the zero point as a set-position pick does, but keeps the view. With several work offsets
// it also asks for a job reload.
void TQuorvex::ShiftZeroToPoint(double x, double y) {
  ZeroToPoint(x, y);
  if (Prm(P::USEMULTIPLE0)) {
    StoreWorkOffset(ActiveWorkOffset);
    JobReloadRequest = 1;
  }
  LogZeroPoint();
  ParamsModified = 1;
  SetViewMouseMode(0);
  PositionRefreshRequest = 1;
  SetPositionMode = 0;
  SetPreviewCursor("C_Arrow");
}
