/*
 * Connects the manual engine's ManualWindow hooks to up to three surfaces reached through globals:
 * the ManuellPanel dialog, the Quorvex main window with its pLeft panel, and the FNewQuorvex touch
 * window, each checked for null before use. Questions such as whether an output may be switched or
 * whether a speed was entered are true when any shown surface agrees. Lamp and box updates go to
 * every shown surface. TouchSidePanelOpen records the touch side panel and decides whether the
 * manual surface counts as a dialog.
 */
#include "manual/ProgramManualWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>

#include "app/ProgramGlobals.h"
#include "components/HemisphereButton.h"
#include "components/Image.h"
#include "components/VarEdit.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/params/PagesDlg.h"
#include "ui/touch/FNewQuorvex.h"

namespace {

// A missing box counts as unticked, so an absent option never forbids the output.
bool Ticked(const QCheckBox* box) { return box && box->isChecked(); }

// A shown surface whose "Keine Spind" ("Keine Kühlung") box is clear allows the output.
bool OutputAllowed(const char* optionName) {
  // Surfaces are tried in turn. The touch window needs TouchUiActive rather than visibility, and
  // the main window's box is searched in all of Quorvex while its visibility is taken from pLeft.
  if (ManuellPanel && ManuellPanel->isVisible() &&
      !Ticked(ManuellPanel->findChild<QCheckBox*>(QString::fromLatin1(optionName))))
    return true;
  if (TouchUiActive && FNewQuorvex && !Ticked(FNewQuorvex->findChild<QCheckBox*>(QString::fromLatin1(optionName))))
    return true;
  return Quorvex && Quorvex->pLeft && Quorvex->pLeft->isVisible() &&
         !Ticked(Quorvex->findChild<QCheckBox*>(QString::fromLatin1(optionName)));
}

// The entered text is read as a number; text that does not parse gives 0, which counts as no
// speed.
bool SpeedAbove0(TVarEdit* field) { return field && field->GetErgebnis().toDouble() > 0; }

void SetLamp(THemisphereButton* lamp, bool on) {
  // Green for on, blue for off.
  if (lamp) lamp->SetFaceColor(on ? QColor(Qt::green) : QColor(Qt::blue));
}

void Untick(QCheckBox* box) {
  if (!box) return;
  // The switch-off is already sent: the boxes' handlers must not switch again.
  const QSignalBlocker quiet(box);
  box->setChecked(false);
}

}  // namespace

void ProgramManualWindow::SetControlsEnabled(bool enabled) {
  // Inverted: disabling the controls marks a manual move as active in the touch window.
  if (FNewQuorvex) FNewQuorvex->ManualMoveActive = enabled ? 0 : 1;
}

// Only an open side panel under the touch UI counts as not a dialog.
bool ProgramManualWindow::ManualUiIsDialog() { return !TouchUiActive || !TouchSidePanelOpen; }

void ProgramManualWindow::CloseManualUi() {
  // A dialog is left to its own closing; only the touch side panel is hidden here.
  if (ManualUiIsDialog()) return;
  TouchSidePanelOpen = 0;
  if (FNewQuorvex && FNewQuorvex->svManuell) FNewQuorvex->svManuell->hide();
}

void ProgramManualWindow::ReferenceLost() {
  if (Quorvex && Quorvex->rehoming) Quorvex->rehoming->setEnabled(false);
  if (TouchUiActive && FNewQuorvex && FNewQuorvex->bPositionPruefen) FNewQuorvex->bPositionPruefen->setEnabled(false);
}

bool ProgramManualWindow::CloseTouchPanel() {
  if (FNewQuorvex && FNewQuorvex->svManuell) FNewQuorvex->svManuell->hide();
  TouchSidePanelOpen = 0;
  return true;
}

void ProgramManualWindow::SetTouchPanelClosed() { TouchSidePanelOpen = 0; }

bool ProgramManualWindow::SpindleOutputAssigned() { return PagesDlg && PagesDlg->SpindleOutputAssigned; }
bool ProgramManualWindow::CoolantOutputAssigned() { return PagesDlg && PagesDlg->CoolantOutputAssigned; }
bool ProgramManualWindow::SpindleAllowed() { return OutputAllowed("cbKeineSpindel"); }
bool ProgramManualWindow::CoolantAllowed() { return OutputAllowed("cbKeineKuehlung"); }

bool ProgramManualWindow::SpindleSpeedEntered() {
  return (ManuellPanel && SpeedAbove0(ManuellPanel->VarEdit6)) || (Quorvex && SpeedAbove0(Quorvex->vGezDrehzahl));
}

bool ProgramManualWindow::SpindleSensorOffered() {
  return PagesDlg && PagesDlg->wartenaufspindel && PagesDlg->wartenaufspindel->isEnabled();
}

// A which of 1 means the spindle; any other value means the coolant.
void ProgramManualWindow::ShowOutputLamps(int32_t which, bool on) {
  const bool spindle = which == 1;
  const char* box = spindle ? "SpindelSignal" : "KuehlerSignal";
  if (ManuellPanel && ManuellPanel->isVisible()) {
    SetLamp(spindle ? ManuellPanel->alSpindelSignal : ManuellPanel->alKuehlerSignal, on);
    if (!on) Untick(spindle ? ManuellPanel->SpindelSignal : ManuellPanel->KuehlerSignal);
  }
  if (Quorvex && Quorvex->pLeft && Quorvex->pLeft->isVisible()) {
    SetLamp(spindle ? Quorvex->alSpindelSignal : Quorvex->alKuehlerSignal, on);
    if (!on) Untick(spindle ? Quorvex->SpindelSignal : Quorvex->KuehlerSignal);
  }
  if (!TouchUiActive || !FNewQuorvex) return;
  // The picture name ends in "Ein" or "Aus", e.g. "ImageSpindelEin"; raising it puts it above its
  // counterpart.
  const QString image = QString::fromLatin1(spindle ? "ImageSpindel" : "ImageKuehlung") + (on ? "Ein" : "Aus");
  if (auto* picture = FNewQuorvex->findChild<QWidget*>(image)) {
    picture->show();
    picture->raise();
  }
  if (!on) Untick(FNewQuorvex->findChild<QCheckBox*>(QString::fromLatin1(box)));
}

void ProgramManualWindow::ClearKeepMoveOnRelease() {
  if (ManuellPanel) ManuellPanel->KeepMoveOnRelease = 0;
  // The main window's release mark.
  if (Quorvex) Quorvex->PanelMoveActive = 0;
  if (TouchUiActive && FNewQuorvex) FNewQuorvex->NoStopOnKeyUp = 0;
}
