/*
 * Chooses and shows work offsets, index 0..5 for G54..G59 and 6 for G53. MakeWorkOffsetActive logs
 * and writes NULLC and activates the offset. ShowChosenWorkOffset updates captions and buttons on
 * the classic window, the touch window and the manual panel, logs the press and copies the zero
 * point. ChooseWorkOffset joins both with the preview's redraw, and for the step button also
 * resets the whole view.
 */
#include "ui/main/WorkOffsetButtons.h"

#include <QString>
#include <QWidget>

#include "app/ProgramGlobals.h"
#include "app/WorkOffsets.h"
#include "preview/DrawJob.h"
#include "run/JobRun.h"
#include "run/RunControl.h"
#include "settings/ParamChangeLog.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/aux/ServiceFunctions.h"
#include "components/Image.h"
#include "components/SpeedButton.h"
#include "core/host/Protocol.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/touch/FNewQuorvex.h"

namespace {
void ShowInFront(QWidget* w) {
  if (!w) return;
  w->show();
  w->raise();
}
}  // namespace

// n 2 gives "G56"; 6, -1 or any other value outside 0..5 gives "G53".
QString WorkOffsetCaption(int32_t n) { return QStringLiteral("G%1").arg(n >= 0 && n < 6 ? 54 + n : 53); }

void LogWorkOffsetButton(int32_t n) { ProtocolLineFormat("Nullpunkt-Button G%d", n >= 0 && n < 6 ? 54 + n : 53); }

void ShowWorkOffsetButtons(int32_t n, bool touchCaptionAlways) {
  if (n < 0 || n > 6) return;
  const QString caption = WorkOffsetCaption(n);
  if (Quorvex && Quorvex->bMultipleZero) Quorvex->bMultipleZero->SetCaption(caption);
  // The touch caption changes when asked always, while the touch interface is on, or for G59
  // alone.
  if (FNewQuorvex && FNewQuorvex->sbGXX && (touchCaptionAlways || TouchUiActive || n == 5))
    FNewQuorvex->sbGXX->SetCaption(caption);
  // G53 has no button of its own, so it only changes the captions.
  if (n == 6) return;
  if (Quorvex) ShowInFront(Quorvex->bG[n]);
  if (ManuellPanel) ShowInFront(ManuellPanel->findChild<QWidget*>(QStringLiteral("bG%1").arg(54 + n)));
}

// The classic window's choice of a work offset by index (the touch strip, the left panel).
void MakeWorkOffsetActive(int32_t n) {
  ActiveWorkOffset = n;
  // The change is logged before NULLC is overwritten, so the log gets the old value.
  LogParamChange(P::NULLC, ParamTable[P::NULLC].value, n);
  ParamTable[P::NULLC].value = n;
  ParamsModified = 1;
  ActivateWorkOffset(n);
}

void ShowChosenWorkOffset(int32_t n) {
  ShowWorkOffsetButtons(n, true);
  if (FNewQuorvex) {
    FNewQuorvex->SelectWorkOffset(static_cast<uint32_t>(n));
    FNewQuorvex->ShowWorkOffsetImage(n);
  }
  LogWorkOffsetButton(n);
  // The copies are taken from UX, UY and UZ as they stand when this runs.
  ActiveZeroX = ParamTable[P::UX].value;
  ActiveZeroY = ParamTable[P::UY].value;
  ActiveZeroZ = ParamTable[P::UZ].value;
}

namespace {
// Both ways of choosing an offset: the toolbar's step button (always recomputes the preview
// window and returns the whole view to its start) and the choice by index (touches the
// preview only with a job).
void ChooseWorkOffset(TQuorvex& w, int32_t n, bool stepButton) {
  MakeWorkOffsetActive(n);
  ClearSaved();
  if (w.JobLoaded) DrawJob();
  if (w.JobLoaded || stepButton) w.UpdatePreviewExtents();
  ShowChosenWorkOffset(n);
  RefreshAxisDisplays();
  w.PreviewBusy = 1;
  // OrbitWasOn is kept only while a job is running.
  if (!w.JobRunning) w.OrbitWasOn = 0;
  if (stepButton) {
    w.PanX = w.PanY = 0;
    w.OrbitAngleX = w.OrbitAngleY = 0;
    w.ZoomFactor = 1.0;
    w.JobRotation = 0;
    w.SideView = w.FrontView = w.ObliqueView = w.OrbitMode = 0;
    w.SetPositionMode = w.MoveToPointMode = 0;
    if (w.zoombtn) w.zoombtn->setEnabled(true);
    w.PresetView = 0;
  }
  w.PreviewBusy = 0;
}
}  // namespace

void TQuorvex::SelectWorkOffset(int32_t kind) {
  // Indices outside 0..6 are ignored; a choice by index keeps the current view.
  if (kind < 0 || kind > 6) return;
  ChooseWorkOffset(*this, kind, false);
}

// The step button cycles 0..5: from 5 it goes to 0, and from G53 (6) to 1, since (6 + 1) % 6 is 1.
void TQuorvex::bMultipleZeroClick() { ChooseWorkOffset(*this, (ActiveWorkOffset + 1) % 6, true); }
