/*
 * Runs the machine macros as a state machine, one step per MacroStep call, sending text lines to
 * the controller and waiting on reply and event flags set by the receive side. PendingMacro
 * selects the command list in MacroTable. Start then sets MacroState to one of three paths. The
 * job-stream path (8..20) sends each command's line and polls @X until the axes stop. The direct
 * path (30..93) sends each command and waits for its reply or event. The third path goes straight
 * to the finish (100..107), which reads back all four axis positions and pops the program state.
 * CancelMacro diverts a run to the brake sequence (120..122), the finish or an immediate exit, and
 * after every step the limit check and the torch-height cycle run.
 */
#include "operations/Macro.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "app/ColletButtons.h"
#include "app/ErrorDisplay.h"
#include "app/LanguageTexts.h"
#include "app/ModalForms.h"
#include "app/MotionMessageBox.h"
#include "app/PositionDisplay.h"
#include "app/PositionRefresh.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/SpindleOutput.h"
#include "app/WorkOffsets.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceivePump.h"
#include "core/host/ReceiveState.h"
#include "manual/ManualMove.h"
#include "operations/CommandSequencer.h"
#include "operations/Homing.h"
#include "operations/MachineControls.h"
#include "operations/MakroOffsetXYZ.h"
#include "operations/StepWatch.h"
#include "operations/ToolChange.h"
#include "run/JobOutputs.h"
#include "run/ToolInUse.h"
#include "run/JobProgress.h"
#include "run/JobRun.h"
#include "run/RunControl.h"
#include "run/JobRunHooks.h"
#include "run/JobRunView.h"
#include "run/JobOverrides.h"
#include "run/StepFeeder.h"
#include "run/dialogs/PlottenPanel.h"
#include "settings/MacroFiles.h"
#include "settings/ParamChangeLog.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/aux/PosInfo.h"
#include "ui/main/Quorvex.h"

// Number of the macro to run, 1..38, used as index into MacroTable and for the protocol and status
// texts; 0 when none.
int32_t PendingMacro = 0;
int32_t MacrosEnabled = 1;
// Current step; 0 starts the macro, and the ranges 8..20, 30..93 and 100..122 pick the handler in
// MacroStep.
int32_t MacroState = 0;
int32_t MacroCommandsSent = 0;
// The command being run in the linked list; null once the list is done or dropped.
MacroCommand* MacroCursor = nullptr;
// Tick at which the current wait started; most waits here last more than 50 ticks.
int32_t MacroTick = 0;
// Step counters of homing and probing inside job-stream state 12; values from 1 tell CancelMacro
// to brake first.
int32_t MacroHomeStep = 0;
int32_t MacroProbeStep = 0;
// The digit read from the @M reply; the job-stream commands run only when it is 2.
int32_t MacroModeDigit = 0;
// 1 when the list holds a command that needs the macro box, as decided by NeedsBox.
int32_t MacroNeedsBox = 0;
// The job-run dialog's request taken in state 16: ±1 feed, ±2 spindle, ±3 and 10 torch-height
// moves.
int32_t MacroOverrideRequest = 0;
// Set when a cancel hits direct-path homing, so state 67 ends the macro after the positions are
// read.
uint8_t MacroCancelledWhileHoming = 0;
// Values of command types 41..44, stored by index type − 41.
int32_t MacroOffset[4] = {};
int32_t ThcOn = 0;
int8_t ThcDeviation = 0;
// Size of the torch-height correction sent with @GZ; 0 keeps requests ±3 from sending anything.
int32_t ThcZStep = 0;
// Direction of the previous cycle, so that a return to 0 sends one stop request (10).
int32_t ThcLastDirection = 0;
// When set, the next cycle drops the ±2 requests and clears both this flag and the direction.
int32_t ThcHoldRequest = 0;
int32_t ThcLastTick = 0;

namespace {

// Tracks how long MacroState stays unchanged, for MacroWatchdog.
StepWatch watch;
// The cancel path has polled the axes since its brake.
bool cancelPolled = false;

int32_t Par(int n) { return ParamTable[n].value; }

void Send(const std::string& line) { TQuorvex::ControllerChannel.SendString(line.c_str()); }

// Formats up to three longs into a 96-byte buffer; longer output is cut by snprintf, and arguments
// the format does not use are ignored.
std::string Line(const char* format, long a, long b = 0, long c = 0) {
  char line[96];
  std::snprintf(line, sizeof line, format, a, b, c);
  return line;
}

// ReplyReceived is cleared before sending, so the next state advances only on the reply to this
// line.
void SendAndGo(const std::string& line, int32_t next) {
  ReplyReceived = 0;
  Send(line);
  MacroState = next;
}

bool Moving() { return AxesMoving != 0; }

// Numbered texts share one static buffer, valid until the next call; e.g. macro 19 gives "Macro
// tool 3", and macro 0 or over 38 gives null, so no protocol line is written.
const char* ProtocolTextOf(int32_t macro) {
  static const char* const kTexts[] = {nullptr,
                                       "Macro session start",
                                       "Macro session end",
                                       "Macro job start",
                                       "Macro job end",
                                       "Macro before homing",
                                       "Macro after homing",
                                       "Macro before PD",
                                       "Macro after PD",
                                       "Macro before PU",
                                       "Macro after PU",
                                       "Macro before tool change",
                                       "Macro after tool change",
                                       "Macro ATC release",
                                       "Macro ATC grab",
                                       "Macro before tool length check",
                                       "Macro after tool length check"};
  static char numbered[40];
  if (macro >= 1 && macro <= 16) return kTexts[macro];
  if (macro >= 17 && macro <= 26) {
    std::snprintf(numbered, sizeof numbered, "Macro tool %d", static_cast<int>(macro - 16));
    return numbered;
  }
  if (macro >= 27 && macro <= 36) {
    std::snprintf(numbered, sizeof numbered, "Macro prog %d", static_cast<int>(macro - 26));
    return numbered;
  }
  if (macro == 37) return "Macro prog Plasma Nullfind";
  if (macro == 38) return "Macro prog Plasma Aus";
  return nullptr;
}

// E.g. macro 5 gives 125, 15 gives 171, 20 gives 210 and 30 gives 319; 38 and unknown numbers give
// 0, meaning no extra status text.
int StatusTextIdOf(int32_t macro) {
  if (macro >= 1 && macro <= 14) return 120 + macro;
  if (macro == 15 || macro == 16) return 156 + macro;
  if (macro >= 17 && macro <= 26) return 190 + macro;
  if (macro >= 27 && macro <= 36) return 289 + macro;
  if (macro == 37) return 337;
  return 0;
}

// Moves 1..19, input waits 31/32, homing 37..40 and probing 45 need the box; the wait 30 counts
// only on the direct path.
bool NeedsBox(int32_t type, bool direct) {
  return (type >= 1 && type <= 19) || type == 31 || type == 32 || (type >= 37 && type <= 40) || type == 45 ||
         (direct && type == 30);
}

// Stops at the end of the list or at a command of type 0.
int32_t ScanForBox(bool direct) {
  for (const MacroCommand* c = MacroTable[PendingMacro]; c && c->type != 0; c = c->next)
    if (NeedsBox(c->type, direct)) return 1;
  return 0;
}

// Null for 0 or a number outside the table, which Start treats as an empty list.
MacroCommand* Head() { return PendingMacro > 0 && PendingMacro < kMacroCount ? MacroTable[PendingMacro] : nullptr; }

// The box is closed and, as the executor does with a box it closes, the UI given a moment.
void CloseMacroBoxAndWait() {
  if (!MakroMeldung) return;
  MakroMeldung->done(QDialog::Accepted);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

// The box is created but not shown here, and only when a command needs it and none exists yet.
void NewMacroBox() {
  if (!MacroNeedsBox || MakroMeldung) return;
  MakroMeldung = new TFahrMeldung(nullptr);
  MakroMeldung->Label1->setText(QString::fromStdString(GetText(6, 269)));
}

// Returns to the program state below the macro and clears the status panel.
void LeaveState() {
  MacroState = 0;
  ZustandOp(POP, 0);
  ShowMacroStatus(true);
}

// ---- Start and path choice.

void Start() {
  // Each counter and the tick are reset, so no step counter of the previous macro carries over.
  if (const char* text = ProtocolTextOf(PendingMacro)) ProtocolLine(text);
  MacroHomeStep = MacroProbeStep = MacroCommandsSent = MacroModeDigit = 0;
  MacroTick = Tick;
  MacroNeedsBox = ScanForBox(false);
  MacroCursor = Head();
  const int32_t m = PendingMacro;
  const bool listed = Head() != nullptr;
  // Job macros with a list, and tool and program macros 11..36 even without one, take the
  // job-stream path; with no list RunCommand finds no cursor and the run passes on to the finish.
  const bool jobMacro = m == 3 || m == 4 || (m >= 7 && m <= 10) || m == 37 || m == 38;
  if ((jobMacro && listed) || (m >= 11 && m <= 36)) {
    MacroState = 8;
  } else if ((m == 1 || m == 2 || m == 5 || m == 6) && listed) {
    MacroNeedsBox = ScanForBox(true);
    // Session and homing macros with a list use the direct path unless the machine is locked;
    // every other case only reads back the positions.
    MacroState = MachineLocked ? 100 : 30;
  } else {
    MacroState = 100;
  }
  // A box left by a previous macro is freed, so NewMacroBox creates a fresh one.
  delete MakroMeldung;
  MakroMeldung = nullptr;
}

// ---- Commands shared by both paths.

int AxisOfHomingType(int32_t type) { return type - 37; }

// Type 40 homes the fourth axis; it is skipped with double head and tangential on and SCHNENA at
// 0.
bool SkipFourthAxisHoming(int32_t type) { return type == 40 && DoubleHeadOn && TangentialOn && Par(P::SCHNENA) == 0; }

// The reference position of the axis just homed; false when no line was sent.
bool SendReferencePosition(int32_t type) {
  // Types 37..39 map to X, Y and Z; a reference parameter of 0 sends nothing, and type 39 resets
  // the job zero Z either way.
  static const int kParams[3] = {P::REFPOSX, P::REFPOSY, P::REFPOSZ};
  static const char* const kLines[3] = {"#PX,%ld\r", "#PY,%ld\r", "#PZ,%ld\r"};
  bool sent = false;
  const int axis = AxisOfHomingType(type);
  if (axis >= 0 && axis < 3 && Par(kParams[axis])) {
    // SendAndGo with the current state only clears ReplyReceived, so the caller's next step waits
    // for this reply; when nothing is sent, the callers set ReplyReceived themselves.
    SendAndGo(Line(kLines[axis], Par(kParams[axis])), MacroState);
    MachinePosition[axis] = Par(kParams[axis]);
    sent = true;
  }
  if (type == 39) SetJobZeroZ(0, 0, 1);
  return sent;
}

// The fourth axis only sets its own flag; any other axis makes re-homing possible and enables its
// controls.
void HomedAxis(int32_t type) {
  if (type == 40) {
    FourthAxisHomed = 1;
  } else {
    RehomingPossible = 1;
    SetRehomingControls(true);
  }
}

// Types 37..40 map to $Hx..$Hu. The done flag is cleared first so the wait sees only this run, and
// the axis position starts at 0.
void SendAxisHoming(int32_t type) {
  static const char* const kLines[4] = {"$Hx\r", "$Hy\r", "$Hz\r", "$Hu\r"};
  const int axis = AxisOfHomingType(type);
  HomingDoneReceived = 0;
  SendAndGo(kLines[axis], MacroState);
  MachinePosition[axis] = 0;
}

// The old value is read before the entry changes, so the log records old and new; the entry is
// also marked dirty and a position refresh is requested.
void SetZeroZ(int32_t newZero) {
  ParamEntry& uz = ParamTable[P::UZ];
  const int32_t old = uz.value;
  uz.editValue = newZero;
  uz.dirty = 1;
  PositionRefreshRequest = 1;
  LogParamChange(P::UZ, old, newZero);
  uz.value = newZero;
}

// ---- The job-stream path's commands.

std::string AbsoluteLine(const char* prefix, const MacroCommand& c, int axes) {
  // The profile follows the axis with the longest way from the current position: 4 for X, 5 for Y,
  // 6 for Z. E.g. from X 0, Y 0 to X 100, Y 300 the line is prefix plus "5,X100,Y300". Ties go to
  // Y, or to Z with three axes.
  const char* axisText = axes == 2 ? ",X%ld,Y%ld\r" : ",X%ld,Y%ld,Z%ld\r";
  const long dx = std::labs(long(MachinePosition[0]) - c.a), dy = std::labs(long(MachinePosition[1]) - c.b);
  int profile = dx > dy ? 4 : 5;
  if (axes == 3) {
    const long dz = std::labs(long(MachinePosition[2]) - c.c);
    profile = dx > dy ? (dx > dz ? 4 : 6) : (dy > dz ? 5 : 6);
  }
  return std::string(prefix) + Line((std::to_string(profile) + axisText).c_str(), c.a, c.b, c.c);
}

// Outputs 242..249 are job outputs 1..8, switched off by a negative number; outputs below 128 go
// out as Q lines, and other numbers send nothing.
void SetOutput(const MacroCommand& c) {
  const int32_t a = c.a;
  const bool on = c.type == 35;
  if (a >= 242 && a <= 249) {
    // IGSIG is zeroed only for the SetJobOutput call and restored afterwards.
    const int32_t saved = Par(P::IGSIG);
    ParamTable[P::IGSIG].value = 0;
    SetJobOutput(on ? a - 241 : -(a - 241));
    ParamTable[P::IGSIG].value = saved;
    // Output 248 also drives the collet state: on, macro 14 takes its tool once; off, the tool
    // measurement is cleared and macro 13 drops the tool.
    if (a != 248) return;
    if (on) {
      ColletState = 1;
      UpdateColletButtons();
      if (PendingMacro == 14 && !GrabMacroToolSet) {
        SetActiveTool(ToolCommand > 0 ? GetToolChangeTool() : GetJobTool());
        GrabMacroToolSet = 1;
      }
    } else {
      ColletState = 0;
      ParamTable[P::WLDONE].value = 0;
      ProtocolLine("Tool meas. delete");
      UpdateColletButtons();
      if (PendingMacro == 13) SetActiveTool(0);
    }
  } else if (a < 128) {
    Send(Line(on ? "Q%ld,1\r" : "Q%ld,0\r", a));
    ++MacroCommandsSent;
  }
}

// Blocks in the modal form, then deletes the dialog.
void OpenOffsetDialog() {
  ProtocolLine("OpenOffsetWindow");
  auto* dialog = new TFMakroOffsetXYZ(nullptr);
  dialog->ShowOffsets();
  ShowModalForm(dialog);
  ProtocolLine("CloseOffsetWindow");
  delete dialog;
}

// Single-axis homing in the job stream, by its step counter; true once the command is done.
bool JobStreamHoming(const MacroCommand& c) {
  // A skipped fourth axis counts as done at once.
  if (SkipFourthAxisHoming(c.type)) {
    MacroHomeStep = 0;
    return true;
  }
  switch (MacroHomeStep) {
    // Step 0 only marks the start, so the first call sends nothing.
    case 0: MacroHomeStep = 1; break;
    case 1:
      // While the axes move, state 13 polls until they stop and then returns through state 12 with
      // the step still at 1.
      if (Moving()) {
        MacroState = 13;
        break;
      }
      // State 12 is kept so that later calls land here again, and step 2 waits for this reply.
      SendAndGo("@M1\r", 12);
      MacroHomeStep = 2;
      break;
    case 2:
      if (ReplyReceived) MacroHomeStep = 3;
      break;
    case 3:
      SendAxisHoming(c.type);
      MacroTick = Tick;
      MacroHomeStep = 4;
      break;
    case 4:
      if (HomingDoneReceived) {
        HomedAxis(c.type);
        MacroHomeStep = 5;
      } else if (Tick - MacroTick >= 50) {
        MacroTick = Tick;
        Send("@X\r");
      }
      break;
    case 5:
      // Step 5 sets ReplyReceived itself, so step 6 sends @M0 at once.
      ReplyReceived = 1;
      MacroHomeStep = 6;
      break;
    case 6:
      if (!ReplyReceived) break;
      SendAndGo("@M0\r", 12);
      MacroHomeStep = 7;
      break;
    case 7:
      if (!ReplyReceived) break;
      // With no reference line sent the flag is forced, so step 8 does not wait.
      if (!SendReferencePosition(c.type)) ReplyReceived = 1;
      MacroHomeStep = 8;
      break;
    case 8:
      if (!ReplyReceived) break;
      // The flag is cleared once for two lines, so step 9 ends on the first reply that arrives.
      ReplyReceived = 0;
      Send("@M2\r");
      Send("C08\r");
      MacroHomeStep = 9;
      break;
    case 9:
      if (!ReplyReceived) break;
      MacroHomeStep = 0;
      return true;
    default: MacroHomeStep = 0; return true;
  }
  return false;
}

std::string ProbingMove() {
  // Non-plasma macros send V86,z999999. Plasma macro 37 with homing and MBC moves to ABMZ −
  // ZHKZOSDICK + 500, e.g. 20000 and 1500 give V6,Z19000.
  if (PendingMacro != 37) return "V86,z999999\r";
  if (HomingAvailable && Par(P::MBC)) return Line("V6,Z%ld\r", Par(P::ABMZ) - Par(P::ZHKZOSDICK) + 500);
  return "V6,z999999\r";
}

void SendProbeStep(const std::string& line, int32_t step) {
  // The state stays 12 so that the next call returns to the probe's step counter.
  SendAndGo(line, 12);
  MacroProbeStep = step;
}

// Set while the probe's own no-contact path cancels the job: the job ends, the probe's lift
// still runs.
uint8_t KeepMacroOnCancel = 0;

// JobStopReason 3 is set. CancelMacro returns at once while KeepMacroOnCancel is set, and the flag
// is set only around CancelJob, so the macro keeps running.
void NoContact() {
  JobStopReason = 3;
  ProtocolLine("Makro THC Max.weg kein Kontakt");
  KeepMacroOnCancel = 1;
  CancelJob();
  KeepMacroOnCancel = 0;
}

// The probe has touched: the surface becomes the Z zero point.
void TakeProbedZero() {
  // With USETASTBL the zero is the probed Z plus SURBL, and plasma subtracts ZHKZOSSCHNITT. E.g.
  // −12000, 500 and 300 give −11800, with a resume height of −12300.
  const int32_t pz = MachinePosition[2];
  const bool plasma = PendingMacro == 37;
  int32_t zero = Par(P::USETASTBL) ? pz + Par(P::SURBL) : pz;
  if (plasma) zero -= Par(P::ZHKZOSSCHNITT);
  JobResumeHeight = plasma ? pz - Par(P::ZHKZOSSCHNITT) : pz - Par(P::TLIFT);
  const int32_t old = Par(P::UZ);
  // Macros 3 and 4 store 0 as the previous zero; all others store the old UZ.
  PreviousZeroZ = PendingMacro == 3 || PendingMacro == 4 ? 0 : old;
  // The job zero is updated while UZ still holds the old value, then UZ is set.
  SetJobZeroZ(old, zero, 0);
  SetZeroZ(zero);
  // With multiple work offsets, the new Z is stored into the active offset and the current zero
  // point is copied from UX, UY and UZ.
  if (Par(P::USEMULTIPLE0)) {
    StoreWorkOffset(ActiveWorkOffset);
    CurrentZeroPoint[0] = Par(P::UX);
    CurrentZeroPoint[1] = Par(P::UY);
    CurrentZeroPoint[2] = Par(P::UZ);
    for (int axis = 0; axis < 4; ++axis) ShowManualPosition(axis);
  }
}

// The torch-height probe in the job stream, by its step counter; true once done.
bool JobStreamProbe() {
  // Without a probe input the command is done at once.
  if (!ProbeInputAvailable) {
    MacroProbeStep = 0;
    return true;
  }
  switch (MacroProbeStep) {
    case 0: MacroProbeStep = 1; break;
    case 1:
      if (Moving())
        MacroState = 13;
      else
        SendProbeStep("@I221\r", 2);
      break;
    case 2: {
      // A digit other than 0 after "@I221," first runs the V82 move until event 7 (steps 3..6); 0
      // starts the probing move (step 7) at once.
      const char* at = std::strstr(LastReplyLine(), "@I221,");
      if (!ReplyReceived || !at) break;
      MoveDoneReceived = Event6Received = Event7Received = 0;
      if (at[6] != '0')
        SendProbeStep("V82,z-50000\r", 3);
      else
        SendProbeStep(ProbingMove(), 7);
      break;
    }
    case 3: SendProbeStep("@X\r", 4); break;
    case 4:
      // Event 7 ends the first move with @B; an @X reply showing the axes stopped without it means
      // no contact, and the job is cancelled with no lift.
      if (Event7Received) {
        MoveDoneReceived = 0;
        SendProbeStep("@B\r", 5);
      } else if (ReplyReceived && !Moving()) {
        MacroProbeStep = 0;
        NoContact();
        return true;
      } else if (ReplyReceived) {
        MacroProbeStep = 3;
      }
      break;
    case 5:
      if (ReplyReceived) SendProbeStep("@X\r", 6);
      break;
    case 6:
      if (!ReplyReceived) break;
      if (Moving())
        MacroProbeStep = 5;
      else
        SendProbeStep(ProbingMove(), 7);
      break;
    case 7: SendProbeStep("@X\r", 8); break;
    case 8:
      // Event 6 is the contact of the probing move; without it the job is cancelled, error 60 is
      // shown, and step 12 still lifts.
      if (Event6Received) {
        MoveDoneReceived = 0;
        SendProbeStep("@B\r", 9);
      } else if (ReplyReceived && !Moving()) {
        MacroProbeStep = 12;
        NoContact();
        ShowError(60);
      } else if (ReplyReceived) {
        MacroProbeStep = 7;
      }
      break;
    case 9:
      if (ReplyReceived) SendProbeStep("@X\r", 10);
      break;
    case 10:
      if (!ReplyReceived) break;
      if (Moving()) {
        MacroProbeStep = 9;
      } else {
        // The flag is cleared before @PZ, so step 11 takes a fresh Z position.
        PositionReplyReceived = 0;
        SendProbeStep("@PZ\r", 11);
      }
      break;
    case 11:
      if (!PositionReplyReceived) break;
      TakeProbedZero();
      MacroProbeStep = 12;
      break;
    case 12:
      MoveDoneReceived = 0;
      // Plasma lifts by ZHKZOSSCHNITT with V3, others by TLIFT with V82.
      SendProbeStep(PendingMacro == 37 ? Line("V3,z-%ld\r", Par(P::ZHKZOSSCHNITT)) : Line("V82,z-%ld\r", Par(P::TLIFT)),
                    13);
      break;
    case 13: SendProbeStep("@X\r", 14); break;
    case 14:
      if (ReplyReceived) MacroProbeStep = Moving() ? 13 : 15;
      break;
    // Macros 8 and 37 end with C08, all others with C10.
    case 15: SendProbeStep(PendingMacro == 8 || PendingMacro == 37 ? "C08\r" : "C10\r", 16); break;
    case 16: MacroProbeStep = 0; return true;
    default: MacroProbeStep = 0; return true;
  }
  return false;
}

// One command of the job-stream path; true when it is done and the cursor moves on.
bool RunJobStreamCommand(MacroCommand& c) {
  // Move types get their line here; other types replace it or leave it empty, and an empty line
  // sends nothing.
  std::string line = MacroMoveLine(c, "V");
  switch (c.type) {
    case 20:
      // Type 20 sends its value as G4, G5 and G6 lines here, and the G8 line goes out below.
      for (const char* f : {"G4,%ld\r", "G5,%ld\r", "G6,%ld\r"}) Send(Line(f, c.a));
      line = Line("G8,%ld\r", c.a);
      break;
    case 30: line = Line("W%ld\r", c.a); break;
    case 31:
    case 32:
      Send(Line(c.type == 31 ? "I%ld\r" : "I-%ld\r", c.a));
      line = "W10\r";
      break;
    case 35:
    case 36: SetOutput(c); break;
    case 37:
    case 38:
    case 39:
    case 40: return JobStreamHoming(c);
    case 41:
    case 42:
    case 43:
    // The offsets are only stored; nothing is sent.
    case 44: MacroOffset[c.type - 41] = c.a; break;
    case 45: return JobStreamProbe();
    case 46:
      line = "C04\r";
      ThcOn = 1;
      break;
    case 47:
      line = "C02\r";
      ThcOn = 0;
      break;
    case 48:
      // The converted speed is capped at 255 and kept in c.b.
      c.b = std::min(SpindleSpeedToOutput(c.a), 255);
      line = Line("D%ld\r", c.b);
      break;
    case 49: OpenOffsetDialog(); break;
    default: break;
  }
  if (!line.empty()) {
    Send(line);
    ++MacroCommandsSent;
  }
  // After each move, state 13 waits 50 ticks and polls @X until the axes stop. Other commands stay
  // in state 12, so the next one runs on the next call.
  if (c.type >= 1 && c.type <= 19) {
    Send("W10\r");
    MacroTick = Tick;
    MacroState = 13;
  }
  return true;
}

void RunCommand() {
  // Commands run only when the @M reply gave mode 2; otherwise the list is dropped and the run
  // goes on to the polling and the finish.
  if (MacroModeDigit != 2) MacroCursor = nullptr;
  if (!MacroCursor) {
    MacroTick = Tick;
    MacroState = 13;
    return;
  }
  // The cursor moves on only when the command reports done; homing and probing return false until
  // their last step.
  if (!RunJobStreamCommand(*MacroCursor)) return;
  MacroCursor = MacroCursor->next;
  ProtocolLineFormat("Macro next Type %d", MacroCursor ? MacroCursor->type : 0);
}

// Override requests of the job-run dialog while the job still moves.
void ApplyOverrideRequest() {
  // Requests ±1 change feed and ±2 change spindle override by 5 within 10..200; e.g. 195 + 5 gives
  // 200, and 200 stays there. A value of 100 sends @O0 or @C0 instead of the number.
  const int32_t r = MacroOverrideRequest;
  auto step = [](int32_t& value, int32_t delta) {
    if ((delta < 0 && value > 10) || (delta > 0 && value < 200)) value += delta;
  };
  if (r == 1 || r == -1 || r == 2 || r == -2) {
    const bool feed = r == 1 || r == -1;
    int32_t& value = feed ? FeedOverride : SpindleOverride;
    step(value, r > 0 ? 5 : -5);
    ReplyReceived = 0;
    Send(value == 100 ? (feed ? "@O0\r" : "@C0\r") : Line(feed ? "@O%ld\r" : "@C%ld\r", value));
    if (PlottenPanel) (feed ? PlottenPanel->Label4 : PlottenPanel->Label6)->setText(QStringLiteral("%1%").arg(value));
    SetJobOverrideRequest(0);
  } else if (r != 0) {
    if (r == 10) {
      ReplyReceived = 0;
      Send(Line("@GZ%ld\r", 0));
    } else if ((r == 3 || r == -3) && ThcZStep != 0) {
      ReplyReceived = 0;
      Send(Line(r == 3 ? "@GZ%ld\r" : "@GZ-%ld\r", ThcZStep));
    }
    SetJobOverrideRequest(0);
  }
  // State 18 then waits for the reply before polling resumes at state 10.
  MacroWatchdog(0);
  MacroTick = Tick;
  MacroState = 18;
}

void JobStreamStep() {
  // The state below the macro decides the polling: under a tool change it waits for the axes to
  // stop, otherwise it also reads job progress and override requests.
  const int32_t below = ZustandOp(REQLAST, 0);
  switch (MacroState) {
    case 8:
      SendAndGo("@M\r", 9);
      MacroWatchdog(0);
      break;
    case 9:
      if (!ReplyReceived) break;
      // The character at index 3 of the @M reply minus '0'; a reply of three characters or fewer
      // gives 0.
      MacroModeDigit = std::strlen(LastReplyLine()) > 3 ? LastReplyLine()[3] - '0' : 0;
      MacroState = 10;
      break;
    case 10:
      if (Tick <= MacroTick + 50) break;
      SendAndGo("@X\r", 11);
      MacroWatchdog(0);
      break;
    case 11:
      if (!ReplyReceived) {
        // Without a reply the watchdog is given the TOP limit; each send passes 0.
        MacroWatchdog(Par(P::TOP));
        break;
      }
      MacroTick = Tick;
      if (Moving()) {
        MacroState = below == ZsToolChange ? 10 : 14;
        break;
      }
      ShowMacroStatus(false);
      MacroCursor = Head();
      MacroState = 12;
      // Macro 11 under a job run disables the job stop buttons, and macro 12 enables them again at
      // its end.
      if (PendingMacro == 11 && below == ZsJobRun) EnableJobStopButtons(0);
      NewMacroBox();
      break;
    case 12: RunCommand(); break;
    case 13:
      if (Tick <= MacroTick + 50) break;
      SendAndGo("@X\r", 20);
      MacroWatchdog(0);
      break;
    case 20:
      if (!ReplyReceived) {
        MacroWatchdog(Par(P::TOP));
        break;
      }
      if (Moving()) {
        MacroTick = Tick;
        MacroState = 13;
      } else if (MacroCursor) {
        MacroState = 12;
      } else {
        MacroState = 100;
        if (PendingMacro == 12 && below == ZsJobRun) EnableJobStopButtons(1);
      }
      break;
    case 14:
      if (Tick <= MacroTick + 50) break;
      SendAndGo("@N\r", 15);
      MacroWatchdog(0);
      MacroTick = Tick;
      break;
    case 15: {
      if (!ReplyReceived) break;
      const int32_t total = GetJobRecordTotal();
      if (total > 0) {
        const int32_t done = CurrentNcLine;
        if (done > 3 && PlottenPanel) {
          PlottenPanel->Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
          PlottenPanel->Label1->setText(QString::fromStdString(GetText(6, 27)));
        }
        ShowJobProgress(done, total);
      }
      MacroTick = Tick;
      MacroState = 16;
      break;
    }
    case 16:
      MacroOverrideRequest = GetJobOverrideRequest();
      // Under a job run, or with a request waiting, the override step runs; otherwise polling
      // resumes.
      MacroState = below == ZsJobRun || MacroOverrideRequest != 0 ? 17 : 10;
      break;
    case 17: ApplyOverrideRequest(); break;
    case 18:
      if (ReplyReceived) MacroState = 10;
      break;
    default: break;
  }
}

// ---- The direct path (macros of session start and end and around homing).

// Sends the line on the reply and goes on; a step that sends nothing passes the reply on.
void OnReply(const std::string& line, int32_t next) {
  if (!ReplyReceived) return;
  if (line.empty()) {
    MacroState = next;
    return;
  }
  SendAndGo(line, next);
}

// Returns empty when the value equals the last one sent, so OnReply moves on without sending;
// sentValue is updated as the line is built.
std::string ChangedManualSpeed(int param, const char* format) {
  ParamEntry& e = ParamTable[param];
  if (e.value == e.sentValue) return {};
  e.sentValue = e.value;
  return Line(format, e.value);
}

void CloseAxisHomingBox() {
  if (!Meldung) return;
  Meldung->done(QDialog::Accepted);
  delete Meldung;
  Meldung = nullptr;
}

// Each command passes through the kinds in turn: moves 41..43, wait 44..45, speeds 46..52, input
// wait 54..55, output 56..57, homing 58..67, probe 80..93 and spindle 68..69. A kind that does not
// match hands over to the next, and every finished command ends at 70.
void DirectCommand(MacroCommand& c) {
  const int32_t t = c.type;
  switch (MacroState) {
    case 41: {
      // Absolute moves run only when the machine is homed and re-homing is possible; otherwise
      // they, like non-move types, skip to 44.
      const bool absolute = (t >= 8 && t <= 11) || t == 14 || t == 19;
      const std::string line = MacroMoveLine(c, "$E");
      if (!line.empty() && (!absolute || (MachineHomed && RehomingPossible))) {
        MoveDoneReceived = 0;
        SendAndGo(line, 42);
      } else {
        MacroState = 44;
      }
      break;
    }
    case 42:
      if (ReplyReceived) MacroState = 43;
      break;
    case 43:
      if (MoveDoneReceived) MacroState = 70;
      break;
    case 44:
      if (t == 30) {
        MacroTick = Tick;
        MacroState = 45;
      } else {
        MacroState = 46;
      }
      break;
    case 45:
      // Type 30 waits c.a ticks, e.g. 100 means more than 100 ticks after the start.
      if (Tick > MacroTick + c.a) MacroState = 70;
      break;
    case 46:
      if (t == 20) {
        SendAndGo("@M0\r", 47);
        MacroWatchdog(0);
        MacroTick = Tick;
      } else {
        MacroState = t == 31 || t == 32 ? 54 : 56;
      }
      break;
    case 47: OnReply(Line("#G4,%ld\r", c.a), 48); break;
    case 48: OnReply(Line("#G5,%ld\r", c.a), 49); break;
    case 49: OnReply(Line("#G6,%ld\r", c.a), 50); break;
    case 50: OnReply(Line("#G8,%ld\r", c.a), 51); break;
    case 51: OnReply("@M1\r", 52); break;
    case 52:
      if (ReplyReceived) MacroState = 70;
      break;
    case 54: SendAndGo(Line("@I%ld\r", c.a), 55); break;
    case 55: {
      if (!ReplyReceived) break;
      // A reply without a comma (an error reply) carries no input state: poll again.
      const char* comma = std::strchr(LastReplyLine(), ',');
      const char state = comma ? comma[1] : '\0';
      // Type 31 ends on a 1 after the comma and type 32 on a 0; any other reply polls again.
      MacroState = (t == 31 && state == '1') || (t == 32 && state == '0') ? 70 : 54;
      break;
    }
    case 56:
      if (t == 35 || t == 36) {
        // Output 248 is inverted when SZDZ is set, so type 35 then sends ,0.
        const bool inverted = c.a == 248 && Par(P::SZDZ);
        const bool on = (t == 35) != inverted;
        SendAndGo(Line(on ? "@Q%ld,1\r" : "@Q%ld,0\r", c.a), 57);
      } else {
        MacroState = 58;
      }
      break;
    case 57:
      if (ReplyReceived) MacroState = 70;
      break;
    case 58:
      if (t >= 37 && t <= 40) {
        if (SkipFourthAxisHoming(t)) {
          MacroState = 70;
          break;
        }
        // The cancel mark is cleared and any earlier axis box is replaced by a new one shown
        // without blocking.
        MacroCancelledWhileHoming = 0;
        delete Meldung;
        Meldung = new TFahrMeldung(nullptr);
        Meldung->Label1->setText(QString::fromStdString(GetText(6, 0)));
        Meldung->BitBtn1->setText(QString::fromStdString(GetText(3, 1)));
        Meldung->show();
        MacroState = 59;
        // The state is set first, since SendAxisHoming sends with the current state.
        SendAxisHoming(t);
      } else {
        MacroState = 80;
      }
      break;
    case 59:
      if (ReplyReceived) MacroState = 60;
      break;
    case 60:
      if (!HomingDoneReceived) break;
      HomedAxis(t);
      // The flag is forced so that state 61 sends @M0 at once.
      ReplyReceived = 1;
      MacroState = 61;
      break;
    case 61: OnReply("@M0\r", 62); break;
    case 62:
      if (!ReplyReceived) break;
      MacroState = 63;
      // The state is set before the call, which keeps the current state while sending.
      if (!SendReferencePosition(t)) ReplyReceived = 1;
      break;
    case 63: OnReply("@X\r", 64); break;
    case 64:
      if (!ReplyReceived) break;
      if (Moving()) {
        MacroTick = Tick;
        MacroState = 65;
      } else {
        MacroState = 66;
      }
      break;
    case 65:
      // Polls @X again every 50 ticks while the axes move.
      if (Tick - MacroTick >= 50) MacroState = 63;
      break;
    case 66: OnReply("@M1\r", 67); break;
    case 67:
      if (!ReplyReceived) break;
      CloseAxisHomingBox();
      // A cancelled homing skips the rest of the macro but still reads the positions.
      MacroState = MacroCancelledWhileHoming ? 100 : 70;
      if (MacroCancelledWhileHoming) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      break;
    // The probe runs only for type 45 with the probe option on; otherwise the spindle step
    // follows.
    case 80: MacroState = t == 45 && ProbeOptionOn ? 81 : 68; break;
    case 81: SendAndGo("@I221\r", 82); break;
    case 82: {
      const char* at = std::strstr(LastReplyLine(), "@I221,");
      if (!ReplyReceived || !at) break;
      Event6Received = Event7Received = 0;
      // Digit 0 starts the probing move; otherwise the V82 move runs until event 7, then @B, then
      // the probing move.
      if (at[6] == '0')
        SendAndGo("$E86,z999999\r", 87);
      else
        SendAndGo("$E82,z-999999\r", 83);
      break;
    }
    case 83:
      if (ReplyReceived) MacroState = 84;
      break;
    case 84:
      if (!Event7Received) break;
      MoveDoneReceived = 0;
      SendAndGo("@B\r", 85);
      break;
    case 85:
      if (ReplyReceived) MacroState = 86;
      break;
    case 86:
      if (!MoveDoneReceived) break;
      Event6Received = 0;
      SendAndGo(ControllerInputMoves ? "$I86,z999999\r" : "$E86,z999999\r", 87);
      break;
    case 87:
      if (ReplyReceived) MacroState = 88;
      break;
    case 88:
      if (!Event6Received) break;
      MoveDoneReceived = 0;
      SendAndGo("@B\r", 89);
      break;
    case 89:
      if (ReplyReceived) MacroState = 90;
      break;
    case 90:
      if (!MoveDoneReceived) break;
      PositionReplyReceived = 0;
      SendAndGo("@PZ\r", 91);
      break;
    case 91: {
      if (!PositionReplyReceived) break;
      // On the direct path SURBL is always added to the probed Z, unlike the job stream, which
      // needs USETASTBL.
      SetZeroZ(MachinePosition[2] + Par(P::SURBL));
      const int32_t nextType = c.next ? c.next->type : 0;
      MacroState = 92;
      // When the next command is type 3 or 10 the lift is left out, and both flags are forced so
      // that 92 and 93 pass at once.
      if (nextType != 3 && nextType != 10) {
        MoveDoneReceived = 0;
        SendAndGo(Line("$E82,z-%ld\r", Par(P::TLIFT)), 92);
      } else {
        ReplyReceived = MoveDoneReceived = 1;
      }
      break;
    }
    case 92:
      if (ReplyReceived) MacroState = 93;
      break;
    case 93:
      if (MoveDoneReceived) MacroState = 68;
      break;
    case 68:
      if (t == 48) {
        // Unlike the job stream, the converted speed is not capped.
        c.b = SpindleSpeedToOutput(c.a);
        SendAndGo(Line("$D%ld\r", c.b), 69);
      } else {
        MacroState = 70;
      }
      break;
    case 69:
      if (ReplyReceived) MacroState = 70;
      break;
    default: break;
  }
}

void DirectStep() {
  switch (MacroState) {
    case 30:
      NewMacroBox();
      // Waits over 50 ticks from the start before polling whether the axes stand still.
      if (Tick <= MacroTick + 50) break;
      SendAndGo("@X\r", 31);
      MacroWatchdog(0);
      ShowMacroStatus(false);
      break;
    case 31:
      if (!ReplyReceived) {
        MacroWatchdog(Par(P::TOP));
        break;
      }
      if (Moving()) {
        MacroState = 30;
        break;
      }
      MacroCursor = Head();
      SendAndGo("@M0\r", 32);
      MacroWatchdog(0);
      MacroTick = Tick;
      break;
    // Before the commands, GEX, GEY, GEZ and X4GE are sent divided by 5, e.g. 12000 gives
    // #G4,2400; G82 and G86 follow only when changed.
    case 32: OnReply(Line("#G4,%ld\r", Par(P::GEX) / 5), 33); break;
    case 33: OnReply(Line("#G5,%ld\r", Par(P::GEY) / 5), 34); break;
    case 34: OnReply(Line("#G6,%ld\r", Par(P::GEZ) / 5), 35); break;
    case 35: OnReply(Line("#G8,%ld\r", Par(P::X4GE) / 5), 36); break;
    case 36: OnReply(ChangedManualSpeed(P::GM1Z, "#G82,%ld\r"), 37); break;
    case 37: OnReply(ChangedManualSpeed(P::GM2Z, "#G86,%ld\r"), 38); break;
    case 38: OnReply("@M1\r", 39); break;
    case 39:
      if (ReplyReceived) MacroState = 40;
      break;
    case 40:
      if (MacroCursor) {
        MacroState = 41;
      } else {
        MacroTick = Tick;
        MacroState = 71;
      }
      break;
    case 70:
      // State 70 moves the cursor on, and state 40 picks the next command or the end.
      if (MacroCursor) MacroCursor = MacroCursor->next;
      MacroState = 40;
      break;
    case 71:
      // The box is only accepted here; the finish frees it once it is hidden.
      if (MakroMeldung) MakroMeldung->done(QDialog::Accepted);
      MacroState = 100;
      break;
    default:
      if (MacroCursor) DirectCommand(*MacroCursor);
      break;
  }
}

// ---- Finish and cancel.

void FinishStep() {
  switch (MacroState) {
    // The finish polls until the axes stop, then reads X, Y, Z and U in turn.
    case 100: SendAndGo("@X\r", 101); break;
    case 101:
      if (!ReplyReceived) break;
      if (Moving()) {
        MacroState = 100;
        break;
      }
      PositionReplyReceived = 0;
      SendAndGo("@PX\r", 102);
      break;
    case 102:
    case 103:
    case 104: {
      // Index MacroState − 102: 102 asks for Y, 103 for Z and 104 for U, each after the previous
      // position reply.
      static const char* const kNext[] = {"@PY\r", "@PZ\r", "@PU\r"};
      if (!PositionReplyReceived) break;
      PositionReplyReceived = 0;
      SendAndGo(kNext[MacroState - 102], MacroState + 1);
      break;
    }
    case 105:
      if (!PositionReplyReceived) break;
      MacroState = 106;
      // The grab macro 14 sets its tool here if output 248 has not done so already.
      if (PendingMacro == 14 && !GrabMacroToolSet) {
        SetActiveTool(ToolCommand > 0 ? GetToolChangeTool() : GetJobTool());
        GrabMacroToolSet = 1;
      }
      break;
    case 106:
      // The box is accepted in one step and freed only in the next, and only once it is no longer
      // visible.
      if (MakroMeldung && MakroMeldung->isVisible()) {
        MakroMeldung->done(QDialog::Accepted);
        MakroMeldung->repaint();
      }
      MacroState = 107;
      break;
    case 107:
      if (MakroMeldung && !MakroMeldung->isVisible()) {
        delete MakroMeldung;
        MakroMeldung = nullptr;
      }
      ProtocolLine("Macro finished");
      // PendingMacro is cleared before the state pops.
      PendingMacro = 0;
      LeaveState();
      break;
    case 120:
      // After the brake, one @X poll at least 50 ticks later must show the axes stopped before @@
      // and @M2 go out in one string; the run then finishes normally.
      cancelPolled = false;
      SendAndGo("@B\r", 121);
      MacroTick = Tick;
      break;
    case 121:
      if (!ReplyReceived || Tick - MacroTick < 50) break;
      MacroTick = Tick;
      if (cancelPolled && !Moving()) {
        SendAndGo("@@\r@M2\r", 122);
      } else {
        cancelPolled = true;
        SendAndGo("@X\r", 121);
      }
      break;
    case 122:
      if (ReplyReceived) MacroState = 100;
      break;
    default: break;
  }
}

// Error numbers 32..40, 62 and 14 count as limit or emergency stop.
bool IsLimitError(int32_t n) { return (n >= 32 && n <= 40) || n == 62 || n == 14; }

// A limit switch or emergency stop ends the macro at once; the error number stays for the
// operation below, which shows it.
void CheckLimits() {
  // Acts only while the macro is the current program state.
  if (CurrentZustand != ZsMacro || !IsLimitError(ControllerErrorNo)) return;
  MarkMachineNotHomed();
  ProtocolLine("Limit or EStop");
  Send("@S\r");
  if (MakroMeldung) CloseMacroBoxAndWait();
  LeaveState();
}

void Request(int32_t r) { SetJobOverrideRequest(r); }

void TorchHeightCycle() {
  // Runs every ZHKZYKLUS ticks while THC is active. In mode 3, deviation plus ZHKZAEOFF outside
  // the dead band ZHKZAETOT gives the direction: e.g. 7 with a band of 5 gives 2, and 3 gives 0.
  if (!ThcActive || Tick <= ThcLastTick + Par(P::ZHKZYKLUS)) return;
  ThcZStep = 0;
  if (Par(P::ZHKENA) == 3) {
    int32_t v = ThcDeviation + Par(P::ZHKZAEOFF);
    const int32_t d = Par(P::ZHKZAETOT);
    if (d != 0) {
      if (v > 0)
        v = v < d ? 0 : v - d;
      else
        v = v > -d ? 0 : v + d;
    }
    ThcDirection = v > 0 ? 2 : v < 0 ? -2 : 0;
    if (PositionDisplayShown) UpdatePositionDisplay(5, v);
  }
  // Requests go out only while a direction is set, or once when it falls back to 0, which sends
  // 10.
  if (ThcDirection != 0 || ThcLastDirection != 0) {
    ThcLastDirection = ThcDirection;
    if (ThcDirection == 0) {
      Request(10);
    } else {
      // The correction is at least 10.
      ThcZStep = std::max(Par(P::OLZKORR), 10);
      if (ThcDirection == 1) Request(3);
      if (ThcDirection == -1) Request(-3);
      // The hold lets a ±1 request through but clears the direction, so no ±2 request follows in
      // this cycle.
      if (ThcHoldRequest) ThcHoldRequest = ThcDirection = 0;
      if (ThcDirection == 2) Request(3);
      if (ThcDirection == -2) Request(-3);
    }
  }
  ThcLastTick = Tick;
}

}  // namespace

// The profile digit follows the larger given value, e.g. type 4 with 300 and 200 gives prefix plus
// "4,x300,y200". Types 11 and 14 take the route by position, and types outside the list give an
// empty line.
std::string MacroMoveLine(const MacroCommand& c, const char* prefix) {
  const std::string p = prefix;
  const long a = c.a, b = c.b, cc = c.c;
  switch (c.type) {
    case 1: return p + Line("4,x%ld\r", a);
    case 2: return p + Line("5,y%ld\r", a);
    case 3: return p + Line("6,z%ld\r", a);
    case 4: return p + Line(a > b ? "4,x%ld,y%ld\r" : "5,x%ld,y%ld\r", a, b);
    case 5: return p + Line(a > b ? "4,x%ld,z%ld\r" : "6,x%ld,z%ld\r", a, b);
    case 6: return p + Line(a > b ? "5,y%ld,z%ld\r" : "6,y%ld,z%ld\r", a, b);
    case 7: {
      const char* profile = a > b ? (a > cc ? "4" : "6") : (b > cc ? "5" : "6");
      return p + profile + Line(",x%ld,y%ld,z%ld\r", a, b, cc);
    }
    case 8: return p + Line("4,X%ld\r", a);
    case 9: return p + Line("5,Y%ld\r", a);
    case 10: return p + Line("6,Z%ld\r", a);
    case 11: return AbsoluteLine(prefix, c, 2);
    case 14: return AbsoluteLine(prefix, c, 3);
    case 18: return p + Line("8,u%ld\r", a);
    case 19: return p + Line("8,U%ld\r", a);
    default: return {};
  }
}

void MacroStep() {
  // When inactive, the macro is dropped and its state popped on the first call.
  if (!MacrosEnabled || ControllerOffline || Par(P::MAKIA) == 1) {
    ProtocolLine("Macro inactive");
    PendingMacro = 0;
    MacroCommandsSent = 0;
    LeaveState();
    return;
  }
  // States outside the ranges run no step, but the limit check and the THC cycle still run.
  if (MacroState == 0)
    Start();
  else if (MacroState >= 8 && MacroState <= 20)
    JobStreamStep();
  else if (MacroState >= 30 && MacroState <= 93)
    DirectStep();
  else if (MacroState >= 100 && MacroState <= 122)
    FinishStep();
  CheckLimits();
  TorchHeightCycle();
}

void CancelMacro() {
  // Does nothing during the probe's own cancel, when macros are off or inactive, or when the macro
  // is not the current state; finish states are not interrupted.
  if (KeepMacroOnCancel || !MacrosEnabled || Par(P::MAKIA) != 0 || CurrentZustand != ZsMacro) return;
  const int32_t s = MacroState;
  // Homing or probing inside the job stream first brakes through state 120; other job-stream
  // states leave at once without reading the positions.
  if (s == 12 && MacroHomeStep >= 1 && MacroHomeStep <= 8) {
    ProtocolLine("Macro canceled");
    MacroHomeStep = 0;
    MacroState = 120;
  } else if (s == 12 && MacroProbeStep >= 1 && MacroProbeStep <= 16) {
    ProtocolLine("Macro canceled");
    MacroProbeStep = 0;
    MacroState = 120;
  } else if (s >= 8 && s <= 20) {
    ProtocolLine("Macro canceled");
    if (MakroMeldung) CloseMacroBoxAndWait();
    LeaveState();
  } else if (s >= 30 && s <= 93) {
    ProtocolLine("Macro canceled");
    Send("@B\r");
    // A cancel during direct-path homing resumes at 63 with the flag forced, so the positions are
    // still read, and state 67 then skips the rest.
    if (s >= 58 && s <= 62) {
      MacroState = 63;
      MacroCancelledWhileHoming = 1;
      ReplyReceived = 1;
      return;
    }
    MacroState = 100;
    ShowMacroStatus(true);
  }
}

void MacroWatchdog(int32_t limit) {
  // Error 100 is shown when the state has been held past the given limit.
  if (watch.Expired(MacroState, limit)) ShowError(100);
}

void ShowMacroStatus(bool clear) {
  if (!Quorvex || !Quorvex->StatusBarPanels[6]) return;
  QLabel* panel = Quorvex->StatusBarPanels[6];
  if (clear) {
    panel->clear();
    return;
  }
  std::string text = GetText(4, 116);
  if (const int id = StatusTextIdOf(PendingMacro)) text += " - " + GetText(4, id);
  if (MacroCursor) {
    const int32_t t = MacroCursor->type;
    // Waits, input waits and the probe add their own text to the status.
    const int extra = t == 30 ? 140 : t == 31 ? 141 : t == 32 ? 142 : t == 45 ? 308 : 0;
    if (extra) text += " - " + GetText(4, extra);
  }
  panel->setText(QString::fromStdString(text));
}
