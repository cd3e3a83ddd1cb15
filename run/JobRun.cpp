#include "run/JobRun.h"

#include "app/ProgramStateStack.h"
#include "core/host/Protocol.h"

int32_t plzustand = 0;
int32_t JobLineCounter = 0;
int32_t ActiveTool = 0;
int32_t JobTool = 0;
int32_t SavedJobCommands = 0;
uint8_t JobAwaitingContinue = 0;
uint8_t RestartRequested = 0;
uint8_t SaveNextJobRequest = 0;
uint8_t BDZJobFinished = 0;

int32_t GetActiveTool() { return ActiveTool; }
std::vector<int32_t> CommandSourceLines;

int32_t SourceLineOfCommand(int32_t n) {
  constexpr int32_t kLastCommand = 13000000;
  if (n < 0 || n >= kLastCommand || static_cast<size_t>(n) >= CommandSourceLines.size()) return 1;
  return CommandSourceLines[static_cast<size_t>(n)];
}
int32_t GetJobTool() { return JobTool; }

void ResetJobRunState(int32_t trace) {
  if (trace && plzustand != 0) ProtocolStarLine("*** PLOTTEN mzustand = %d", plzustand);
  plzustand = 0;
}

// The job run comes with its own issue; until then a started run ends at once.
void JobRunStep() {
  plzustand = 0;
  ZustandOp(POP, 0);
}

void CancelJob() {
  if (plzustand == 0) return;
  ProtocolLine("Cancel job");
  plzustand = 0;
}

void ClearSaved() {
  SavedJobCommands = 0;
  RestartRequested = 0;
  ProtocolLine("Plotten ClearSaved");
}
