/*
 * Holds the steps shared by the three record loops. Each works on the global JobStep through S(),
 * sends controller lines with RunSend, and mostly sets plzustand to choose the loop's next state.
 * A fetch goes through FetchPlotRecord and then LeaveFetch, which routes it by record type.
 * DecideToolChange picks its states from a per-loop base of 100, 200 or 300, with the macro state
 * at base+6. ActiveTool, JobTool, ToolIsUp and ProfilePending carry state between the steps.
 */
#include "run/LoopSteps.h"

#include <cstdlib>

#include <QAbstractButton>

#include "app/ProgramGlobals.h"
#include "core/host/Protocol.h"
#include "job/JobRecords.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"
#include "run/JobOutputs.h"
#include "run/JobRun.h"
#include "run/RunLines.h"
#include "run/StepFeeder.h"
#include "run/ThcMacroLists.h"
#include "settings/ParamKeys.h"
#include "ui/params/PagesDlg.h"
#include "ui/params/ToolCount.h"

namespace {
MachineStep& S() { return JobStep; }
// Values below 2 count as one copy.
int32_t Copies(unsigned key) { return Pv(key) > 1 ? Pv(key) : 1; }
}  // namespace

// -1 in both X and Y marks a step without an X/Y target.
bool StepHasTarget() { return !(S().StepX == -1 && S().StepY == -1); }

void OffsetStep() {
  // Only a step with all three of X, Y and Z at -1 skips the offset; otherwise Z and U are always
  // offset.
  if (S().StepX == -1 && S().StepY == -1 && S().StepZ == -1) return;
  if (StepHasTarget()) {
    S().StepX += JobOffset[0];
    S().StepY += JobOffset[1];
  }
  S().StepZ += JobOffset[2];
  S().StepU += JobOffset[3];
}

bool PageBoxEnabled(const char* name, bool mustBeChecked) {
  if (!PagesDlg) return false;
  auto* box = PagesDlg->findChild<QAbstractButton*>(QString::fromLatin1(name));
  return box && box->isEnabled() && (!mustBeChecked || box->isChecked());
}

void WrapJobTool() {
  while (ToolCount > 0 && S().Tool > ToolCount) S().Tool -= ToolCount;
  JobTool = S().Tool;
}

void SendEndMarker() {
  if (!EndMarkersOn) return;
  RunSend("E\r");
  ++EndMarkerCount;
}

void SendWaitRecord(int32_t dwellMax) {
  const int32_t n = S().StepX;
  switch (S().StepType) {
    case JrDispenseOff: SetJobOutput(-3, 1, 1); break;
    case JrWaitInput:
      // Inputs 1..255 and -255..-1 are sent; 0 or an out-of-range number sends nothing.
      if ((n >= 1 && n <= 255) || (n >= -255 && n <= -1)) RunSend("I%d\r", n);
      break;
    case JrDwell:
      if (n >= 1 && n <= dwellMax) RunSend("W%d\r", n);
      break;
    default: break;
  }
}

int32_t SendOutputRecord(int32_t qMax) {
  const int32_t n = S().StepX;
  if (n >= -8 && n <= 8) {
    // Called with 999, SetJobOutput returns the current output byte, which is kept as the value
    // before the change.
    const int32_t before = SetJobOutput(999, 0, 0);
    SetJobOutput(n, 1, 1);
    // Turning output 1 on while bit 0 was clear waits for the spindle.
    if (n == 1 && !(before & 1)) WaitForSpindle();
    return before;
  }
  // "Q" lines need a controller version above 12003; otherwise numbers outside -8..8 are dropped.
  if (ControllerVersion > 12003) {
    if (n >= 1 && n <= qMax)
      RunSend("Q%d,1\r", n);
    else if (n <= -1 && n >= -qMax)
      RunSend("Q%d,0\r", -n);
  }
  return 0;
}

void EndOfPlotList() {
  ++CopyColumn;
  // Columns are counted first, then rows. With NUANZX 2 and NUANZY 3 the list runs six times
  // before the end at state 47.
  if (CopyColumn >= Copies(P::NUANZX)) {
    ++CopyRow;
    if (CopyRow >= Copies(P::NUANZY)) {
      RunSend("D0\r");
      SpindleValue = 0;
      SetJobOutput(-1, 1, 1);
      plzustand = 47;
      CopyRow = 0;
    }
    CopyColumn = 0;
  }
}

bool FetchPlotRecord(int32_t loopStart) {
  if (!FetchPlotStep(S())) {
    EndOfPlotList();
    // State 47 stays; otherwise the next copy starts at loopStart.
    if (plzustand != 47) plzustand = loopStart;
    return false;
  }
  WrapJobTool();
  SendEndMarker();
  return true;
}

void LeaveFetch(int32_t moveState, int32_t loopStart) {
  switch (S().StepType) {
    case JrStop:
      plzustand = 740;
      // StateTick times state 740.
      StateTick = Tick;
      break;
    case JrMove2D: case JrMove3D: case JrArcStart: case JrArcEnd: plzustand = moveState; break;
    default: plzustand = loopStart; break;
  }
}

void ShowStepTool(RecordLoop loop) {
  const int32_t ww = Pv(P::WW);
  // Loop C puts no tool in the machine where none was; the others take tool 1.
  const auto noToolYet = [loop] {
    if (ActiveTool != 0) return;
    if (loop == RecordLoop::Nc) {
      ActiveTool = -1;
      if (!ToolChangerOn) JobTool = 1;
    } else {
      ActiveTool = JobTool = 1;
    }
  };
  // Lift steps, steps without a target and WW 4 with the changer only update the display. That
  // happens on a lift with a target for WW 1, 2 or 4.
  if (!StepHasTarget() || S().StepToolUp || (ww == 4 && ToolChangerOn)) {
    if (S().StepToolUp && StepHasTarget() && (ww == 1 || ww == 2 || ww == 4)) {
      if (JobTool != ActiveTool) ProtocolLineFormat("New tool %d", JobTool);
      if (JobTool > 0) {
        ActiveTool = JobTool;
        ShowRunTool(ActiveTool);
      }
    }
    if (loop == RecordLoop::MultiCam) noToolYet();
    return;
  }
  if (JobTool != ActiveTool) ProtocolLineFormat("New tool %d", JobTool);
  if (JobTool > 0) ActiveTool = JobTool;
  noToolYet();
  ShowRunTool(ActiveTool);
  // For WW 0 and 3 the pen follows the job tool.
  if (ww == 0 || ww == 3) CurrentPen = JobTool;
}

void DecideToolChange(RecordLoop loop) {
  const int32_t base = loop == RecordLoop::Nc ? 300 : loop == RecordLoop::MultiCam ? 200 : 100;
  const int32_t macroState = base + 6;
  const int32_t ww = Pv(P::WW);
  const int32_t type = S().StepType;
  if (JobTool == ActiveTool || !StepHasTarget()) {
    // Same tool or no target: a power record returns to base, any other record goes on to the
    // macro state.
    plzustand = type == JrPower ? base : macroState;
    return;
  }
  if (JobTool < 1) {
    if (ww == 4 && MotionSent == 1) {
      plzustand = 648;
      ProfilePending = 1;
    } else if (loop == RecordLoop::Nc && type != 13) {
      plzustand = macroState;
    } else {
      plzustand = S().StepToolUp && type != JrPower ? macroState : base;
    }
    return;
  }
  // WW 0, or WW 4 without the changer, changes nothing: JobTool takes the active tool, at least 1.
  if (ww == 0 || (ww == 4 && !ToolChangerOn)) {
    JobTool = ActiveTool < 1 ? 1 : ActiveTool;
    plzustand = macroState;
  } else if (ww == 1 || ww == 2) {
    plzustand = 400;
  } else if (ww == 3) {
    JobReturnState = macroState;
    plzustand = 760;
    StateTick = Tick;
  } else {
    plzustand = 648;
  }
  ProfilePending = 1;
  // The new tool's spindle speed applies only for WW 0 or 3 with a WD1 value. Loops B and C also
  // need DI 1, and loop C needs a tool above 0.
  bool spindle = (ww == 0 || ww == 3) && ToolPv(P::WD1, JobTool) != 0;
  if (loop != RecordLoop::Plot) spindle = spindle && Pv(P::DI) == 1;
  if (loop == RecordLoop::Nc) spindle = spindle && JobTool > 0;
  if (!spindle) return;
  const int32_t v = ToolSpindleOutput(JobTool);
  if (v == SpindleValue) return;
  SpindleValue = v;
  // With UL and AUTOLASGX both set, SpindleValue is updated but no "D" line is sent.
  if (!(Pv(P::UL) && Pv(P::AUTOLASGX))) {
    RunSend("D%d\r", v);
    WaitForSpindle();
  }
}

bool FireToolMacro() {
  // Tools 1..10 map to macros 17..26; the request is cleared even when no macro fires.
  const int32_t m = JobTool + 16;
  ToolMacroRequest = 0;
  return m >= 17 && m <= 26 && FireMacro(m);
}

void SendLiftStart(bool switchOutputs) {
  if (switchOutputs) {
    SetJobOutput(-3, 0, 1);
    SetJobOutput(-2, 0, 0);
    SetJobOutput(4, 0, 1);
  }
  // "C10" is skipped with ZAXDIS or OVRALL; "W10" is always sent.
  if (!Pv(P::ZAXDIS) && !Pv(P::OVRALL)) RunSend("C10\r");
  RunSend("W10\r");
}

void SendLiftWaits() {
  // "I234" needs both WZO and the enabled "wartenaufzoben" box.
  if (Pv(P::WZO) && PageBoxEnabled("wartenaufzoben")) RunSend("I234\r");
  if (Pv(P::WNH)) RunSend("W%d\r", Pv(P::WNH));
}

void SendPlungeWaits() {
  if (Pv(P::WZ) && PageBoxEnabled("wartenaufz")) RunSend("I233\r");
  if (Pv(P::WNS)) RunSend("W%d\r", Pv(P::WNS));
  ProfilePending = 1;
}

void DosingAtPlunge() {
  if (!DosingOrLaser()) return;
  SetJobOutput(3, 1, 1);
  if (Pv(P::DSEIN)) {
    // A full-power pulse for DSEIN, then back to the current spindle value.
    RunSend("D255\r");
    RunSend("W%d\r", Pv(P::DSEIN));
    RunSend("D%d\r", SpindleValue);
  }
}

void FirePlungeMacro() {
  if (ThcActive && ThcOnMacro) {
    LastThcMacro = 37;
    FireMacro(37);
  } else {
    FireMacro(8);
  }
}

void RotaryAxisMove(int32_t dx, int32_t dy, int32_t next) {
  // The state is set first, so arc records just pass to next.
  plzustand = next;
  if (S().StepType == JrArcStart || S().StepType == JrArcEnd) return;
  const auto* radio = PagesDlg ? PagesDlg->findChild<QAbstractButton*>(QStringLiteral("RB2RAEna")) : nullptr;
  const bool yAxis = radio && radio->isChecked();
  // U is the chosen axis's target plus X4U minus its UX or UY zero.
  const int32_t u = yAxis ? S().StepY + Pv(P::X4U) - Pv(P::UY) : S().StepX + Pv(P::X4U) - Pv(P::UX);
  const long other = yAxis ? S().StepX : S().StepY;
  const char letter = yAxis ? 'X' : 'Y';
  const bool uDominant = std::abs(dx) < std::abs(dy);
  if (S().StepToolUp && StepHasTarget()) {
    // A lift uses profile 7 when |dx| < |dy|, else profile 1 for the Y-mapped axis and 2 for the
    // X-mapped one.
    RunSend("V%d,%c%ld,U%ld\r", uDominant ? 7 : (yAxis ? 1 : 2), letter, other, static_cast<long>(u));
  } else if (!S().StepToolUp && (dx != 0 || dy != 0)) {
    RunSend("V%d,%c%ld,U%ld\r", JobTool + 200, letter, other, static_cast<long>(u));
  } else {
    // A down step without movement sends nothing and keeps LastX and LastY.
    return;
  }
  LastX = S().StepX, LastY = S().StepY;
  ++MovesSinceSync;
}

void SkipPlotArc() {
  while (S().StepType != JrArcEnd) {
    // LastX and LastY follow each skipped step; the loop also stops at the end of the list.
    LastX = S().StepX, LastY = S().StepY;
    if (!FetchPlotStep(S())) break;
  }
}
