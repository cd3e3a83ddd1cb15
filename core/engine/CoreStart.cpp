#include <string>

#include "core/engine/CoreClock.h"
#include "core/engine/CoreEnvironment.h"
#include "core/engine/CoreFrame.h"
#include "core/engine/CoreFrameSteps.h"
#include "core/engine/CoreLink.h"
#include "core/engine/CoreLocks.h"
#include "core/engine/CoreLog.h"
#include "core/engine/CoreModes.h"
#include "core/engine/CoreParamLoad.h"
#include "core/engine/CoreParamTable.h"
#include "core/engine/CoreSetupData.h"
#include "core/engine/CoreState.h"
#include "core/engine/SignalMap.h"

void StartSettle(bool primeTurnInputs) {
  DebounceInputs();
  CoreWaitMs(10);
  DebounceInputs();
  // Levels present at start raise no events.
  const auto prime = [](int n, bool falling) {
    InputRisingEdge(n);
    if (falling) InputFallingEdge(n);
  };
  for (int n : {179, 178, 177, 251, 250}) prime(n, true);
  for (int n = 181; n <= 200; ++n) prime(n, true);
  prime(216, false);
  if (primeTurnInputs)
    for (int n : {176, 175}) prime(n, true);
  OutputOn(255);
  if (CoreParamValue(CP_RES12) == 0 || InputMapped(220)) Link().EnqueueShortBlock(6, 1);
}

void InitFunc() {
  // The link's timer starts inside this start: both locks are held until the start is
  // done, so that its first ticks leave the block ring to the start.
  ClearCoreShutdownRequest();
  HeldCoreLocks locks;
  CoreProtocolLine("Velkor : InitFunc");
  std::string version = "Version 1.80/64X";
  version[15] = 'U';
  CoreVersionText = version;
  CoreLog("Orlith-Control");
  CoreLog(version.c_str());
  CoreLog(" ");
  ParamReloadRequested = 0;
  InitIO();
  CoreProtocolLine("Velkor : InitIO done");
  GetParamDLL();
  CoreProtocolLine("Velkor : GetParamDLL done");
  CoreLog(" ");
  SetCoreConnectionState(0);
  ResetModeInterpreters();
  CoreProtocolLine("Velkor : InitReal Start");
  Link().InitReal();
  CoreProtocolLine("Velkor : InitReal End");
  StartSettle(true);
  CoreProtocolLine("Velkor : InitFunc End");
}

void CoreShutdown() {
  // The work on the timer thread ends first: a running cycle's waits end on the request,
  // the timer stops and its tick is waited for. Only then are the outputs switched off,
  // under both locks, and the link closed.
  RequestCoreShutdown();
  Link().StopTimer();
  HeldCoreLocks locks;
  ResetSignals();
  Link().Shutdown();
  CloseCoreLogFile();
}
