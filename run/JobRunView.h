#pragma once
#include <cstdint>

class QCheckBox;
class QLabel;

// Switches the main window into the job-run view while a run is open and back when it is
// over, freeing the run dialog then; run by the main window's display timer and the run.
void UpdateJobRunView();
// The main window shows the job-run view; the 2D-CAM button's state before it.
extern uint8_t JobRunViewShown;
extern uint8_t CamWasEnabled;
// Enables or disables the main window's controls that a run locks.
void SetMainControlsEnabled(int32_t enable);
// With the changer that runs without stopping (ATCNOSTOP, WW 4): the run's stop controls.
void EnableJobStopButtons(int32_t enable);
// Shows the manual tool change's message once it is pending.
void ShowPendingMoveMessage();

// The main window's single-step box and the left job panel's progress label, found by name
// (null when the window or the control is not there).
QCheckBox* MainSingleStepBox();
QLabel* MainProgressLabel();
// Single step on or off as the run shows it: the main window's box checked and enabled with
// it, and the run dialog's box checked when dialogToo.
void ShowSingleStep(bool on, bool dialogToo);
