/*
 * Switches the main window between its normal controls and the locked job-run view.
 * UpdateJobRunView is the entry point. While the run dialog PlottenPanel has RunMark set, it
 * enters the view once, guarded by JobRunViewShown. When RunMark clears, RunOver frees the dialog
 * and leaves the view. EnterView remembers the CAM button's state in CamWasEnabled so that
 * LeaveView can restore it. Both paths go through SetMainControlsEnabled, which switches each
 * control together with its "Normal" and "Disabled" image twins. Every helper ignores a null
 * widget, so absent controls are skipped.
 */
#include "run/JobRunView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "app/MotionMessageBox.h"
#include "app/ModalForms.h"
#include "app/ProgramCursor.h"
#include "app/ProgramGlobals.h"
#include "components/HemisphereButton.h"
#include "components/Image.h"
#include "components/SpeedButton.h"
#include "core/host/Serial.h"
#include "job/JobLoadFlags.h"
#include "operations/CommandSequencer.h"
#include "operations/SignalAssigned.h"
#include "preview/PreviewMouse.h"
#include "run/JobRun.h"
#include "run/dialogs/PlottenPanel.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"

// Set by EnterView and cleared by LeaveView; UpdateJobRunView enters only while it is 0, so the
// view is set up once per run.
uint8_t JobRunViewShown = 0;
// LeaveView applies this one value to both CAMbtn and N2DCAM1, so N2DCAM1 comes back as the CAM
// button was.
uint8_t CamWasEnabled = 0;

namespace {
void Front(QWidget* w) {
  if (!w) return;
  w->show();
  w->raise();
}
void Visible(QWidget* w, bool on) {
  if (w) w->setVisible(on);
}
// Unlike Front this can also hide; the widget is raised either way.
void VisibleFront(QWidget* w, bool on) {
  if (!w) return;
  w->setVisible(on);
  w->raise();
}
void Enabled(QWidget* w, bool on) {
  if (w) w->setEnabled(on);
}
void Enabled(QAction* a, bool on) {
  if (a) a->setEnabled(on);
}
// isHidden reflects the widget's own hide flag, not its parents'; a null widget counts as not
// shown.
bool Shown(const QWidget* w) { return w && !w->isHidden(); }

void EnterView(TQuorvex& q) {
  JobRunViewShown = 1;
  // Clears the preview mouse mode so no drag or zoom carries on into the run.
  ViewMouseMode = {0, 0, 0, 0};
  Visible(q.movebtn, false);
  Visible(q.movebtnNormal, false);
  Front(q.movebtnDisabled);
  Enabled(q.posbtn, false);
  Front(q.posbtnDisabled);
  Visible(q.sbWinkelSkalierung, true);
  Visible(q.sbWinkelSkalierungNormal, true);
  Front(q.sbWinkelSkalierungDisabled);
  if (q.CAMbtn) {
    // Record the state before disabling, because LeaveView restores from it.
    CamWasEnabled = q.CAMbtn->isEnabled() ? 1 : 0;
    q.CAMbtn->setEnabled(false);
  }
  Enabled(q.N2DCAM1, false);
  Enabled(q.bMultipleZero, false);
  UseProgramArrowCursor(&q);
  SetMainControlsEnabled(0);
}

void LeaveView(TQuorvex& q) {
  JobRunViewShown = 0;
  // vollbtn is enabled here, but with a preview and a flat job the lines below turn it off again.
  for (QWidget* w : {static_cast<QWidget*>(q.vollbtn), static_cast<QWidget*>(q.zoombtn),
                     static_cast<QWidget*>(q.movebtn), static_cast<QWidget*>(q.posbtn)})
    Enabled(w, true);
  for (QWidget* w : {q.vollbtnNormal, q.zoombtnNormal, q.movebtnNormal, q.posbtnNormal}) Front(w);
  Enabled(q.bMultipleZero, true);
  Enabled(q.CAMbtn, CamWasEnabled != 0);
  Enabled(q.N2DCAM1, CamWasEnabled != 0);
  Enabled(q.sbDrehenOben, !q.FlatJob);
  if (q.Preview) {
    Enabled(q.sbOrbit, !q.FlatJob);
    Enabled(q.vollbtn, !q.FlatJob);
  } else {
    UseProgramArrowCursor(&q);
  }
  SetMainControlsEnabled(1);
  // Focus returns to the main window only without the touch UI and without an open modal dialog,
  // so a dialog keeps its focus.
  if (!TouchUiActive && !QApplication::activeModalWidget()) q.setFocus();
}

void RunOver() {
  // Nulling the pointer makes UpdateJobRunView return at its first check until a new run dialog
  // exists.
  delete PlottenPanel;
  PlottenPanel = nullptr;
  const bool saveNext = PagesDlg && PagesDlg->cbSaveNextJob && PagesDlg->cbSaveNextJob->isChecked();
  // "@A0" goes out only with save-next checked, controller variant 0 and controller version 16080
  // or later.
  if (saveNext && ControllerVariant == 0 && ControllerVersion >= 16080)
    TQuorvex::ControllerChannel.SendString("@A0\r");
  if (FahrMeldung) {
    delete FahrMeldung;
    FahrMeldung = nullptr;
  }
  if (!Quorvex) return;
  TQuorvex& q = *Quorvex;
  // Swaps the left panel back from the job page to the manual page and resets RasterBox to its
  // first entry.
  if (LeftPanelShown) {
    Visible(q.pLeftJob, false);
    Enabled(q.alSpindelSignal, true);
    Enabled(q.alKuehlerSignal, true);
    if (q.RasterBox) q.RasterBox->setCurrentIndex(0);
    Visible(q.pLeftManuell, true);
  }
  q.JobRunning = 0;
  // The view is left only if it was entered, so a run that ended before entering touches no view
  // controls.
  if (JobRunViewShown) LeaveView(q);
}
}  // namespace

void UpdateJobRunView() {
  if (!PlottenPanel) return;
  if (!PlottenPanel->RunMark) {
    RunOver();
    return;
  }
  if (!Quorvex) return;
  TQuorvex& q = *Quorvex;
  const bool leftShown = Shown(q.pLeft);
  // Enter once, when either the left panel is hidden and the run dialog is not visible, or the
  // left panel is shown but its job page is not.
  const bool enter = !JobRunViewShown && ((!leftShown && !PlottenPanel->isVisible()) || (leftShown && !Shown(q.pLeftJob)));
  if (enter) {
    EnterView(q);
    if (LeftPanelShown) {
      Visible(q.pLeftManuell, false);
      Visible(q.pLeftJob, true);
      PlottenPanel->hide();
    } else {
      PlottenPanel->show();
    }
    // With the touch UI the dialog stays hidden, even after the show above.
    if (TouchUiActive) PlottenPanel->hide();
  } else if (!QApplication::activeModalWidget() && PlottenPanel->isVisible()) {
    PlottenPanel->raise();
  }
}

void SetMainControlsEnabled(int32_t e) {
  if (!Quorvex) return;
  TQuorvex& q = *Quorvex;
  const bool on = e != 0;
  Enabled(q.Panel1, on);
  for (QWidget* w : {q.FileOpenBtnDisabled, q.bZuletztGeoeffnetDisabled, q.ProfilBtnDisabled, q.EditBtnDisabled})
    VisibleFront(w, !on);
  Visible(q.StartBtnEnabled, false);
  // StartBtnEnabled is always hidden here; the disabled image covers the start button unless
  // enabling with a job loaded.
  VisibleFront(q.StartBtnDisabled, !(on && q.JobLoaded));
  // The levelling images are switched only with both a surface map and a job; when enabling,
  // SurfaceCorrectionOn picks the on or off image.
  if (SurfaceMapLoaded && q.JobLoaded) {
    Visible(q.imLevellingOffDisabled, !on);
    Visible(q.imLevellingOn, on && SurfaceCorrectionOn);
    Visible(q.imLevellingOff, on && !SurfaceCorrectionOn);
  }
  for (QWidget* w : {q.ManuellBtnDisabled, q.sbNullFahrenDisabled, q.sbParkPositionDisabled, q.ParameterBtnDisabled,
                     q.werkwaehlenbtnDisabled})
    VisibleFront(w, !on);
  // The chuck button's disabled image shows only while disabling and only if the button itself is
  // enabled.
  Visible(q.SpannzangebtnDisabled, !on && q.Spannzangebtn && q.Spannzangebtn->isEnabled());
  VisibleFront(q.RefBtnDisabled, !on);
  VisibleFront(q.ExitBtnDisabled, !on);
  for (QMenu* m : {q.Datei1, q.Fahren2, q.Parameter1, q.Sonderfunktionen1, q.Hilfe1}) Enabled(m, on);
  // With enableControl the control stays visible and only its enabled state changes; otherwise the
  // control itself is hidden or shown.
  const auto pair = [on](QWidget* control, QWidget* normal, QWidget* disabled, bool enableControl) {
    if (enableControl)
      Enabled(control, on);
    else
      Visible(control, on);
    Visible(normal, on);
    VisibleFront(disabled, !on);
  };
  pair(q.posbtn, q.posbtnNormal, q.posbtnDisabled, false);
  pair(q.drehbtn, q.drehbtnNormal, q.drehbtnDisabled, true);
  pair(q.movebtn, q.movebtnNormal, q.movebtnDisabled, false);
  Enabled(q.sbScale, on);
  VisibleFront(q.sbScaleNormalDisabled, !on);
  Visible(q.imMoveGitterOff, on);
  Visible(q.imMoveGitterOn, on);
  VisibleFront(q.findChild<QWidget*>(QStringLiteral("imMoveGitterOffDisabled")), !on);
  // The limit buttons exist only for non-flat jobs. Without defined limits their disabled images
  // stay shown whatever the value of on.
  if (!q.FlatJob) {
    const bool defined = PagesDlg && PagesDlg->cbDefiniereGrenzen && PagesDlg->cbDefiniereGrenzen->isChecked();
    if (defined) {
      for (QWidget* w : {q.acenterbtn, q.a90btn, q.a100btn, q.aundobtn}) Enabled(w, on);
      for (QWidget* w : {q.acenterbtnNormal, q.a90btnNormal, q.a100btnNormal, q.aundobtnNormal}) Visible(w, on);
      for (QWidget* w : {q.acenterbtnDisabled, q.a90btnDisabled, q.a100btnDisabled, q.aundobtnDisabled})
        Visible(w, !on);
    } else {
      for (QWidget* w : {q.acenterbtnNormal, q.a90btnNormal, q.a100btnNormal}) Visible(w, false);
      for (QWidget* w : {q.acenterbtnDisabled, q.a90btnDisabled, q.a100btnDisabled}) Visible(w, true);
    }
  }
  // The undo button is set again outside the branches, so it follows on even for flat jobs or
  // undefined limits; the visible image is raised.
  Visible(q.aundobtnNormal, on);
  Visible(q.aundobtnDisabled, !on);
  if (QWidget* front = on ? static_cast<QWidget*>(q.aundobtnNormal) : q.aundobtnDisabled) front->raise();
}

void ShowPendingMoveMessage() {
  if (!ToolChangeMessagePending) return;
  // The flag is cleared first. Without FahrMeldung the pending message is dropped and
  // ToolChangeBoxAnswer is left unchanged.
  ToolChangeMessagePending = 0;
  // A modal result of 1 stores 1; any other result stores 2.
  if (FahrMeldung) ToolChangeBoxAnswer = ShowModalForm(FahrMeldung) == 1 ? 1 : 2;
}

// Looked up by object name on every call.
QCheckBox* MainSingleStepBox() { return Quorvex ? Quorvex->findChild<QCheckBox*>(QStringLiteral("CBEinzelschritt")) : nullptr; }

QLabel* MainProgressLabel() { return Quorvex ? Quorvex->findChild<QLabel*>(QStringLiteral("Label12")) : nullptr; }

void ShowSingleStep(bool on, bool dialogToo) {
  SingleStepMode = on ? 1 : 0;
  if (dialogToo && PlottenPanel && PlottenPanel->CBEinzelschritt) PlottenPanel->CBEinzelschritt->setChecked(on);
  if (QCheckBox* box = MainSingleStepBox()) {
    box->setChecked(on);
    // The main box is enabled only while single step is on.
    box->setEnabled(on);
  }
}

void EnableJobStopButtons(int32_t enable) {
  // Does nothing unless ATCNOSTOP is set, WW is 4 and the run dialog exists.
  if (!ParamTable[P::ATCNOSTOP].value || ParamTable[P::WW].value != 4 || !PlottenPanel) return;
  PlottenPanel->StopBtn->setEnabled(enable != 0);
  // The left job panel's stop image is switched only while that panel is shown.
  if (Quorvex && Quorvex->pLeftJob && !Quorvex->pLeftJob->isHidden())
    if (auto* stop = Quorvex->findChild<QWidget*>(QStringLiteral("ImageLeftJobStop"))) stop->setEnabled(enable != 0);
}
