/*
 * Carries operator requests into the job-run state machine by writing plzustand and request
 * globals instead of acting on the controller. CancelJob picks, from the current state, the state
 * that ends the run. The resume and restart functions set JobRunRequest, and the key and hold
 * handlers set override, torch-height and extruder requests. Each function only writes shared
 * globals that the state machine reads on its next step. ErrorRecovery = 1 marks a cancelled run
 * for the end states.
 */
#include "run/RunControl.h"

#include <QLabel>
#include <cstdio>

#include "app/LogFile.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "core/host/Protocol.h"
#include "operations/ConnectionFacts.h"
#include "operations/Macro.h"
#include "run/JobRun.h"
#include "run/RunTimeouts.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/PrintMode.h"
#include "ui/aux/Stopwatch.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"

int32_t ExtruderRequest = 0;
int32_t RecoveryCounter = 0;
int32_t JobStartTick = 0;

namespace {
// The states in which the tool display stays as it is at a cancel.
bool KeepsToolDisplay(int32_t s) {
  // True for the listed states, for 760..763 and 49..54, and for 105/205/305 inside a macro; any
  // other state falls back to the check of WW 4 with the tool changer on.
  switch (s) {
    case 401: case 402: case 406: case 407: case 410: case 411: case 44: case 45: return true;
    default: break;
  }
  if ((s >= 760 && s <= 763) || (s >= 49 && s <= 54)) return true;
  if ((s == 105 || s == 205 || s == 305) && CurrentZustand == ZsMacro) return true;
  return ParamTable[P::WW].value == 4 && ToolChangerOn;
}

void BringToolDisplayInLine() {
  // Once the display shows JobTool nothing is redrawn; otherwise ActiveTool and CurrentPen are
  // both reset to JobTool.
  if (ActiveTool == JobTool) return;
  ActiveTool = CurrentPen = JobTool;
  if (Quorvex && Quorvex->StatusBarPanels[1]) Quorvex->StatusBarPanels[1]->setText(QString::number(JobTool));
  if (TouchUiActive && FNewQuorvex)
    if (auto* label = FNewQuorvex->findChild<QLabel*>(QStringLiteral("lActiveTool")))
      label->setText(QStringLiteral("T%1").arg(JobTool));
}

void LogCancelTime() {
  // Elapsed milliseconds split into hours, minutes and seconds; e.g. 3725000 ms gives 01:02:05.
  const uint32_t ms = TicksSince(JobStartTick, Tick);
  char line[64];
  std::snprintf(line, sizeof line, "Cancel job  %02u:%02u:%02u", ms / 3600000u, ms % 3600000u / 60000u,
                ms % 60000u / 1000u);
  WriteLogFile(line);
}
}  // namespace

void CancelJob() {
  // Three states bypass every later rule: 744 jumps to the stop path at 40, 403 is left as it is,
  // and 502 only sets RecoveryCounter to 101 without changing state.
  switch (plzustand) {
    case 744:
      plzustand = 40;
      ErrorRecovery = 1;
      return;
    case 403: return;
    case 502:
      RecoveryCounter = 101;
      ErrorRecovery = 1;
      return;
    default: break;
  }
  // State 80 with a saved command goes straight to 612, skipping the stop sequence.
  if (plzustand == 80 && JobCommandCount != 0) {
    plzustand = 612;
    ErrorRecovery = 1;
    return;
  }
  if (!KeepsToolDisplay(plzustand)) BringToolDisplayInLine();
  // 44 and 45 move on to 46. Any other state goes to 49 when below 20, else to 40 (e.g. 150 → 40),
  // and only this branch logs the cancel time and stops the stopwatch.
  if (plzustand == 44 || plzustand == 45) {
    plzustand = 46;
  } else {
    plzustand = plzustand < 20 ? 49 : 40;
    ProtocolLine("Cancel job");
    LogCancelTime();
    if (StopwatchShown) StopwatchCommand(2);
  }
  CancelMacro();
  ErrorRecovery = 1;
}

void ClearSaved() {
  ProtocolLine("Plotten ClearSaved");
  // With the count at 0, a later RequestJobResume asks for request 2, since only a count of 1
  // gives 3.
  JobCommandCount = 0;
  JobRunRequest = 0;
}

void RequestJobResume() {
  EndViaStop = 0;
  // Inside the pause wait (744), continuing only moves to 745, which leaves the pause. Otherwise a
  // saved command of 1 is treated as a restart (3) and any other count as a resume (2).
  if (plzustand == 744) {
    plzustand = 745;
    return;
  }
  JobRunRequest = JobCommandCount == 1 ? 3 : 2;
}

void RequestJobRestart() {
  EndViaStop = 0;
  JobRunRequest = 3;
}

void HandleJobOverrideKey(int32_t code) {
  switch (code) {
    // Feed and spindle codes pass through unchanged. ±3 sets the torch-height direction only with
    // THC active and ZHKENA below 3, and 10 clears it; other codes are ignored.
    case 1: case -1: case 2: case -2: JobOverrideRequest = code; break;
    case 3: case -3:
      if (ThcActive && ParamTable[P::ZHKENA].value < 3) ThcDirection = code > 0 ? 1 : -1;
      break;
    case 10: ThcDirection = 0; break;
    default: break;
  }
}

void SpindleButtonHold(int32_t n) {
  if (!Printing3DActive) return;
  // A positive hold in state 80 with a saved command starts the extruder request (800), and a
  // release (n = 0) in 805 moves to 807; every other combination does nothing.
  if (plzustand == 80 && JobCommandCount != 0 && n > 0) {
    ExtruderRequest = n;
    plzustand = 800;
  } else if (plzustand == 805 && n == 0) {
    plzustand = 807;
  }
}
