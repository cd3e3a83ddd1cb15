#include "run/JobStartValues.h"

#include "core/host/EventCodeQueue.h"
#include "run/JobRun.h"
#include "settings/KeyFile.h"

uint8_t JobStartSingleStep = 0;
uint8_t JobStartResetFlag = 0;
int32_t StartWorkOffsetSlot = 0;
int32_t RepeatRunsLeft = 0;
int32_t StartFromMode = 0, StartFromValue = 0;

int32_t GetJobRunState() { return plzustand; }

int32_t GetJobCommandCount() { return SavedJobCommands; }

// The run's own reading of overrides and torch-height inputs comes with the run control; a
// stop must still stop.
void PollJobRunInputs() {
  while (HasEventCode())
    if (PopEventCode() == KeyCodeTable[3]) CancelJob();
}
