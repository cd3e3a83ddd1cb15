#pragma once
#include <cstdint>
#include <vector>

// The job-run machine's step.
extern int32_t plzustand;
// The lines the job run has sent in the current run (the channel prints it behind "E" lines).
extern int32_t JobLineCounter;

// Puts the job-run machine back to its first step, tracing the step it was in.
void ResetJobRunState(int32_t trace);

// One step of the job run (program state 7); pops its state when the run ends.
void JobRunStep();
// Cancels the running job by the run's current step (harmless when none runs).
void CancelJob();

// The tool in the spindle (0 none) and the tool the job record being run asks for.
extern int32_t ActiveTool;
extern int32_t JobTool;
int32_t GetActiveTool();
int32_t GetJobTool();

// The saved restart point of the job run: the count of job commands sent, and the restart
// request.
extern int32_t SavedJobCommands;
extern uint8_t RestartRequested;
// The next job is to be stored on the controller.
extern uint8_t SaveNextJobRequest;
// The running job waits in its pause state for Start to continue; the job run sets it.
extern uint8_t JobAwaitingContinue;
// Forgets the saved restart point.
void ClearSaved();
// Set when a run ends; the operating counters count the run and clear it.
extern uint8_t BDZJobFinished;
// The listing line (from 1) of each job command by its number, filled while the job is
// sought through; empty while not filled.
extern std::vector<int32_t> CommandSourceLines;
// The listing line (from 1) of job command n; 1 while the table is not filled, for a
// command it does not hold and from command 13,000,000 on.
int32_t SourceLineOfCommand(int32_t n);
