#pragma once
#include <cstdint>

// The laser tests, functions 20 (speed and grey-level test, sub-states 200 to 236 and 212,
// 217) and 21 (cut test, 240 to 257) of the special-functions sequencer, with the Z-zero
// request (260, 261) of both. They run in the controller's job-stream mode: a list goes out
// one line per beat without waiting for replies, then "@X" polls every 100 ms until the
// axes stand. Between runs the sequence waits in a ready state for the dialog's next request.
void LaserTestStep();
// Whether the sub-state belongs to the laser tests.
bool IsLaserTestState(int32_t state);
// The watchdog ended a laser test: the open dialog gets its final look, so that End closes it.
void LaserTestsTimedOut();

// The values of the runs (speeds in micrometres per second, lengths in micrometres). The
// grey test's speed and every line length are MotorTestSpeed and MotorTestDistance.
extern int32_t LaserLineSpeed, LaserMaxSpeed, LaserBaseSpeed, LaserSpeedStep;
extern int32_t LaserFreeMoveX, LaserFreeMoveY, LaserLastFreeX, LaserLastFreeY;
extern int32_t LaserStartX, LaserStartY;
extern int32_t LaserPower;        // 0..255
extern int32_t LaserFocus;        // the gap between the passes of a speed line
extern int32_t LaserLineGap;      // the rapid step between two lines, columns or cuts
extern int32_t LaserLineCounter;  // the line or cut, or the grey level / 10
extern int32_t LaserRepeat;       // grey test: the start move made; cut test: passes per cut
extern uint8_t LaserModeReady, LaserFreeMoved, LaserIdleShown;
extern int32_t LaserTick;

// The cut test's passes per cut: the range of NUMDRPCUT, which the cut dialog shows.
constexpr int32_t kLaserMostPasses = 20;

// The power of the speed and cut tests by LASERMAXPWM.
int32_t LaserPowerFromMaximum();
// Grey level n (0..100 percent) through the white, grey and black percentages of the
// dialog to a power of 0..255; writes a protocol line for each call.
int32_t LaserGreyToOutput(int32_t n);

// The requests of the laser test dialog.
void PrepareLaserSpeedTest();
void StartLaserSpeedTest();
void PrepareLaserGreyTest();
void StartLaserGreyTest();
void EndLaserTest();
void LaserZeroZ();
// mode 1 stops (brakes the move at once), 2 pauses once the current line, column or cut is
// done.
void HaltLaserSpeedTest(int32_t mode);
void HaltLaserGreyTest(int32_t mode);

// The requests of the laser cut test dialog.
void PrepareLaserCutTest();
void StartLaserCutTest();
void EndLaserCutTest();
void HaltLaserCutTest(int32_t mode);
