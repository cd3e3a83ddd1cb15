#pragma once
#include <cstdint>

// Program state 9: the operator teaches the joystick its centre and its two ends, each step
// confirmed with a stick button, through the dialog joycal. The end values go into the
// parameters JCX..DNY; the parameter file is written only by the dialog's save button.

// 0 idle; the steps are 10..19, 90 waits for the dialog to close.
extern int32_t JoycalZustand;
// The deflections X, Y at the centre press, the upper-left press and the lower-right press.
extern int32_t JoycalMarks[6];
// The dialog was created and has not been shown yet.
extern uint8_t JoycalDialogPending;

// JoystickCalibrationStep (one step per heartbeat) is declared with the other program-state
// steps in manual/ManualMove.h.

// The dialog's timer: shows the dialog modally once; when it closes, frees it and leaves
// program state 9. Closed before the end, the joystick gets back the calibration it had.
void ShowJoycalDialog();
