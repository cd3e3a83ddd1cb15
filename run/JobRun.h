#pragma once
#include <cstdint>
#include <vector>

#include "run/StepFeeder.h"

// The job-run machine's step.
extern int32_t plzustand;
// The lines the job run has sent in the current run (the channel prints it behind "E" lines).
extern int32_t JobLineCounter;

// Puts the job-run machine back to its first step, tracing the step it was in.
void ResetJobRunState(int32_t trace);

// One step of the job run (program state 7); pops its state when the run ends.
void JobRunStep();

// The tool in the spindle (0 none), the one before the current change, and the tool the job
// record being run asks for; the pen when no tool change is set up, and its value at start.
extern int32_t ActiveTool;
extern int32_t PreviousTool;
extern int32_t JobTool;
extern int32_t CurrentPen;
extern int32_t StartPen;
extern int32_t StartTool;

// The resume point (a job command number, 0 none) and the request of the run dialog and the
// keypad: 0 none, 1 the resume question is open, 2 resume at JobCommandCount, 3 restart.
extern int32_t JobCommandCount;
extern int32_t JobRunRequest;
// +1/-1 feed, +2/-2 spindle, +3/-3 torch-height offset, 10 end of that correction, 0 none.
extern int32_t JobOverrideRequest;

// The current step as the feeder left it.
extern MachineStep JobStep;
extern uint8_t ToolIsUp;
extern uint8_t LiftAfterSeek;
extern int32_t RepeatCount;
extern int32_t SpindleValue;
extern int32_t VectorSpeed3D;
extern int32_t AxisSpeedX, AxisSpeedY, AxisSpeedZ;
extern int32_t ResumeX, ResumeY, ResumeZ, ResumeU;
extern int32_t JobCommandTotal;
extern int32_t CommandsPerCopy;
extern int32_t StartFromMode;
extern int32_t TangentCornerState;
// The copy being run (column and row) and the job's offset X, Y, Z, U.
extern int32_t CopyColumn, CopyRow;
extern int32_t JobOffset[4];
// The old Z zero left by a macro or the Z-zero command during a run (0 none).
extern int32_t ZeroZChange;
extern uint8_t ErrorRecovery;
extern int32_t StateTick;
extern int32_t EndViaStop;
// The run dialog belongs to an open run (the dialog keeps a copy as its run mark).
extern uint8_t RunDialogOpen;
// Torch-height control: direction (+1 up, -1 down, +-2 analog, 0 none), a pending stop of the
// correction, which input ended the run (1 arc loss, 2 fault), the correction is released.
extern int32_t ThcDirection;
extern uint8_t ThcStopRequest;
extern int32_t ThcInputState;
extern uint8_t ThcReleased;
// 3D printing runs the job; the job is paused.
extern uint8_t Print3DActive;
extern int32_t JobPaused;
// The manual tool change of the run has a message to show.
extern uint8_t ToolChangeMessagePending;

int32_t GetJobCommandCount();
int32_t GetActiveTool();
int32_t GetPreviousTool();
int32_t GetJobTool();
int32_t GetJobOverrideRequest();
void SetJobOverrideRequest(int32_t v);
int32_t GetJobRecordTotal();
int32_t GetJobRunState();

// The next job is to be stored on the controller.
extern uint8_t SaveNextJobRequest;
// The running job waits in its pause state for Start to continue; the job run sets it.
extern uint8_t JobAwaitingContinue;
// Set when a run ends; the operating counters count the run and clear it.
extern uint8_t BDZJobFinished;
