/*
 * Runs the tool machine of program state 13 as a numbered sub-state machine. ToolChangeStep
 * advances it one step per call: it routes the start, dispatch, changer, finish, stop and bracket
 * numbers to their steps and every other number to ToolMeasureStep, then checks for limit and
 * emergency-stop errors. An activation starts at -2, reads the controller's mode and sends the
 * start lines one reply at a time, then reaches 6, where Dispatch maps ToolCommand and the active
 * tool to the next stage. Stages return to 6 or go to 7, which restores the saved mode; at 9 the
 * state pops back to idle. All waits share one watchdog record.
 */
#include "operations/ToolChange.h"

#include <QAction>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/ErrorDisplay.h"
#include "app/ModalForms.h"
#include "app/MotionMessageBox.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceivePump.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"
#include "operations/MachineControls.h"
#include "operations/Macro.h"
#include "operations/ToolChangeSteps.h"
#include "operations/ToolMeasure.h"
#include "run/JobRun.h"
#include "run/RunControl.h"
#include "run/ToolInUse.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "ui/aux/Werkwaehlenform.h"

int32_t ToolChangeSubstate = -2;
int32_t ToolChangeTool = 0;
int32_t ToolCommand = 0;
uint8_t ToolChangeBracketOpen = 0;
int32_t SpeedSetupSent = 0;
int32_t ToolChangeSavedMode = 0;
int32_t ToolStepTick = 0;
uint8_t ToolMessagePending = 0, ToolMessageShowing = 0;
uint8_t ToolCheckError = 0;
uint8_t GrabMacroToolSet = 0;
// Filled by BuildStartCommands and sent one by one by StartStep; the first entry whose first
// character is '\0' ends the list.
char ToolStartCommands[kToolStartLines][kToolStartLineLength] = {};
int32_t ToolStartIndex = 0;

namespace {
// The watchdog's record: the sub-state last seen and the Tick when it was first seen. -9999
// matches no sub-state, so the first call always starts a fresh count.
struct Watch {
  int32_t substate = -9999;
  int32_t since = 0;
} watch;

// The pocket parameters of tool t (1..30); 0 for any other tool.
int32_t Pocket(int firstKey, int32_t t) { return t >= 1 && t <= 30 ? ToolParam(firstKey + t - 1) : 0; }

// Formats one line into row n and advances n. The last row stays free so the end entry written by
// BuildStartCommands always fits; further lines are dropped, and so are characters past
// kToolStartLineLength.
void AddStartLine(int& n, const char* format, long value) {
  if (n >= kToolStartLines - 1) return;
  std::snprintf(ToolStartCommands[n++], kToolStartLineLength, format, value);
}

void AddPlainLine(int& n, const char* line) {
  if (n >= kToolStartLines - 1) return;
  std::snprintf(ToolStartCommands[n++], kToolStartLineLength, "%s", line);
}

// The first line is always "@M\r", whose reply StartStep keeps as the mode to restore. The speed
// lines are added only while SpeedSetupSent is 0, so they go out once until ResetToolChangeSetup
// clears it.
void BuildStartCommands() {
  int n = 0;
  AddPlainLine(n, "@M\r");
  if (SpeedSetupSent == 0) {
    AddPlainLine(n, "@M0\r");
    // Each axis sends the lower of its two parameters and then a truncated fifth of it: 12000 and
    // 15000 give 12000 and 2400.
    const int32_t x = std::min(ToolParam(P::GEX), ToolParam(P::GMX));
    const int32_t y = std::min(ToolParam(P::GEY), ToolParam(P::GMY));
    const int32_t z = std::min(ToolParam(P::GEZ), ToolParam(P::GMZ));
    AddStartLine(n, "#G1,%ld\r", x);
    AddStartLine(n, "#G4,%ld\r", x / 5);
    AddStartLine(n, "#G2,%ld\r", y);
    AddStartLine(n, "#G5,%ld\r", y / 5);
    AddStartLine(n, "#G3,%ld\r", z);
    AddStartLine(n, "#G6,%ld\r", z / 5);
    AddStartLine(n, "#G86,%ld\r", ToolParam(P::GM2Z));
    AddStartLine(n, "#G92,%ld\r", ToolParam(P::GR1Z));
    if (FourthAxisOn) {
      AddStartLine(n, "#G7,%ld\r", ToolParam(P::X4GE));
      AddStartLine(n, "#G8,%ld\r", ToolParam(P::X4GE) / 5);
    }
    SpeedSetupSent = 1;
  }
  for (const char* line : {"@PX\r", "@PY\r", "@PZ\r", "@PU\r"}) AddPlainLine(n, line);
  if (MachineHomed) AddPlainLine(n, "@M2\r");
  ToolStartCommands[n][0] = '\0';
  ToolStartIndex = 0;
}

// -2 asks "@X" and -1 waits for its reply; 0 resets the request's flags and builds the lines. Then
// 1 and 2 alternate, sending one line and waiting for its reply, until the end entry sends the
// machine to 6.
void StartStep() {
  switch (ToolChangeSubstate) {
    case -2:
      ToolAsk("@X\r");
      ToolChangeWatchdog(0);
      ToolChangeSubstate = -1;
      break;
    case -1:
      if (ToolReplyArrived()) ToolChangeSubstate = 0;
      break;
    case 0:
      ToolMessageShowing = 0;
      ToolChangeBracketOpen = 0;
      ToolChangeWatchdog(0);
      ReplyReceived = 0;
      BuildStartCommands();
      ToolChangeSubstate = 1;
      break;
    case 1:
      ToolAsk(ToolStartCommands[ToolStartIndex]);
      ToolChangeWatchdog(0);
      ToolChangeSubstate = 2;
      break;
    case 2: {
      if (!ToolReplyArrived()) break;
      // Only the reply to the first line is parsed. A reply starting "@M" with '3' as its fourth
      // character saves mode 3; a missing, shorter or differently started reply, or a non-digit
      // there, saves 2.
      if (ToolStartIndex == 0) {
        const char* reply = LastReplyLine();
        ToolChangeSavedMode = reply && std::strncmp(reply, "@M", 2) == 0 && std::strlen(reply) >= 4 ? reply[3] - '0' : 2;
        if (ToolChangeSavedMode < 0 || ToolChangeSavedMode > 9) ToolChangeSavedMode = 2;
      }
      ++ToolStartIndex;
      ToolChangeSubstate = ToolStartCommands[ToolStartIndex][0] != '\0' ? 1 : 6;
      break;
    }
    default: break;
  }
}

// Macro 11 runs once before the first path step of a request. With no bracket open the machine
// goes to 150, which opens the bracket and returns to Dispatch; the next Dispatch then reaches
// next.
void Bracket(int32_t next) { ToolChangeSubstate = ToolChangeBracketOpen ? next : 150; }
void Close() { ToolChangeSubstate = ToolChangeBracketOpen ? 151 : 7; }

int32_t JobOrActiveTool() { return GetJobTool() != 0 ? GetJobTool() : GetActiveTool(); }

// Re-entered at 6 after every stage, so a request is a chain of stages chosen from the tool now
// active. Example: request 1 with tool 4 in the spindle goes to 150 and then through 10 to 16,
// which put the tool back. If the active tool then reads 0, Close sends the machine to 151, which
// fires macro 12 and returns to 6, and the next Close gives 7.
void Dispatch() {
  ToolChangeTool = GetActiveTool();
  const int32_t c = ToolCommand;
  const int32_t n = c % 100;
  const int32_t notMeasured = ToolParam(P::NOMESSTOOL);
  if (c == 2) {
    ToolChangeSubstate = 299;
  } else if ((c > 100 && c <= 130) || (c > 300 && c <= 330)) {
    if (ToolChangeTool == 0 && ToolChangerOn) {
      ToolChangeTool = n;
      Bracket(30);
    } else if (n != ToolChangeTool && ToolChangerOn) {
      Bracket(10);
    } else if (c < 300 && ToolMeasuringOn) {
      ToolChangeSubstate = 50;
    } else {
      Close();
    }
  } else if (c == 1) {
    if (ToolChangeTool != 0 && ToolChangerOn)
      Bracket(10);
    else
      Close();
  } else if (c >= 400 && c < 600) {
    // 400+n and 500+n work on the job's tool when there is one, else on the active tool; a tool
    // equal to NOMESSTOOL skips to the finish.
    ToolChangeTool = JobOrActiveTool();
    if (ToolChangeTool == notMeasured)
      ToolChangeSubstate = 7;
    else
      ToolChangeSubstate = c < 500 ? 80 : 180;
  } else if (c >= 700 && c < 800) {
    ToolChangeTool = n;
    ToolChangeSubstate = n == notMeasured ? 7 : 350;
  } else if (c >= 800 && c < 900) {
    ToolChangeSubstate = n == notMeasured ? 7 : 350;
  } else if (c >= 900 && c < 1000) {
    ToolChangeSubstate = ToolChangeTool != 0 && ToolChangeTool != notMeasured ? 350 : 7;
  } else if (c >= 600 && c < 700) {
    ToolDialogLook(true);
    ToolChangeSubstate = 7;
    // The sub-state is already 7, so macro n+16 is pushed above and runs before the finish; 603
    // fires macro 19.
    if (n >= 1 && n <= 10) FireToolMacro(n + 16);
  } else {
    Close();
  }
}

// The pocket sensor of tool t is read through the sequencer (controllers of kind 0 only).
bool StartPocketTest(int32_t t, int32_t testing, int32_t skip) {
  // Only tools 1 to 10 with an assigned pocket input are tested; any other case goes straight to
  // skip. InputReadValue starts as 200+t, 204 for tool 4, and PocketTestResult compares what is
  // there afterwards.
  if (t >= 1 && t <= 10 && PocketInputAssigned[t] && ControllerVariant == 0) {
    InputReadValue = 200 + t;
    CommandOp = 31;
    ZustandOp(PUSH, ZsCommand);
    ToolChangeSubstate = testing;
    return true;
  }
  ToolChangeSubstate = skip;
  return false;
}

// The pocket reads refused: the error, and the request ends with the tool in use unchanged.
void PocketTestResult(int32_t refused, int32_t error, int32_t next) {
  if (InputReadValue == refused) {
    ShowError(error);
    ToolChangeSubstate = 7;
  } else {
    ToolChangeSubstate = next;
  }
}

// With ATCZN0, the first Z move goes to the pocket's Z only when that is below the current Z. The
// XY move uses V1 when the X distance is larger and V2 otherwise, so from 0,0 a pocket at
// 5000,2000 uses V1. Distances are taken in 64 bits so extreme values cannot overflow.
void ApproachPocket(int32_t t) {
  const int32_t wz = Pocket(P::WWZ1, t);
  if (ToolParamOn(P::ATCZN0)) {
    if (wz < MachinePosition[2]) ToolSendFormat("V3,Z%ld\r", wz);
  } else {
    ToolSend("V3,Z0\r");
  }
  ToolSend("W10\r");
  const int32_t wx = Pocket(P::WWX1, t), wy = Pocket(P::WWY1, t);
  const int64_t dx = std::llabs(static_cast<int64_t>(wx) - MachinePosition[0]);
  const int64_t dy = std::llabs(static_cast<int64_t>(wy) - MachinePosition[1]);
  ToolSendFormat(dx > dy ? "V1,X%ld,Y%ld\r" : "V2,X%ld,Y%ld\r", wx, wy);
  if (ChangerUsesFourthAxis) ToolSendFormat("V7,U%ld\r", Pocket(P::WWU1, t));
  ToolSendFormat("V3,Z%ld\r", wz);
  ToolSend("W10\r");
}

void LeavePocket(int32_t t) {
  if (ToolParamOn(P::ATCZN0))
    ToolSendFormat("V3,Z%ld\r", Pocket(P::WWZ1, t));
  else
    ToolSend("V3,Z0\r");
  ToolSend("W10\r");
  ToolStepTick = Tick;
}

// The sub-state is set before the command state with operation 13 is pushed, so the step that runs
// once that state is gone continues at next.
void ReadPositionsThen(int32_t next) {
  ToolChangeSubstate = next;
  CommandOp = 13;
  ZustandOp(PUSH, ZsCommand);
}

void ChangerStep() {
  const int32_t t = ToolChangeTool;
  switch (ToolChangeSubstate) {
    case 10: StartPocketTest(t, 11, 12); break;
    case 11: PocketTestResult(1, 101, 12); break;
    case 12:
      ToolDialogLook(true);
      ApproachPocket(t);
      ToolChangeSubstate = 13;
      // The sub-state is 13 before macro 13 is pushed, so the macro runs first and step 13 follows
      // it; without the macro, 13 follows at once.
      FireToolMacro(13);
      break;
    case 13:
      SetToolInUse(0);
      RegWriteValue(RegValueId::LastTool, 0, 0, nullptr);
      LeavePocket(t);
      ToolChangeSubstate = 14;
      break;
    case 14:
    case 15:
      if (ToolStandstill(14, 15)) ReadPositionsThen(16);
      break;
    case 16:
      // After a put-back, the spindle check at 220 runs only with ATCRCMAN 1, OEM 6 and a positive
      // ATCRC; otherwise Dispatch decides what follows.
      ToolChangeSubstate =
          ToolParam(P::ATCRCMAN) == 1 && ToolParam(P::OEM) == 6 && ToolParam(P::ATCRC) > 0 ? 220 : 6;
      break;
    case 30: StartPocketTest(t, 31, 32); break;
    case 31: PocketTestResult(0, 102, 32); break;
    case 32:
      ToolDialogLook(true);
      ApproachPocket(t);
      ToolChangeSubstate = 33;
      if (ToolMacroDefined(14)) {
        GrabMacroToolSet = 0;
        FireToolMacro(14);
      } else {
        SetActiveTool(t);
      }
      break;
    case 33:
      LeavePocket(t);
      ToolChangeSubstate = 34;
      break;
    case 34:
    case 35:
      if (ToolStandstill(34, 35)) ReadPositionsThen(6);
      break;
    default: break;
  }
}

void FinishStep() {
  switch (ToolChangeSubstate) {
    case 7: {
      const int32_t c = ToolCommand;
      if ((c <= 330 && c != 2) || (c >= 600 && c <= 630)) ToolDialogLook(false);
      char line[16];
      std::snprintf(line, sizeof line, "@M%d\r", ToolChangeSavedMode);
      ToolAsk(line);
      ToolChangeWatchdog(0);
      ToolChangeSubstate = 8;
      break;
    }
    case 8:
      if (ToolReplyArrived()) ReadPositionsThen(9);
      break;
    case 9:
      ToolChangeSubstate = -2;
      ZustandOp(POP, 0);
      ToolCommand = 0;
      FahrMeldung = nullptr;
      break;
    default: break;
  }
}

void StopPathStep() {
  switch (ToolChangeSubstate) {
    case 110:
      ToolChangeWatchdog(0);
      ToolAsk("@B\r");
      ToolChangeSubstate = 111;
      break;
    case 111:
      if (!ToolReplyArrived()) break;
      ToolAsk("@X\r");
      ToolChangeSubstate = 112;
      break;
    case 112:
      if (!ToolReplyArrived()) break;
      if (!AxesMoving) {
        ToolChangeSubstate = 7;
      } else {
        ToolStepTick = Tick;
        ToolChangeSubstate = 113;
      }
      break;
    case 113:
      if (Tick > ToolStepTick + 100) ToolChangeSubstate = 111;
      break;
    default: break;
  }
}

// 150 opens the bracket with macro 11, and 151 closes it with macro 12; both return to 6 so
// Dispatch chooses again once the macro is done.
void BracketStep() {
  if (ToolChangeSubstate == 150) {
    ToolChangeSubstate = 6;
    ToolChangeBracketOpen = 1;
    FireToolMacro(11);
  } else {
    ToolChangeSubstate = 6;
    ToolChangeBracketOpen = 0;
    FireToolMacro(12);
  }
}

bool LimitOrEmergencyStop(int32_t e) { return (e >= 32 && e <= 40) || e == 62 || e == 14 || e == 4; }

// Runs after every step. A limit or emergency-stop error marks the machine not homed, sends "@S",
// closes a shown box and ends the tool state. Only requests up to 330 also show error e+200 (235
// for 35) and close werkwaehlenform.
void LimitCheck() {
  const int32_t e = ControllerErrorNo;
  if (e == 0 || !LimitOrEmergencyStop(e)) return;
  MarkMachineNotHomed();
  ProtocolLine("Limit or EStop");
  ToolSend("@S\r");
  CloseShowingToolMessage();
  if (ToolCommand <= 330) {
    ShowError(e + 200);
    if (werkwaehlenform) werkwaehlenform->done(QDialog::Accepted);
  }
  ToolChangeSubstate = -2;
  ZustandOp(POP, 0);
  if (CurrentZustand != ZsJobRun) ControllerErrorNo = 0;
}

// A stop that ends the job as well: box closed, stop path, job and macro cancelled.
void StopWith(bool cancelJob) {
  CloseShowingToolMessage();
  ToolChangeSubstate = 110;
  if (cancelJob) CancelJob();
  CancelMacro();
}

bool In(int32_t s, int32_t low, int32_t high) { return s >= low && s <= high; }
}  // namespace

// A call from another sub-state, or with limit 0, restarts the count at Tick without checking.
// With since 1000 and limit 500, a call in the same sub-state at Tick 1501 shows error 100 and
// sends the machine to 6.
void ToolChangeWatchdog(int32_t limit) {
  if (ToolChangeSubstate == watch.substate && limit > 0) {
    if (watch.since + limit < Tick) {
      ShowError(100);
      ToolChangeSubstate = 6;
    }
    return;
  }
  watch.substate = ToolChangeSubstate;
  watch.since = Tick;
}

void ToolChangeStep() {
  const int32_t s = ToolChangeSubstate;
  if (s >= -2 && s <= 2)
    StartStep();
  else if (s == 6)
    Dispatch();
  else if (In(s, 7, 9))
    FinishStep();
  else if (In(s, 10, 16) || In(s, 30, 35))
    ChangerStep();
  else if (In(s, 110, 113))
    StopPathStep();
  else if (s == 150 || s == 151)
    BracketStep();
  else
    ToolMeasureStep();
  LimitCheck();
}

// Job measuring (80 to 98), the spindle check (180 to 199) and the laser path (299 to 321) stop
// and cancel the job. In a length check (352 to 376), sub-state 365 or a 700+n request does the
// same; other checks brake with "@B" and continue at 377. Every other sub-state stops without
// cancelling the job.
void StopToolChange() {
  ProtocolLine("Werkzeug-Auswahl Stop-Button");
  const int32_t s = ToolChangeSubstate;
  if (In(s, 80, 98) || In(s, 180, 199) || In(s, 299, 321)) {
    StopWith(true);
  } else if (In(s, 352, 376)) {
    if (s == 365 || (ToolCommand >= 700 && ToolCommand <= 799)) {
      StopWith(true);
    } else {
      // These flags make 377 wait until a move-done event arrives or AxesMoving clears.
      MoveDoneReceived = 0;
      AxesMoving = 1;
      ToolSend("@B\r");
      ToolChangeSubstate = 377;
    }
  } else {
    StopWith(false);
  }
}

void AbortToolChange() {
  CloseShowingToolMessage();
  if (werkwaehlenform) werkwaehlenform->done(QDialog::Accepted);
  ToolChangeSubstate = -2;
  ZustandOp(POP, 0);
}

// FahrMeldung is cleared only if it still points at the shown box, so a box opened while this one
// was modal stays in place; the shown box is freed either way.
void ShowToolChangeMessage() {
  if (!ToolMessagePending) return;
  ToolMessagePending = 0;
  if (!FahrMeldung) return;
  ToolMessageShowing = 1;
  TFahrMeldung* const shown = FahrMeldung;
  ShowModalForm(shown);
  if (FahrMeldung == shown) FahrMeldung = nullptr;
  delete shown;
  ToolMessageShowing = 0;
}

int32_t GetToolChangeTool() { return ToolChangeTool; }

void ResetToolChangeSetup() { SpeedSetupSent = 0; }
