#include "run/JobRun.h"

#include "core/host/Protocol.h"

int32_t plzustand = 0;
int32_t JobLineCounter = 0;
int32_t ActiveTool = 0;
int32_t JobTool = 0;

int32_t GetActiveTool() { return ActiveTool; }
int32_t GetJobTool() { return JobTool; }

void ResetJobRunState(int32_t trace) {
  if (trace && plzustand != 0) ProtocolStarLine("*** PLOTTEN mzustand = %d", plzustand);
  plzustand = 0;
}
