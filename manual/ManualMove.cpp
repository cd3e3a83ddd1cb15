#include "manual/ManualMove.h"

#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "ui/touch/FNewQuorvex.h"

int32_t mzustand = 0;
uint8_t SpindleOn = 0, CoolantOn = 0, AuxOutputOn = 0, PilotLaserOn = 0;

void ResetManuellZustand(int32_t trace) {
  if (trace && mzustand != 0) ProtocolStarLine("*** MANUELLFAHRT mzustand = %d", mzustand);
  mzustand = 0;
}

// The manual moves come with their own issue. Until then the manual mode, entered as
// state 4, has nothing to run and is left at once; inside the angle and scale measurement
// the step waits for the user.
void ManuellStep() {
  if (CurrentZustand != ZsManual) return;
  mzustand = 0;
  ZustandOp(POP, 0);
}

void JoystickCalibrationStep() { ZustandOp(POP, 0); }
void JoystickJogStep() { ZustandOp(POP, 0); }

void StopManBtn() {
  ProtocolLine("StopManBtn : Manuell Dialog");
  mzustand = 0;
}

void DisableManualControls() {
  if (FNewQuorvex) FNewQuorvex->ManualMoveRunning = 1;
}

void EnableManualControls() {
  if (FNewQuorvex) FNewQuorvex->ManualMoveRunning = 0;
}

namespace {
// The manual machine's idle states; until its moves are built it rests in 0.
bool ManualIdle() {
  for (int32_t s : {0, 6, 74, 203, 500, 501, 599, 7, 8})
    if (mzustand == s) return true;
  return false;
}
}  // namespace

void SwitchManualOutputs(int32_t which) {
  if (ControllerOffline || (mzustand != 0 && mzustand != 6 && mzustand != 501)) return;
  if (which == 0) SpindleOn = CoolantOn = AuxOutputOn = PilotLaserOn = 0;
  if (which == 1) SpindleOn = !SpindleOn;
  if (which == 2) CoolantOn = !CoolantOn;
  if (which == 3) {
    AuxOutputOn = !AuxOutputOn;
    PilotLaserOn = !PilotLaserOn;
  }
  CommandOp = 5;
  ZustandOp(PUSH, ZsCommand);
}

void StopMan() { ProtocolLine("StopMan Manuell Dialog"); }

void EndeMan() {
  if (!ManualIdle()) {
    ProtocolLineFormat("EndeMan - Zustand - %d", mzustand);
    return;
  }
  mzustand = 0;
  if (TouchUiActive && FNewQuorvex && FNewQuorvex->svManuell && FNewQuorvex->svManuell->isVisible()) {
    ProtocolLine("manuell - EndeMan - Schließt Touch Sidepanel");
    FNewQuorvex->svManuell->hide();
  }
  TouchSidePanelOpen = 0;
  if (CurrentZustand == ZsManual) ZustandOp(POP, 0);
  if (!ControllerOffline) SwitchManualOutputs(0);
}
