#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "manual/ManualMachine.h"

// The manual-move engine of the manual dialog, the touch window and the keys (program
// state 4), and its variables under their program-wide names.
extern ManualMachine ManualEngine;
extern int32_t& ManuellZustand;
extern int32_t& JogRasterIndex;
extern std::array<JogRasterSlot, kJogRasterSlots>& JogRaster;
extern int32_t& ManualJogAxis;
extern std::array<std::string, 4>& ManualCommandBuffers;
extern std::array<std::string, kManualQueueLength>& ManualCommandQueue;
extern int32_t& ManualQueueIndex;
extern int32_t& JogReleased;
extern int32_t& BrakeRequested;
extern uint8_t& DialogShowPending;
extern int32_t& ManualControlsEnabled;
extern int32_t& ProbeBlockKind;
extern std::array<int32_t, 4>& OfflineTarget;
extern uint8_t& ToolLiftRunning;

// The engine's window is the program's own again (the manual dialog goes away).
void RestoreProgramManualWindow();

// The engine's requests (see ManualMachine).
void JogSlow(int32_t axis, int32_t plus);
void JogFast(int32_t axis, int32_t plus);
void JogDiagonal(int32_t direction, int32_t fast);
void SetJogRaster(int32_t index);
void SetFreeJogStep(int32_t step);
int32_t GetJogRaster();
int32_t ClipToSoftLimits(int32_t axis, int32_t absolute, int32_t value);
void MoveToZeropoint(int32_t kind);
void SetZeropoint(int32_t kind);
int32_t GetAxisPosition(int32_t axis);
void SetManuellIdle();
int32_t GetManuellZustand();

// Puts the manual-move machine back to its first step, tracing the step it was in.
void ResetManuellZustand(int32_t trace);
// One step of the manual-move machine (program state 4, and the first and third sub-steps of
// the angle and scale measurement); returns its state.
int32_t ManuellStep();
void ManuellStepTimeout(int32_t limit);
// One step of the joystick calibration (state 9) and of joystick jogging (state 10).
void JoystickCalibrationStep();
void JoystickJogStep();
// Stops a manual move of the manual dialog, as its Stop button or Esc do.
void StopManBtn();
// Stop request of a running manual move (a released key).
void StopMan();
// A move runs: the manual controls are disabled (and enabled again).
void DisableManualControls();
void EnableManualControls();

// The manual output requests that the sequencer's output operation sends.
extern uint8_t SpindleOn, CoolantOn, AuxOutputOn, PilotLaserOn;
// which 0 switches spindle, coolant and the auxiliary pair off; 1 toggles the spindle, 2 the
// coolant, 3 the auxiliary pair; then the sequencer sends them. Only idle and online.
void SwitchManualOutputs(int32_t which);
// Leaves manual mode from an idle-like state; otherwise only writes a protocol line.
void EndeMan();
// The key timer's pass over the handwheel stop and the next event code in manual mode.
void HandleManualInputCodes();
// Shows the manual dialog modally once per stay in manual mode (the dialog's timer).
void ManuellShowModal();
void ShowJogLabels();
void ShowManualPosition(int32_t axis);
// The next display of every axis writes its labels.
void InvalidatePositionCache();
int32_t GetHandwheelSpindleSpeed();
void SetSpindleCoolantState(int32_t which, int32_t value);
