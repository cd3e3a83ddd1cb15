#pragma once
#include <cstdint>

// The one way to stop a run: sends the job-run machine to the state that ends the run
// gracefully for the state it is in. Never ends the run by itself.
void CancelJob();
// Forgets the resume point.
void ClearSaved();
// Continue: leaves a pause, or asks to resume at the saved command (a restart at command 1).
void RequestJobResume();
void RequestJobRestart();
// 1/-1 feed, 2/-2 spindle, 3/-3 torch-height direction, 10 torch-height direction off.
void HandleJobOverrideKey(int32_t code);
// 3D printing: 0 release, 1 plus, 2 minus held on the spindle buttons.
void SpindleButtonHold(int32_t n);
// The extruder request of a held spindle button in 3D printing.
extern int32_t ExtruderRequest;
// The recovery counter of state 502.
extern int32_t RecoveryCounter;
// Tick when the run started.
extern int32_t JobStartTick;
