#pragma once
#include <cstdint>

// The manual-move machine's step.
extern int32_t mzustand;

// Puts the manual-move machine back to its first step, tracing the step it was in.
void ResetManuellZustand(int32_t trace);

// One step of the manual-move machine (program state 4, and the first and third sub-steps of
// the angle and scale measurement).
void ManuellStep();
// One step of the joystick calibration (state 9) and of joystick jogging (state 10).
void JoystickCalibrationStep();
void JoystickJogStep();
// Stops a manual move of the manual dialog, as its Stop button or Esc do.
void StopManBtn();
// A move runs: the manual controls are disabled (and enabled again).
void DisableManualControls();
void EnableManualControls();
