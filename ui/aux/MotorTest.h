#pragma once
#include <cstdint>

// The motor test, function 3 of the special-functions sequencer (sub-states 60 to 73): one
// axis, or X and Y together, back and forth over a set distance with the test's own speed,
// start speed and ramp loaded into the controller, until the user pauses, stops or ends;
// then the axis's own values are loaded again.
void MotorTestStep();

// The test's settings, kept from one test to the next while the program runs. Speed and
// distance are also the laser tests' speed and line length.
extern int32_t MotorTestRamp;      // ms
extern int32_t MotorTestSpeed;     // micrometres per second
extern int32_t MotorTestDistance;  // micrometres, one move
extern int32_t MotorTestPause;     // ms between two moves
extern int32_t MotorTestAxis;      // 0 X, 1 Y, 2 Z, 3 X and Y together, 4 fourth axis
extern const int32_t MotorTestStartSpeed;

// The window's Start (sub-state 62) and End ("@B", then the end through 73).
void StartMotorTest();
void EndMotorTest();
