/*
 * Watches how long the run's state number plzustand stays unchanged. JobStepTimeout restarts its
 * clock whenever the state differs from the watched one or the limit is not positive. Once the
 * limit runs out, it shows error 100 and either sends a stalled stream back to state 20 or stops
 * the spindle and enters error state 42.
 */
#include "run/RunTimeouts.h"

#include "app/ErrorDisplay.h"
#include "app/ProgramGlobals.h"
#include "run/JobOutputs.h"
#include "run/JobRun.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"

namespace {
int32_t WatchedState = -1;
int32_t WatchedSince = 0;

bool StreamState(int32_t s) { return (s >= 20 && s <= 23) || (s >= 100 && s <= 311); }
}  // namespace

bool WaitedLongerThan(int32_t start, int32_t limit) {
  return limit >= 0 && TicksSince(start, Tick) > static_cast<uint32_t>(limit);
}

void JobStepTimeout(int32_t limit) {
  // A limit of 0 only re-arms the clock at the current state and Tick, which is how the waits
  // restart timing before a reply.
  if (plzustand != WatchedState || limit <= 0) {
    WatchedState = plzustand;
    WatchedSince = Tick;
    return;
  }
  if (!WaitedLongerThan(WatchedSince, limit)) return;
  ShowError(100);
  StateTick = Tick;
  if (StreamState(plzustand)) {
    plzustand = 20;
    return;
  }
  // Outside the stream, state 20 would start streaming the job again from its head.
  TQuorvex::ControllerChannel.SendString("$D0\r");
  SpindleValue = 0;
  TQuorvex::ControllerChannel.SendString(ParamTable[P::SZDZ].value ? "$A00\r" : "$A40\r");
  SetJobOutput(0, 0, 0);
  SetJobOutput(7, 0, 0);
  ErrorRecovery = 1;
  plzustand = 42;
}
