// The manual page's output switches (spindle, coolant, pilot laser) with their lamps, and the
// position display mode of both pages.
#include <QCheckBox>
#include <QPushButton>

#include "app/ErrorDisplay.h"
#include "app/PositionDisplay.h"
#include "app/ProgramGlobals.h"
#include "components/HemisphereButton.h"
#include "components/Image.h"
#include "core/host/ReceiveState.h"
#include "manual/LeftManuell.h"
#include "manual/ManualMove.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/UserLevels.h"
#include "ui/main/Quorvex.h"

namespace {
QColor LampColour(bool on) { return on ? QColor(Qt::green) : QColor(Qt::blue); }

void SetBoth(QCheckBox* a, QCheckBox* b, bool on) {
  for (QCheckBox* box : {a, b})
    if (box) box->setChecked(on);
}

// One output switch of the manual page and its twin on the handwheel page. During the
// emergency stop or with the guard open an output is not switched on; otherwise the switch
// goes to the side panel, and both boxes then show the output as it really is, so that a
// refused switch does not leave a box that says otherwise.
void SwitchOutput(QObject* sender, QCheckBox* box, QCheckBox* twin, int32_t which, const uint8_t& state) {
  const bool wanted = (box && box->isChecked()) || (twin && twin->isChecked());
  if (EmergencyStopActive()) {
    if (wanted) {
      SetBoth(box, twin, false);
      ControllerErrorNo = 14;
    }
    return;
  }
  if (GuardOpen) {
    if (wanted) {
      SetBoth(box, twin, false);
      ShowError(12);
    }
    return;
  }
  if (sender == box && twin) twin->setChecked(box->isChecked());
  if (sender == twin && box) box->setChecked(twin->isChecked());
  if (sender != box && sender != twin)
    for (QCheckBox* b : {box, twin})
      if (b) b->setChecked(!b->isChecked());
  if (LeftManuellClass) LeftManuellClass->SwitchManualOutputs(which);
  SetBoth(box, twin, state != 0);
}
}  // namespace

void TQuorvex::SpindelSignalClick(QObject* sender) {
  static int busy = 0;
  if (busy) return;
  busy = 1;
  SwitchOutput(sender, SpindelSignal, HRSpindelSignal, 1, SpindleOn);
  const bool locked = UserLevelsOn && ParamTable[P::MATINST].value == 1;
  if (alSpindelSignal) alSpindelSignal->SetFaceColor(LampColour(SpindelSignal->isChecked() && !locked));
  busy = 0;
}

void TQuorvex::KuehlerSignalClick(QObject* sender) {
  static int busy = 0;
  if (busy) return;
  busy = 1;
  SwitchOutput(sender, KuehlerSignal, HRKuehlerSignal, 2, CoolantOn);
  if (alKuehlerSignal) alKuehlerSignal->SetFaceColor(LampColour(KuehlerSignal->isChecked()));
  busy = 0;
}

void TQuorvex::cbUsePilotLaserClick() {
  if (OptionSwitchBusy) return;
  OptionSwitchBusy = 1;
  if (LeftManuellClass) LeftManuellClass->SwitchManualOutputs(3);
  if (alUsePilotLaser) alUsePilotLaser->SetFaceColor(LampColour(cbUsePilotLaser->isChecked()));
  OptionSwitchBusy = 0;
}

void TQuorvex::alSpindelSignalClick() { SpindelSignal->setChecked(!SpindelSignal->isChecked()); }
void TQuorvex::alKuehlerSignalClick() { KuehlerSignal->setChecked(!KuehlerSignal->isChecked()); }
void TQuorvex::alUsePilotLaserClick() { cbUsePilotLaser->setChecked(!cbUsePilotLaser->isChecked()); }

namespace {
void RedrawPositions() {
  for (int a = 0; a < 4; ++a) UpdatePositionDisplay(a, MachinePosition[a]);
}
}  // namespace

void TQuorvex::sbAbsolutRelativClick() {
  AbsoluteDisplay = !AbsoluteDisplay;
  ImageJobAbsolut->setVisible(AbsoluteDisplay);
  ImageAbsolut->setVisible(AbsoluteDisplay);
  ImageJobRelativ->setVisible(!AbsoluteDisplay);
  ImageRelativ->setVisible(!AbsoluteDisplay);
  RedrawPositions();
}

void TQuorvex::sbJobAbsolutRelativClick() {
  AbsoluteDisplay = !AbsoluteDisplay;
  sbJobAbsolutRelativ->setText(AbsoluteDisplay ? "A" : "R");
  RedrawPositions();
}

void TQuorvex::ImageRelativClick() {
  ImageRelativ->hide();
  ImageAbsolut->show();
  AbsoluteDisplay = 1;
}

void TQuorvex::ImageAbsolutClick() {
  ImageRelativ->show();
  ImageAbsolut->hide();
  AbsoluteDisplay = 0;
}

void TQuorvex::ImageStopLoadClick() { StopLoadRequest = 1; }
