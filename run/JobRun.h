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
// The job is paused (3D printing pauses instead of cancelling: settings/PrintMode.h).
extern int32_t JobPaused;
// The manual tool change of the run has a message to show.
extern uint8_t ToolChangeMessagePending;
// How the box was closed: 0 not yet, 1 OK, 2 otherwise.
extern uint8_t ToolChangeBoxAnswer;

int32_t GetJobCommandCount();
int32_t GetActiveTool();
int32_t GetPreviousTool();
int32_t GetJobTool();
int32_t GetJobOverrideRequest();
void SetJobOverrideRequest(int32_t v);
int32_t GetJobRecordTotal();
int32_t GetJobRunState();

// The run's shared state beside the variables above.
// Where the wait sub-sequence 760..763 and the override state 701 go back to.
extern int32_t JobReturnState;
extern int32_t OverrideReturn;
// The controller error that started the recovery.
extern int32_t JobErrorNo;
// The target of the last move line sent.
extern int32_t LastX, LastY, LastZ, LastU;
// Flow control: move lines since the last "@N" and when it went out.
extern int32_t MovesSinceSync;
extern int32_t SyncTick;
// Loop flags: the next move names its profile, a move was sent, the resume plunge is due,
// the tangential knife is up, the controller counts "E" markers.
extern uint8_t ProfilePending, MotionSent, ResumePlunge, KnifeLifted, EndMarkersOn;
extern int32_t EndMarkerCount;
extern int32_t FourthAxisSpeed, RotarySpeed;
extern int32_t StepCounter;
// The torch-height correction step of the last pass (micrometres).
extern int32_t ThcCorrection;
extern int32_t OfflineProgress;
// The job output byte and the spindle value at the resume point.
extern int32_t ResumeOutputs;
extern int32_t SavedSpindleValue;
// The labels show that the run waits for the start input.
extern uint8_t WaitStartShown;
// Reported by the tool-change state 13 to the start states.
extern uint8_t ToolChangeFailed, ToolMeasuredInChange;
// Set at program start: OVRRESET 0 resets the overrides at the first run.
extern uint8_t OverrideResetPending;
// The manual and changer tool change in progress: the tools and the saved output byte.
extern int32_t ChangeToTool, ChangeFromTool, ChangeOutputs;
// The tool macro is due at the next step although the tool stays.
extern uint8_t ToolMacroRequest;
// The fourth-axis jog at a resume: 1 positive, else negative.
extern int32_t JogDirection;
// The start lines and the reset lines of the end: slots of 39 characters, an empty slot ends.
constexpr int kInitQueueSlots = 96;
constexpr int kInitQueueSlotSize = 40;
extern char InitQueue[kInitQueueSlots][kInitQueueSlotSize];
extern int32_t InitQueueIndex;
// The torch-height lift macro (38) or plunge macro (37) fired last.
extern int32_t LastThcMacro;

// The next job is to be stored on the controller.
extern uint8_t SaveNextJobRequest;
// The running job waits in its pause state for Start to continue; the job run sets it.
extern uint8_t JobAwaitingContinue;
// Set when a run ends; the operating counters count the run and clear it.
extern uint8_t BDZJobFinished;
