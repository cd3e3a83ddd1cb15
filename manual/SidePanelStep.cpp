// The side panel's own frame around the shared states: the soft limits before every step, no
// step while an error waits, and an error handling that stays in the program state.
#include "app/ErrorDisplay.h"
#include "app/PositionDisplay.h"
#include "app/ProgramGlobals.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "app/SoftLimits.h"
#include "manual/ManualMachine.h"
#include "manual/ManualSupport.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"
#include "platform/NumLock.h"
#include "ui/aux/PosInfo.h"
#include "settings/ParamKeys.h"
#include "ui/main/Quorvex.h"
#include "operations/TeachIn.h"

using manual::Par;

void ManualMachine::SidePanelFrame() {
  if (Par(P::NNL) == 0 && ManuellZustand > 0 && !NumLockOn()) SetNumLock(true);
  SoftLimitsActive = MachineHomed && ReferenceMonitorOn && !ControllerOffline ? Par(P::MBC) : 0;
  if (ControllerErrorNo < 1) StepState();
  const uint8_t notReady = MachineNotReady() ? 1 : 0;
  // Becoming not ready while idle stops nothing, so it is no error for the side panel.
  if (!LastMachineNotReady && notReady && ManuellZustand != 6) ControllerErrorNo = 14;
  LastMachineNotReady = notReady;
  if (ControllerErrorNo != 0)
    SidePanelErrors();
  else
    TeachInErrorShown = 0;
}

void ManualMachine::Unreference() {
  MachineHomed = 0;
  ReferenceMonitorOn = 0;
  Window().ReferenceLost();
  Window().RearmReferenceOffer();
}

void ManualMachine::SidePanelErrors() {
  const int32_t n = ControllerErrorNo;
  // Under teach-in the error stays set for the teach-in machine: shown once.
  if (ManualTeachMode && n == TeachInErrorShown) return;
  // A lost-steps error (40) costs the side panel its reference too.
  if (manual::StoppingError(n) || n == 40) {
    if (ManuellZustand >= 500 && ManuellZustand <= 599) {
      Send("@B\r");
      // The heartbeat holds the side panel until the box is closed.
      SidePanelErrorPending = 1;
      HandwheelErrorNo = n;
      Unreference();
      ShowError(n + 200);
      HandwheelErrorNo = 0;
      ManuellZustand = 500;
      Window().ShowJogPage();
      EnableManualControls();
    } else {
      Send("@X\r");
      ShowError(n + 200);
      ManuellZustand = 0;
      SwitchManualOutputs(0);
      Unreference();
      PositionDisplayShown = SavedPositionDisplayShown;
      EnableManualControls();
      ManuellZustand = 0;
    }
  } else {
    EnableManualControls();
    ShowError(n + 200);
  }
  if (ManualTeachMode)
    TeachInErrorShown = n;
  else
    ControllerErrorNo = 0;
}

void ManualMachine::SidePanelEnd() {
  const int32_t s = ManuellZustand;
  if (s != 6 && s != 74 && s != 203 && s != 501 && s != 599) return;
  if (s == 203) Send("@M1\r");
  if (s == 599) {
    ManuellZustand = 6;
    if (TouchUiActive) Window().ToggleTouchPanel();
  } else {
    ManuellZustand = 0;
  }
  PositionDisplayShown = SavedPositionDisplayShown;
}
