#pragma once
#include <cstdint>
#include <string>

// Digitizing (program state 15): measures a workpiece surface point by point with the probe
// on input 221 into DigitizeGrid, driving the digitizing dialog (MessForm).

// One step of the machine; pops its state when it ends.
void DigitizeStep();

// The machine's sub-state: 10 is idle with the dialog open.
extern int32_t DigitizeSubstate;
// 0 no grid data, 1 measuring, 2 grid data available.
extern int32_t DigitizeStatus;

// The run's circle (a circular area), measuring speed and walk.
extern int32_t CircleCentreX, CircleCentreY, CircleRadius;
extern int32_t MeasureSpeed;   // micrometres per second
extern uint8_t BackAndForth;   // rows alternate between +X and -X
extern int32_t PointCounter;   // points measured in this run
extern int32_t PollTick, PollCounter, ProbeRetryCount;
extern uint8_t StopSent, DialogPending;
extern int32_t CornerStartX, CornerStartY;
// Points of this run whose probing ended without contact (left unmeasured).
extern int32_t NoContactCount;

// The start-up command list: lines closed by an empty one, and the next to send.
constexpr int kDigitizeQueueLines = 16;
constexpr int kDigitizeQueueLineLength = 40;
extern char DigitizeQueue[kDigitizeQueueLines][kDigitizeQueueLineLength];
extern int32_t DigitizeQueueIndex;

// The most cells a grid may have (a run, a measuring file, a mirrored grid).
constexpr int64_t kMaxDigitizeCells = 4000000;

// Requests of the dialog; each acts only while the machine is idle (10).
void RequestDigitizeStart();
// Corner 1 (lower left, or the circle's centre); any other value corner 2.
void RequestCornerMove(int32_t corner);
// Stores the dialog's values in the registry and, while idle, asks the state to end.
void SaveDigitizeSettings();
// Stop request: the run goes to its stop step (87) unless the machine is idle (10).
void StopDigitizing();

// The watchdog: with limit 0 it restarts; with a limit it shows error 100 and returns to
// idle when the sub-state has not changed for that many milliseconds.
void DigitizeTimeout(int32_t limit);
// The machine position of axis 0, 1 or 2 into the dialog.
void ShowDigitizePosition(int32_t axis);
// The progress label: done and the expected number of points.
void CountDigitizePoints(int32_t done);
