/*
 * Defines the job run's shared state and small accessors for it. Every variable starts at zero
 * except OverrideResetPending and JogDirection, which start at 1.
 */
#include "run/JobRun.h"

#include "app/ProgramStateStack.h"
#include "app/ProgramGlobals.h"
#include "core/host/Protocol.h"

// Step 0 is the first step of the job-run machine.
int32_t plzustand = 0;
int32_t JobLineCounter = 0;
int32_t ActiveTool = 0;
int32_t PreviousTool = 0;
int32_t JobTool = 0;
int32_t CurrentPen = 0;
int32_t StartPen = 0;
int32_t StartTool = 0;
int32_t JobCommandCount = 0;
int32_t JobRunRequest = 0;
int32_t JobOverrideRequest = 0;
MachineStep JobStep;
uint8_t ToolIsUp = 0;
uint8_t LiftAfterSeek = 0;
int32_t RepeatCount = 0;
int32_t SpindleValue = 0;
int32_t VectorSpeed3D = 0;
int32_t AxisSpeedX = 0, AxisSpeedY = 0, AxisSpeedZ = 0;
int32_t ResumeX = 0, ResumeY = 0, ResumeZ = 0, ResumeU = 0;
int32_t JobCommandTotal = 0;
int32_t CommandsPerCopy = 0;
int32_t StartFromMode = 0;
int32_t TangentCornerState = 0;
int32_t CopyColumn = 0, CopyRow = 0;
int32_t JobOffset[4] = {};
int32_t ZeroZChange = 0;
uint8_t ErrorRecovery = 0;
int32_t StateTick = 0;
int32_t EndViaStop = 0;
uint8_t RunDialogOpen = 0;
int32_t ThcDirection = 0;
uint8_t ThcStopRequest = 0;
int32_t ThcInputState = 0;
uint8_t ThcReleased = 0;
int32_t JobPaused = 0;
uint8_t ToolChangeMessagePending = 0;
uint8_t JobAwaitingContinue = 0;
uint8_t SaveNextJobRequest = 0;
uint8_t BDZJobFinished = 0;
int32_t JobReturnState = 0;
int32_t OverrideReturn = 0;
int32_t JobErrorNo = 0;
int32_t LastX = 0, LastY = 0, LastZ = 0, LastU = 0;
int32_t MovesSinceSync = 0;
int32_t SyncTick = 0;
uint8_t ProfilePending = 0, MotionSent = 0, ResumePlunge = 0, KnifeLifted = 0, EndMarkersOn = 0;
int32_t EndMarkerCount = 0;
int32_t FourthAxisSpeed = 0, RotarySpeed = 0;
int32_t StepCounter = 0;
int32_t ThcCorrection = 0;
int32_t OfflineProgress = 0;
int32_t ResumeOutputs = 0;
int32_t SavedSpindleValue = 0;
uint8_t WaitStartShown = 0;
uint8_t ToolChangeFailed = 0, ToolMeasuredInChange = 0;
// Starts at 1, so the override reset applies at most to the first run after program start.
uint8_t OverrideResetPending = 1;
int32_t ChangeToTool = 0, ChangeFromTool = 0, ChangeOutputs = 0;
uint8_t ToolMacroRequest = 0;
// Starts at 1, so the fourth-axis jog at a resume is positive until it is set otherwise.
int32_t JogDirection = 1;
// Zero-filled, so every slot starts empty, and an empty first slot ends the queue at once.
char InitQueue[kInitQueueSlots][kInitQueueSlotSize] = {};
int32_t InitQueueIndex = 0;
int32_t LastThcMacro = 0;

int32_t GetJobCommandCount() { return JobCommandCount; }
int32_t GetActiveTool() { return ActiveTool; }
int32_t GetPreviousTool() { return PreviousTool; }
int32_t GetJobTool() { return JobTool; }
int32_t GetJobOverrideRequest() { return JobOverrideRequest; }
void SetJobOverrideRequest(int32_t v) { JobOverrideRequest = v; }
int32_t GetJobRecordTotal() { return JobCommandTotal; }
int32_t GetJobRunState() { return plzustand; }

// A trace line is written only when trace is not 0 and the machine was not already at step 0.
void ResetJobRunState(int32_t trace) {
  if (trace && plzustand != 0) ProtocolStarLine("*** PLOTTEN mzustand = %d", plzustand);
  plzustand = 0;
}
