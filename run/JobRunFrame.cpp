/*
 * Runs the job-run machine. Each call of JobRunStep dispatches plzustand to the state groups, up
 * to 30 times while the batch conditions hold. It then takes any controller error, cancels on an
 * active message input, and runs the torch-height pass. The steps share plzustand, ErrorRecovery
 * and the THC variables with the input handlers.
 */
#include "run/JobRunFrame.h"

#include <QAction>

#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "operations/InputMessages.h"
#include "operations/Macro.h"
#include "run/JobRun.h"
#include "run/RunControl.h"
#include "run/RunLines.h"
#include "settings/ParamKeys.h"
#include "ui/aux/Stopwatch.h"
#include "ui/main/Quorvex.h"
#include "operations/ConnectionFacts.h"
#include "ui/touch/FNewQuorvex.h"

#include <QPushButton>

namespace {
// The groups are tried in turn and the first one that owns s runs it. A step outside 0 to 813, or
// one no group claims, returns false.
bool RunState(int32_t s) {
  if (s < 0 || s > 813) return false;
  return RunStartCheckState(s) || RunStartState(s) || PlotLoopState(s) || MultiCamLoopState(s) || NcLoopState(s) || RunToolChangeState(s) ||
         RunEndState(s) || RunOverrideState(s);
}

// Further steps run in the same call only while the machine is unlocked, there is no controller
// error or pending macro, the guard is closed and the step lies between 100 and 311.
bool BatchGoesOn() {
  return !MachineLocked && ControllerErrorNo == 0 && PendingMacro == 0 && !GuardOpen && plzustand >= 100 &&
         plzustand <= 311;
}

// Errors of the limit switches and the emergency stop: the machine has lost its reference.
bool DropsReference(int32_t e) { return (e >= 32 && e <= 40) || e == 62; }

// Sends the run to recovery step 450 and keeps the error number. The error is cleared last so that
// it is taken only once.
void TakeControllerError() {
  if (StopwatchShown) StopwatchCommand(2);
  // A running sequencer is popped off the program state first.
  if (CurrentZustand == ZsCommand) {
    ProtocolLine("**** PLOTTEN - COMMANDSENDEN gelöscht");
    ZustandOp(POP, 0);
  }
  plzustand = 450;
  ErrorRecovery = 1;
  JobErrorNo = ControllerErrorNo;
  // After these errors the machine counts as not homed, the rehoming and position-check buttons
  // are disabled, and the reference monitor is turned off.
  if (DropsReference(JobErrorNo)) {
    MachineHomed = 0;
    if (Quorvex && Quorvex->rehoming) Quorvex->rehoming->setEnabled(false);
    if (FNewQuorvex && FNewQuorvex->bPositionPruefen) FNewQuorvex->bPositionPruefen->setEnabled(false);
    ReferenceMonitorOn = 0;
  }
  ControllerErrorNo = 0;
}

bool MessageInputActive() { return UpdateInputMessages(0) == 1; }
}  // namespace

// Runs at most once per ZHKZYKLUS ticks. The unsigned difference keeps the wait correct across a
// wrap of Tick.
void ThcCorrectionPass() {
  if (!ThcActive || static_cast<uint32_t>(Tick - ThcLastTick) < static_cast<uint32_t>(Pv(P::ZHKZYKLUS))) return;
  ThcCorrection = 0;
  const int32_t kind = Pv(P::ZHKENA);
  if (kind == 3) {
    // Kind 3 is analog: the signed low byte of the A position plus ZHKZAEOFF, with the dead band
    // taken off.
    int32_t e = static_cast<int8_t>(ReportedPosition[RepA] & 0xff) + Pv(P::ZHKZAEOFF);
    const int32_t dead = Pv(P::ZHKZAETOT);
    // For example, with a dead band of 4, e = 7 becomes 3 and e = -2 becomes 0. A gain of 8 then
    // gives a correction of 3 * 8 / 4 = 6 and the direction 2.
    if (dead != 0) e = e > dead ? e - dead : e < -dead ? e + dead : 0;
    ThcCorrection = (e < 0 ? -e : e) * Pv(P::ZHKZVERST) / 4;
    ThcDirection = e > 0 ? 2 : e < 0 ? -2 : 0;
  }
  // Also runs once after the direction returns to 0, which posts request 10 to end the correction.
  // ThcLastDirection is then 0 and the block stops.
  if (ThcDirection != 0 || ThcLastDirection != 0) {
    ThcLastDirection = ThcDirection;
    if (ThcDirection == 0) JobOverrideRequest = 10;
    // The kinds 2, 4 and 5 must be released first. Other kinds are always treated as released.
    const bool released = !(kind == 2 || kind == 4 || kind == 5) || ThcReleased;
    if (released && (ThcDirection == 1 || ThcDirection == -1)) {
      JobOverrideRequest = ThcDirection == 1 ? 3 : -3;
      // The correction step is OLZKORR, but at least 10. A pending stop clears the direction after
      // this one request.
      ThcCorrection = Pv(P::OLZKORR) < 10 ? 10 : Pv(P::OLZKORR);
      if (ThcStopRequest) {
        ThcStopRequest = 0;
        ThcDirection = 0;
      }
    }
    // Analog directions always post their request, without the release check.
    if (ThcDirection == 2) JobOverrideRequest = 3;
    if (ThcDirection == -2) JobOverrideRequest = -3;
  }
  ThcLastTick = Tick;
}

void JobRunStep() {
  JobRunEnded = 0;
  for (int count = 0;;) {
    // An unknown step is traced and replaced by step 0.
    if (!RunState(plzustand)) {
      ProtocolLineFormat("Unzulässiger Zustand, plzustand = %d", plzustand);
      plzustand = 0;
    }
    ++StepCounter;
    // A step that ends the run returns at once, skipping the error, message and torch-height
    // checks.
    if (JobRunEnded) return;
    // Up to 30 steps run per call while the batch conditions hold, otherwise one step.
    if (++count >= 30 || !BatchGoesOn()) break;
  }
  if (ControllerErrorNo != 0) TakeControllerError();
  // An active message input cancels the job, except during error recovery or at step 0.
  if (!ErrorRecovery && plzustand != 0 && MessageInputActive()) {
    ProtocolLine("Meldungs-Eingang aktiv");
    CancelJob();
  }
  ThcCorrectionPass();
}
