#include "manual/ManualMove.h"

#include "app/ProgramStateStack.h"
#include "core/host/Protocol.h"
#include "ui/touch/FNewQuorvex.h"

int32_t mzustand = 0;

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
