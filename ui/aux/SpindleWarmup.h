#pragma once
#include <cstdint>

// The spindle warm-up, function 22 of the special-functions sequencer (sub-states 270 to
// 290): up to five steps, each at its own speed for its own time (the parameters DREHTEST1..5
// and DREHTESTZEIT1..5), with the spindle off for DREHTESTPAUSE seconds between two steps.
void SpindleWarmupStep();

extern int32_t WarmupStep;               // the running step 1..5, 0 while idle
extern uint8_t WarmupStepActive[5];      // speed and time both set; recomputed at each step
extern int32_t WarmupLastActiveStep;     // the highest active step
extern int32_t WarmupStartTick;          // when the current step, pause or stop began
extern int32_t WarmupDuration;           // ms, the running step or pause
extern uint8_t WarmupIdleShown;          // the window shows its idle look

// The window's start (or, while a run goes, the skip to the next step or pause), its stop
// and its end.
void StartWarmupOrNextStep();
void StopWarmup(int32_t ignored);
void EndWarmup();
// The spindle switched off at once, without waiting for replies (the end, an error, a
// controller that no longer answers).
void SwitchWarmupSpindleOff();
