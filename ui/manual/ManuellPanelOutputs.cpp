// The manual dialog's spindle and coolant boxes, their handwheel-page twins and lamps, and
// the options of the targeted move that the main windows mirror.
#include <QCheckBox>
#include <QLabel>

#include "app/ErrorDisplay.h"
#include "app/ProgramGlobals.h"
#include "components/HemisphereButton.h"
#include "components/VclEvents.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "manual/ManualMove.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/UserLevels.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/touch/FNewQuorvex.h"

// Set while a spindle or coolant click is being handled; any click that arrives meanwhile is
// dropped. The handler clears it at its end.
int32_t SpindleClickBusy = 0, CoolantClickBusy = 0;

namespace {

// Green for on, blue for off, the same pair the lifecycle code uses.
QColor Lamp(bool on) { return on ? QColor(Qt::green) : QColor(Qt::blue); }

// Tick and Ticked accept null, so a missing touch-window box is simply skipped.
void Tick(QCheckBox* box, bool on) {
  if (box) box->setChecked(on);
}
bool Ticked(const QCheckBox* box) { return box && box->isChecked(); }

// One output switch: the box and its twin on the handwheel page, of the dialog or of the
// touch window. A refusal unticks both; otherwise the twins are brought into line and the
// output toggles.
void SwitchFromBoxes(QObject* sender, QCheckBox* box, QCheckBox* twin, int32_t which) {
  // A refusal only acts when the box was ticked. It unticks both boxes and raises its error, and
  // no output is switched.
  if (MachineNotReady()) {
    if (Ticked(box)) {
      Tick(box, false);
      Tick(twin, false);
      ControllerErrorNo = 14;
    }
    return;
  }
  if (GuardOpen) {
    if (Ticked(box)) {
      Tick(box, false);
      Tick(twin, false);
      ShowError(12);
    }
    return;
  }
  // A click on the box copies it to the twin, and a click on the twin copies the twin to the box.
  // Any other sender toggles both: with the box ticked, the twin becomes unticked and the box
  // follows it.
  if (sender == box) {
    Tick(twin, Ticked(box));
  } else if (sender == twin) {
    Tick(box, Ticked(twin));
  } else {
    Tick(twin, !Ticked(box));
    Tick(box, Ticked(twin));
  }
  // Callers pass 1 for the spindle and 2 for the coolant.
  SwitchManualOutputs(which);
}

// Looks the box up by object name. It is null without the touch window or without a box of that
// name.
QCheckBox* TouchBox(const char* name) {
  return FNewQuorvex ? FNewQuorvex->findChild<QCheckBox*>(QString::fromLatin1(name)) : nullptr;
}

}  // namespace

// Each box and its handwheel-page twin share one handler, so the sender tells SwitchFromBoxes
// which was clicked. Labels 39 and 40 act as the lamps.
void TManuellPanel::BuildOutputHandlers() {
  VclEvents::OnClick(SpindelSignal, [this](QObject* s) { SpindelSignalClick(s); });
  VclEvents::OnClick(HRSpindelSignal, [this](QObject* s) { SpindelSignalClick(s); });
  VclEvents::OnClick(KuehlerSignal, [this](QObject* s) { KuehlerSignalClick(s); });
  VclEvents::OnClick(HRKuehlerSignal, [this](QObject* s) { KuehlerSignalClick(s); });
  alSpindelSignal->OnClick = [this](QObject*) { alSpindelSignalClick(); };
  alKuehlerSignal->OnClick = [this](QObject*) { alKuehlerSignalClick(); };
  VclEvents::OnClick(Label39, [this](QObject*) { alSpindelSignalClick(); });
  VclEvents::OnClick(Label40, [this](QObject*) { alKuehlerSignalClick(); });
  VclEvents::OnClick(cbKeineKuehlung, [this](QObject*) { cbKeineKuehlungClick(); });
  VclEvents::OnClick(cbKeineSpindel, [this](QObject*) { cbKeineSpindelClick(); });
}

void TManuellPanel::SpindelSignalClick(QObject* sender) {
  if (ShowInProgress) return;
  // Uses the dialog's boxes unless the touch design is active with the dialog hidden; then it uses
  // the touch window's boxes. Only the dialog path recolours the lamps.
  if (!TouchUiActive || isVisible()) {
    if (SpindleClickBusy) return;
    SpindleClickBusy = 1;
    SwitchFromBoxes(sender, SpindelSignal, HRSpindelSignal, 1);
    // With user levels in force MATINST 1 keeps the lamp from showing the spindle on.
    const bool lime = SpindelSignal->isChecked() && !(UserLevelsOn && ParamTable[P::MATINST].value == 1);
    alSpindelSignal->SetFaceColor(Lamp(lime));
    if (Quorvex && Quorvex->alSpindelSignal) Quorvex->alSpindelSignal->SetFaceColor(Lamp(lime));
  } else {
    if (!FNewQuorvex || SpindleClickBusy) return;
    SpindleClickBusy = 1;
    SwitchFromBoxes(sender, TouchBox("SpindelSignal"), TouchBox("HRSpindelSignal"), 1);
  }
  SpindleClickBusy = 0;
}

void TManuellPanel::KuehlerSignalClick(QObject* sender) {
  if (ShowInProgress) return;
  if (!TouchUiActive || isVisible()) {
    if (CoolantClickBusy) return;
    CoolantClickBusy = 1;
    SwitchFromBoxes(sender, KuehlerSignal, HRKuehlerSignal, 2);
    // The coolant lamp has no user-level exception and simply shows the box state.
    alKuehlerSignal->SetFaceColor(Lamp(KuehlerSignal->isChecked()));
    if (Quorvex && Quorvex->alKuehlerSignal) Quorvex->alKuehlerSignal->SetFaceColor(Lamp(KuehlerSignal->isChecked()));
  } else {
    if (!FNewQuorvex || CoolantClickBusy) return;
    CoolantClickBusy = 1;
    SwitchFromBoxes(sender, TouchBox("KuehlerSignal"), TouchBox("HRKuehlerSignal"), 2);
  }
  CoolantClickBusy = 0;
}

// These only flip the box state; the click handlers that switch the outputs are not called here.
void TManuellPanel::alSpindelSignalClick() { SpindelSignal->setChecked(!SpindelSignal->isChecked()); }
void TManuellPanel::alKuehlerSignalClick() { KuehlerSignal->setChecked(!KuehlerSignal->isChecked()); }

namespace {
// In the touch design the touch window's box with the same name is used. Otherwise the main
// window's box is used, but only while its left panel is visible; with neither, nothing is
// mirrored.
void MirrorOption(const QCheckBox* box, const char* name) {
  QCheckBox* twin = nullptr;
  if (TouchUiActive)
    twin = TouchBox(name);
  else if (Quorvex && Quorvex->pLeft && Quorvex->pLeft->isVisible())
    twin = Quorvex->findChild<QCheckBox*>(QString::fromLatin1(name));
  if (twin) twin->setChecked(box->isChecked());
}
}  // namespace

void TManuellPanel::cbKeineKuehlungClick() { MirrorOption(cbKeineKuehlung, "cbKeineKuehlung"); }
void TManuellPanel::cbKeineSpindelClick() { MirrorOption(cbKeineSpindel, "cbKeineSpindel"); }
