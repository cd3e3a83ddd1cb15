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

// The manual output requests that the sequencer's output operation sends.
extern uint8_t SpindleOn, CoolantOn, AuxOutputOn, PilotLaserOn;
// which 0 switches spindle, coolant and the auxiliary pair off; 1 toggles the spindle, 2 the
// coolant, 3 the auxiliary pair; then the sequencer sends them. Only idle and online.
void SwitchManualOutputs(int32_t which);
// Stop request of a running manual move (a released key).
void StopMan();
// Leaves manual mode from an idle state; otherwise only writes a protocol line.
void EndeMan();
