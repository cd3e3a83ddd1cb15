// The commands that change how the loaded job lies on the machine or in the preview, and the
// small commands that open other windows.
#include <QCheckBox>
#include <QLabel>

#include "app/LanguageTexts.h"
#include "app/ModalForms.h"
#include "app/PositionRefresh.h"
#include "app/ProgramGlobals.h"
#include "components/Image.h"
#include "components/Softstick.h"
#include "components/SpeedButton.h"
#include "job/JobLoadFlags.h"
#include "job/JobLoader.h"
#include "job/JobPostPasses.h"
#include "preview/DrawJob.h"
#include "preview/JobLimits.h"
#include "preview/PreviewMouse.h"
#include "preview/PreviewViewState.h"
#include "preview/cam/Konturform.h"
#include "run/JobRun.h"
#include "run/RunControl.h"
#include "settings/ParamChangeLog.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/ParamTextStores.h"
#include "settings/UserLevels.h"
#include "ui/aux/NcTextEditor.h"
#include "ui/main/OutsidePrograms.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"

namespace {
// Returns a reference into ParamTable, so callers can both read a parameter and write it in place,
// as drehbtnClick does with the rotation.
int32_t& Prm(int n) { return ParamTable[n].value; }

// Returns true only when user levels are switched on and the current level is 0, after showing the
// not-permitted notice; every caller returns at once on true.
bool LevelRefused(TQuorvex& w) {
  if (!(UserLevelsOn && CurrentUserLevel == 0)) return false;
  w.ShowNotPermitted();
  return true;
}

// A snapshot counts as present while its SX is non-zero, so values taken with SX equal to 0 read
// as no snapshot.
bool UndoPresent(const TQuorvex& w) { return w.UndoSnapshot.SX != 0; }

// Both undo images are switched together; either pointer may be null and is then skipped.
void SetUndoEnabled(TQuorvex& w, bool on) {
  for (TImage* i : {w.aundobtnNormal, w.aundobtn})
    if (i) i->setEnabled(on);
}

// ViewMode is kept across the reset because the undo branch of ansichtbtnClick reads
// UndoSnapshot.ViewMode after DropUndo has already run.
void DropUndo(TQuorvex& w) {
  const int32_t mode = w.UndoSnapshot.ViewMode;
  w.UndoSnapshot = {};
  w.UndoSnapshot.ViewMode = mode;
  SetUndoEnabled(w, false);
}

// Pan, zoom and job rotation go back to their neutral values, so the changed placement or view is
// drawn unshifted at scale 1.
void ResetPlacementView(TQuorvex& w) {
  w.PanX = w.PanY = 0;
  w.ZoomFactor = 1.0;
  w.ZoomUsed = 0;
  w.JobRotation = 0;
}

// A workpiece area counts as defined when parameter AD is non-zero, unless the pages dialog exists
// and its limits checkbox exists and is unchecked.
bool WorkpieceAreaDefined() {
  return Prm(P::AD) != 0 && !(PagesDlg && PagesDlg->cbDefiniereGrenzen && !PagesDlg->cbDefiniereGrenzen->isChecked());
}
}  // namespace

// Each click turns the job a further quarter: a rotation of 270 becomes (270 + 90) % 360 = 0. The
// new value is logged, and redraw and reload are requested with PreviewBusy held at 1 meanwhile.
void TQuorvex::drehbtnClick() {
  if (LevelRefused(*this)) return;
  if (!JobRunning) OrbitWasOn = 0;
  if (MeasureMode) sbScaleClick();
  if (GridMoveMode) imMoveGitterClick();
  PreviewBusy = 1;
  ResetPlacementView(*this);
  CheckUserLevelAccess();
  Prm(P::NCDREHEN) = (Prm(P::NCDREHEN) + 90) % 360;
  LogParamChange(628, 0, Prm(P::NCDREHEN));
  JobRedrawRequest = 1;
  ParamsModified = 1;
  JobReloadRequest = 1;
  ClearSaved();
  PreviewBusy = 0;
}

void TQuorvex::ansichtbtnClick(TImage* sender) {
  // 1, 2
  if (MeasureMode) sbScaleClick();
  if (GridMoveMode) imMoveGitterClick();
  ResetPlacementView(*this);
  OrbitAngleY = OrbitAngleX = 0;
  ZoomStepAllowed = 0;
  OrbitMode = 0;
  SideView = FrontView = ObliqueView = 0;
  PresetView = 0;
  if (sbOrbit) sbOrbit->setEnabled(true);
  if (sbDrehenOben) sbDrehenOben->SetHint(QString::fromStdString(GetText(7, 54)));
  PreviewBusy = 1;
  // The sender picks the branch; a null sender matches no button and leaves after the common view
  // reset.
  const auto is = [sender](TImage* a, TImage* b) { return sender && (sender == a || sender == b); };
  if (is(ansichtbtn, ansichtbtnNormal)) {
    ViewBoundsCaptured = 0;
    // ViewMode cycles 0, 1, 2, 0, and mode 1 is skipped when no workpiece area is defined: from 0
    // with AD equal to 0 the next mode is 2.
    ViewMode = (ViewMode + 1) % 3;
    if (ViewMode == 1 && !WorkpieceAreaDefined()) ViewMode = 2;
    PlaceJobOrigin();
    // Only mode 0 turns the area centre shift off and hides the view button, and only mode 1 shows
    // and raises it again after drawing.
    if (ViewMode == 0) {
      AreaCentreShift = 0;
      if (ansichtbtn) ansichtbtn->hide();
    } else {
      AreaCentreShift = 1;
    }
    JobViewCommand(7);
    DrawJob();
    UpdatePreviewExtents();
    if (ViewMode == 1 && ansichtbtn) {
      ansichtbtn->show();
      ansichtbtn->raise();
    }
    PreviewBusy = 0;
    return;
  }
  if (is(aundobtn, aundobtnNormal)) {
    if (LevelRefused(*this)) return;
    // With a snapshot, SX, SY, UX and UY are restored and the snapshot is dropped; without one,
    // only the stored view mode comes back.
    if (UndoPresent(*this)) {
      Prm(P::SX) = UndoSnapshot.SX;
      Prm(P::SY) = UndoSnapshot.SY;
      Prm(P::UX) = UndoSnapshot.UX;
      Prm(P::UY) = UndoSnapshot.UY;
      DropUndo(*this);
      PositionRefreshRequest = 1;
    }
    ViewMode = UndoSnapshot.ViewMode;
    JobViewCommand(7);
    DrawJob();
    ClearSaved();
    return;
  }
  // The fit kind is 1 for the centre button, 2 for the 90 button and 3 for the 100 button; any
  // other sender leaves here.
  int32_t fit = 0;
  if (is(acenterbtn, acenterbtnNormal)) fit = 1;
  if (is(a90btn, a90btnNormal)) fit = 2;
  if (is(a100btn, a100btnNormal)) fit = 3;
  if (fit == 0) return;
  CheckUserLevelAccess();
  if (LevelRefused(*this)) return;
  // Only the first fit after an undo or drop stores the values, so undo goes back to the placement
  // before a whole run of fits.
  if (!UndoPresent(*this)) UndoSnapshot = {Prm(P::SX), Prm(P::SY), Prm(P::UX), Prm(P::UY), ViewMode};
  SetUndoEnabled(*this, true);
  // A result of 1 throws the snapshot away. Otherwise kinds 2 and 3 are followed by a centring
  // pass with kind 1, and the parameters are marked as modified.
  if (FitJobToWorkArea(fit) == 1) {
    DropUndo(*this);
  } else {
    if (fit > 1) FitJobToWorkArea(1);
    JobViewCommand(7);
    ParamsModified = 1;
  }
  DrawJob();
  ClearSaved();
}

void TQuorvex::Editor1Click() {
  if (LevelRefused(*this)) return;
  if (pZuletztGeoeffnet) pZuletztGeoeffnet->hide();
  CheckUserLevelAccess();
  // With no outside editor set, the built-in editor runs modally, and a reload request it raised
  // loads the job file again, marked as new.
  if (ExternalEditorPath.empty()) {
    EditForm = new TEditForm(this);
    if (!JobFileName.empty()) EditForm->LoadFile(QString::fromStdString(JobFileName));
    ShowModalInstance(EditForm, EditForm);
    if (JobReloadRequest) {
      NewJobMark = 1;
      LoadJobFile();
    }
    return;
  }
  // The outside editor comes only from the program's own parameter file, and is started as a
  // program with the job file as its one argument.
  QStringList arguments;
  if (!JobFileName.empty()) arguments << QString::fromStdString(JobFileName);
  StartDetachedProgram(QString::fromStdString(ExternalEditorPath), arguments);
}

void TQuorvex::CAMbtnClick() {
  if (LevelRefused(*this)) return;
  CheckUserLevelAccess();
  ShowContourCamDialog();
}

void TQuorvex::N2DCAM1Click() { CAMbtnClick(); }

void TQuorvex::HelpBtnClick() { OpenDocument(QString::fromStdString(ExeDir) + ManualFileName); }

void TQuorvex::Haftung1Click() { OpenDocument(QString::fromStdString(PdfDir) + QStringLiteral("2.pdf")); }

void TQuorvex::sbActualFunctionClick() {
  if (sbActualFunction && sbActualFunction->text() == QString::fromStdString(GetText(2, 85))) return;
  TechnologyPageRequest = 1;
  if (PagesDlg) ShowModalForm(PagesDlg);
}

// At most one axis of the pad is held.
void TQuorvex::Label30Click() { TSoftstick::ToggleHold(SoftstickLockY, Label31, 'Y', SoftstickLockX, Label30, 'X'); }
// This mirrors Label30Click with the axes swapped, so here X is the axis whose hold is toggled.
void TQuorvex::Label31Click() { TSoftstick::ToggleHold(SoftstickLockX, Label30, 'X', SoftstickLockY, Label31, 'Y'); }
