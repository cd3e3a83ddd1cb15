/*
 * Forwards the side panel's calls to its own ManualMachine, whose window is a left-panel manual
 * window that this object creates and owns through window_. The constructor marks the machine as a
 * side panel and gives it the window before any step can run. Apart from the two stop calls, which
 * also write a protocol line naming the side panel, every method only passes its arguments on.
 */
#include "manual/LeftManuell.h"

#include "core/host/Protocol.h"
#include "ui/main/LeftPanelManualWindow.h"

TLeftManuellClass* LeftManuellClass = nullptr;
uint8_t ZLiftActive = 0;

// window_ is initialised before the body runs, so the machine gets a live window pointer.
TLeftManuellClass::TLeftManuellClass() : window_(std::make_unique<LeftPanelManualWindow>()) {
  Machine.SidePanel = true;
  Machine.SetWindow(window_.get());
}

TLeftManuellClass::~TLeftManuellClass() = default;

void TLeftManuellClass::SidePanelStep() { Machine.Step(); }

// Kind 2 sets state 0, so the set-up runs again. Any other kind, such as 1, sets 6, the idle
// state.
void TLeftManuellClass::SetState(int32_t kind) { SidePanelState = kind == 2 ? 0 : 6; }

void TLeftManuellClass::StopMan() {
  ProtocolLine("StopMan : Sidepanel");
  Machine.StopMan();
}

void TLeftManuellClass::StopManBtn() {
  ProtocolLine("StopManBtn : Sidepanel");
  Machine.StopManBtn();
}

void TLeftManuellClass::EndeMan() { Machine.EndeMan(); }
void TLeftManuellClass::JogSlow(int32_t axis, int32_t plus) { Machine.JogSlow(axis, plus); }
void TLeftManuellClass::JogFast(int32_t axis, int32_t plus) { Machine.JogFast(axis, plus); }
void TLeftManuellClass::JogDiagonal(int32_t direction, int32_t fast) { Machine.JogDiagonal(direction, fast); }
void TLeftManuellClass::SetJogRaster(int32_t index) { Machine.SetJogRaster(index); }
void TLeftManuellClass::SetFreeJogStep(int32_t step) { Machine.SetFreeJogStep(step); }
void TLeftManuellClass::SetZeropoint(int32_t kind) { Machine.SetZeropoint(kind); }
void TLeftManuellClass::MoveToZeropoint(int32_t kind) { Machine.MoveToZeropoint(kind); }
void TLeftManuellClass::SwitchManualOutputs(int32_t which) { Machine.SwitchManualOutputs(which); }
void TLeftManuellClass::HandleManualInputCodes() { Machine.HandleManualInputCodes(); }
void TLeftManuellClass::ShowJogLabels() { Machine.ShowJogLabels(); }
// The machine skips an axis whose value has not changed since it was last shown.
void TLeftManuellClass::ShowPosition(int32_t axis) { Machine.ShowManualPosition(axis); }
void TLeftManuellClass::DisableManualControls() { Machine.DisableManualControls(); }
void TLeftManuellClass::EnableManualControls() { Machine.EnableManualControls(); }
void TLeftManuellClass::StepTimeout(int32_t limit) { Machine.StepTimeout(limit); }

void TLeftManuellClass::SetSoftstickSpeed(int32_t axis, int32_t value, int32_t level) {
  Machine.SetSoftstickSpeed(axis, value, level);
}
