// The tool change inside a run: the wait for standstill (760..763), the manual change with
// its message box (400..412) and the automatic changer (648..672).
#include <QLabel>
#include <QWidget>

#include "app/LanguageTexts.h"
#include "app/MotionMessageBox.h"
#include "app/BoxImage.h"
#include "components/Image.h"
#include "job/JobLoadFlags.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/ErrorDisplay.h"
#include "app/ToolLengthRoutines.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"
#include "operations/Macro.h"
#include "run/JobOutputs.h"
#include "run/JobProgress.h"
#include "run/JobRun.h"
#include "run/JobRunFrame.h"
#include "run/RunControl.h"
#include "run/RunLines.h"
#include "run/RunTimeouts.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTextStores.h"
#include "settings/RegistryValues.h"
#include "ui/main/Quorvex.h"
#include "ui/params/ToolCount.h"

// Answer from the tool change box: 0 means no answer yet, 1 means OK, and any other value means
// the box was closed without OK (see Confirmed).
uint8_t ToolChangeBoxAnswer = 0;

namespace {
// A timed "@X" of the waits: after ms, with an override request leaving for 700.
void TimedQuery(const char* line, int32_t ms, int32_t overrideCode, int32_t next) {
  if (OverrideTo(overrideCode)) return;
  if (!StateTickAfter(ms)) return;
  RunQuery(line);
  // Limit 0 restarts the watchdog clock here, so the reply wait that follows is timed from the
  // query and not from when this state began.
  JobStepTimeout(0);
  plzustand = next;
}

// The reply of a wait: false while none came (the time-out runs).
bool Replied() {
  if (ReplyReceived) return true;
  // The limit only counts while plzustand stays the same; the first call in a new state just
  // starts the clock.
  JobStepTimeout(Pv(P::TOP));
  return false;
}

// Used after an "@N" query: once the reply is in, it shows the line progress and returns to the
// "@X" poll state given in next.
void Progress(int32_t next) {
  if (!Replied()) return;
  ShowJobProgress(CurrentNcLine, JobCommandTotal);
  StateTick = Tick;
  plzustand = next;
}

// Chooses the state to resume the job loop by format: the DIN/ISO state, the MultiCam state, or
// otherwise the plot state.
int32_t ReturnToLoop(int32_t dinState, int32_t camState, int32_t plotState) {
  return NcFormat() ? dinState : MultiCamFormat() ? camState : plotState;
}

// Besides setting the target, it fires macro 12 only when WW is nonzero and no macro is pending.
// It sends "C08" when ZAXDIS is set or OVRALL is 1.
void ChangeEnd(int32_t target) {
  plzustand = target;
  if (Pv(P::WW) != 0 && PendingMacro == 0) FireMacro(12);
  if (Pv(P::ZAXDIS) || Pv(P::OVRALL) == 1) RunSend("C08\r");
}

// Returns true for a DIN/ISO job with NOAO set; then no outputs are touched and no spindle command
// is sent. Otherwise output 7 goes off, output 1 goes on and "D<SpindleValue>" is sent.
bool ChangeSpindle() {
  const bool noao = NcFormat() && Pv(P::NOAO);
  if (!noao) {
    SetJobOutput(7, 0, 0);
    SetJobOutput(1, 1, 1);
    // The current SpindleValue is kept when the tool's WD1 is 0, or when DI is not 1 and
    // DataFormat is 3..7. For example, DataFormat 5 with DI 0 keeps it; otherwise the tool's own
    // spindle output is taken.
    const bool keep = ToolPv(P::WD1, JobTool) == 0 || (Pv(P::DI) != 1 && DataFormat >= 3 && DataFormat <= 7);
    if (!keep) SpindleValue = ToolSpindleOutput(JobTool);
    RunSend("D%d\r", SpindleValue);
  }
  return noao;
}

void OpenChangeBox() {
  ProtocolLine("Change tool");
  if (!FahrMeldung) FahrMeldung = new TFahrMeldung(Quorvex);
  TFahrMeldung* box = FahrMeldung;
  // The name table is indexed from 0 by tool 1..kToolNames; any other tool number shows an empty
  // name.
  const QString name = JobTool >= 1 && JobTool <= kToolNames ? QString::fromStdString(ToolNameTable[JobTool - 1]) : QString();
  box->Label1->setText(QString::fromStdString(GetText(6, 25)) + QStringLiteral(" (%1)").arg(JobTool));
  box->Label2->setText(name);
  box->Label2->setVisible(true);
  // Null widgets are skipped. The stop images are hidden and the OK image and manual button are
  // shown and raised.
  for (QWidget* w : {static_cast<QWidget*>(box->Image1), static_cast<QWidget*>(box->ImageStop),
                     static_cast<QWidget*>(box->ImageStopRot)})
    if (w) w->setVisible(false);
  for (QWidget* w : {static_cast<QWidget*>(box->ImageOK), static_cast<QWidget*>(box->ManuellBtn)})
    if (w) {
      w->setVisible(true);
      w->raise();
    }
  // The box's collet buttons mirror the main window's visibility only while the main collet button
  // is enabled.
  if (Quorvex && Quorvex->Spannzangebtn && Quorvex->Spannzangebtn->isEnabled()) {
    if (box->spannzangebtn) {
      box->spannzangebtn->setVisible(Quorvex->Spannzangebtn->isVisible());
      box->spannzangebtn->setToolTip(QString::fromStdString(GetText(6, 204)));
    }
    if (box->spannzangebtnEnabled && Quorvex->SpannzangebtnEnabled) {
      box->spannzangebtnEnabled->setVisible(Quorvex->SpannzangebtnEnabled->isVisible());
      box->spannzangebtnEnabled->setToolTip(QString::fromStdString(GetText(6, 205)));
    }
  }
  // The answer is cleared and the tools are recorded so that Confirmed can restore them after OK.
  ToolChangeBoxAnswer = 0;
  ToolChangeMessagePending = 1;
  ChangeToTool = JobTool;
  ChangeFromTool = ActiveTool;
}

// Another program may confirm the box through ErrorQuit; it is taken once and reset.
void TakeRemoteConfirmation() {
  int32_t quit = 0;
  // A failed read and a stored 0 both mean no confirmation.
  if (!RegReadValue(RegValueId::ErrorQuit, &quit, nullptr, nullptr, 0) || quit == 0) return;
  // The value is written back to 0 before acting, so one external confirmation counts exactly
  // once.
  RegWriteValue(RegValueId::ErrorQuit, 0, 0, nullptr);
  ProtocolLine("ErrorQuit confirms the tool change");
  ToolChangeBoxAnswer = 1;
  ToolChangeMessagePending = 0;
  // Closes the still-open box with result 1, the same answer as OK.
  if (FahrMeldung && FahrMeldung->isVisible()) FahrMeldung->done(1);
}

void Confirmed() {
  // Without an answer from the box, a remote confirmation is tried; if there is still none, the
  // state stays at 403 and polls again.
  if (ToolChangeBoxAnswer == 0) {
    TakeRemoteConfirmation();
    if (ToolChangeBoxAnswer == 0) return;
  }
  if (ToolChangeBoxAnswer != 1) {
    // Closed without OK: the change is still to be made, so the box comes back.
    ToolChangeBoxAnswer = 0;
    ToolChangeMessagePending = 1;
    return;
  }
  // The box is deleted so that the next change builds a fresh one in OpenChangeBox.
  delete FahrMeldung;
  FahrMeldung = nullptr;
  JobTool = ChangeToTool;
  ProtocolLineFormat("New tool %d", JobTool);
  // ActiveTool goes back to the tool recorded when the box opened; EndManualChange sets it to
  // JobTool only when JobCommandCount is nonzero.
  ActiveTool = ChangeFromTool;
  SetZeroZFromToolLength(1, JobTool);
  // With the guard open, the job is cancelled instead of being continued.
  if (GuardOpen) {
    CancelJob();
    return;
  }
  // State 404 waits for the reply to this query before the return moves.
  RunQuery("@M2\r");
  plzustand = 404;
}

// After the reply, a length measurement (MeasureRequest) or a grab check (tool + 700) is requested
// when tool measuring is on and its parameters ask for it; the state goes to 408 either way.
void AfterConfirm() {
  if (!Replied()) return;
  plzustand = 408;
  if (Pv(P::LAUTOMESS) && ToolMeasuringOn) {
    ShowRunTool(JobTool);
    CurrentPen = JobTool;
    PushToolChange(MeasureRequest(JobTool));
  } else if (ToolMeasuringOn && Pv(P::LCHKNGRAB) && Pv(P::WLSICHERN)) {
    ShowRunTool(JobTool);
    CurrentPen = JobTool;
    PushToolChange(JobTool + 700);
  }
}

void BackFromManualChange() {
  // The state is set first, so that even an unhomed machine goes on to the 410 standstill wait
  // without any move being sent.
  plzustand = 410;
  StateTick = Tick;
  if (!MachineHomed) return;
  // Under NOAO, output 1 is switched off only if bit 0 of the outputs saved in state 400 was set.
  if (ChangeSpindle() && (ChangeOutputs & 1)) SetJobOutput(1, 0, 1);
  WaitForSpindle();
  ShowRunTool(JobTool);
  CurrentPen = JobTool;
  // With WW 1 the machine stays at the change place and only LastZ is reset.
  if (Pv(P::WW) == 1) {
    LastZ = 0;
    return;
  }
  // The return starts at the tool sensor when automatic measuring is on, otherwise at the park
  // position PX/PY/PZ; Z is 0 at the sensor.
  const bool sensor = Pv(P::LAUTOMESS) && ToolMeasuringOn;
  const int32_t tx = sensor ? Pv(P::WLENX) : Pv(P::PX), ty = sensor ? Pv(P::WLENY) : Pv(P::PY);
  const int32_t tz = sensor ? 0 : Pv(P::PZ);
  RunSend("V3,Z0\r");
  // With NOMB there is no move back: the last position becomes the sensor or park position.
  // Otherwise LastX/LastY hold that place while the rapid back to the saved position is sent, and
  // then take the current step's target.
  if (Pv(P::NOMB)) {
    LastX = tx, LastY = ty;
  } else {
    const int32_t bx = LastX, by = LastY;
    LastX = tx, LastY = ty;
    SendRapidXY(bx, by);
    LastX = JobStep.StepX, LastY = JobStep.StepY;
  }
  LastZ = tz;
  // The length correction is taken off the step's Z. For example, StepZ 1000 corrected to 1200
  // gives 1000 - 200 = 800.
  JobStep.StepZ -= ToolLengthCorrectedZ(JobStep.StepZ) - JobStep.StepZ;
}

void EndManualChange() {
  // With commands still queued, the run resumes at state 82. Otherwise it resumes at the format's
  // loop state.
  if (JobCommandCount != 0) {
    ActiveTool = JobTool;
    ChangeEnd(82);
  } else {
    // For DIN/ISO jobs, Z follows the length difference between the new and old tool. For example,
    // WLEN1 of 500 against 300 adds 200.
    if (NcFormat() && ToolMeasuringOn && ActiveTool != 0)
      JobStep.StepZ += ToolPv(P::WLEN1, JobTool) - ToolPv(P::WLEN1, ActiveTool);
    ChangeEnd(ReturnToLoop(306, 206, 106));
  }
  ProtocolLine("Change tool end");
}

// Only pockets 1..10 that have an input assigned can be checked; every other tool counts as
// unchecked.
bool PocketChecked(int32_t tool) { return tool >= 1 && tool <= 10 && PocketInputAssigned[tool]; }

void ChangerZUp() {
  // The Z height comes from the tool in the spindle, or from the job tool when none is recorded
  // (ActiveTool < 1).
  const int32_t held = ActiveTool >= 1 ? ActiveTool : JobTool;
  if (Pv(P::ATCZN0)) {
    RunSend("V3,Z%ld\r", static_cast<long>(ToolPv(P::WWZ1, held)));
    RunSend("D0\r");
  } else {
    RunSend("V3,Z0\rD0\r");
  }
  SpindleValue = 0;
  if (!(NcFormat() && Pv(P::NOAO))) SetJobOutput(-1, 1, 1);
  // With no tool in the spindle there is nothing to put back, so the drop-off states are skipped
  // up to 657.
  if (ActiveTool < 1) {
    plzustand = 657;
    return;
  }
  // The machine moves to the held tool's pocket (X/Y, optional U, then Z) and waits for standstill
  // from state 651.
  SendRapidXY(ToolPv(P::WWX1, ActiveTool), ToolPv(P::WWY1, ActiveTool));
  LastX = ToolPv(P::WWX1, ActiveTool), LastY = ToolPv(P::WWY1, ActiveTool);
  if (ChangerUsesFourthAxis) RunSend("V7,U%ld\r", static_cast<long>(ToolPv(P::WWU1, ActiveTool)));
  RunSend("V3,Z%ld\r", static_cast<long>(ToolPv(P::WWZ1, ActiveTool)));
  StateTick = Tick;
  plzustand = 651;
}

void ToNewToolPlace() {
  // Tool 0 means that no new tool is picked up, so the pickup states are skipped up to 666.
  if (JobTool == 0) {
    plzustand = 666;
    return;
  }
  MacroCommandsSent = 0;
  SendRapidXY(ToolPv(P::WWX1, JobTool), ToolPv(P::WWY1, JobTool));
  if (ChangerUsesFourthAxis) RunSend("V7,U%ld\r", static_cast<long>(ToolPv(P::WWU1, JobTool)));
  RunSend("V3,Z%ld\r", static_cast<long>(ToolPv(P::WWZ1, JobTool)));
  StateTick = Tick;
  plzustand = 659;
}

// At a standstill: the pocket of tool is checked through the sequencer's operation 31.
void CheckPocket(int32_t tool, int32_t unchecked, int32_t next) {
  // For an unchecked pocket, the preset value is chosen to pass the test that follows: 0 passes
  // the drop-off test in 655 and 1 passes the pickup test in 663. A checked pocket passes tool +
  // 200 to operation 31.
  plzustand = next;
  if (!PocketChecked(tool)) {
    InputReadValue = unchecked;
    return;
  }
  InputReadValue = tool + 200;
  PushCommandOp(31);
}

void BackFromChanger() {
  if (JobTool != 0) {
    if (!ChangeSpindle()) WaitForSpindle();
    else if (SpindleValue > 0) --SpindleValue;
  }
  // The return uses the new tool's changer place, or the old tool's place when no new tool was
  // picked up.
  const int32_t t = JobTool != 0 ? JobTool : ActiveTool;
  MacroCommandsSent = 0;
  if (!Pv(P::ATCZN0)) RunSend("V3,Z0\r");
  if (Pv(P::NOMB)) {
    // With a grab check, the last position is taken from the machine's actual position rather than
    // from the pocket coordinates.
    const bool grabCheck = ToolMeasuringOn && Pv(P::LCHKNGRAB) && Pv(P::WLSICHERN);
    LastX = grabCheck ? MachinePosition[0] : ToolPv(P::WWX1, t);
    LastY = grabCheck ? MachinePosition[1] : ToolPv(P::WWY1, t);
  } else {
    const int32_t bx = LastX, by = LastY;
    LastX = ToolPv(P::WWX1, t), LastY = ToolPv(P::WWY1, t);
    SendRapidXY(bx, by);
    LastX = bx, LastY = by;
  }
  LastZ = 0;
  if (FourthAxisOn) LastU = ToolPv(P::WWU1, t);
  StateTick = Tick;
  plzustand = 670;
}

// Returns true only once a reply came and the axes stand still; otherwise the next state is the
// moving one, or nothing changes while no reply has arrived.
bool Standstill(int32_t moving, int32_t standing) {
  if (!Replied()) return false;
  plzustand = AxesMoving ? moving : standing;
  StateTick = Tick;
  return !AxesMoving;
}

bool Changer(int32_t s) {
  switch (s) {
    case 648:
      // The change starts by waiting for standstill through states 760..763, which return to 649
      // via JobReturnState.
      PreviousTool = ActiveTool;
      JobReturnState = 649;
      StateTick = Tick;
      plzustand = 760;
      return true;
    case 649:
      plzustand = 650;
      // With a check before release enabled, the check request (ActiveTool + 900) replaces the
      // "C10"/"W10" commands and the recording of ChangeFromTool.
      if (ToolMeasuringOn && Pv(P::LCHKVREL)) {
        SetJobOutput(-2, 1, 1);
        SetJobOutput(-1, 1, 1);
        RunSend("D0\r");
        PushToolChange(ActiveTool + 900);
        return true;
      }
      ChangeFromTool = ActiveTool;
      RunSend("C10\r");
      RunSend("W10\r");
      return true;
    case 650: ChangerZUp(); return true;
    case 651: TimedQuery("@X\r", 150, 7, 652); return true;
    case 652:
      if (Standstill(653, 655)) CheckPocket(ActiveTool, 0, 655);
      return true;
    case 653: TimedQuery("@N\r", 150, 7, 654); return true;
    case 654: Progress(651); return true;
    case 655:
      // An input value of 1 after the drop-off counts as failure: error 101 and error state 42.
      if (InputReadValue == 1) {
        ShowError(101);
        plzustand = 42;
        return true;
      }
      plzustand = 656;
      FireMacro(13);
      return true;
    case 656:
      plzustand = 657;
      if (Pv(P::OEM) == 6 && Pv(P::ATCRC) > 0) {
        // The request number is 500 + tool (tool 0 counts as 1), stepped down by ToolCount until
        // it is at most 530. For example, tool 35 with ToolCount 10 gives 535, then 525.
        int32_t r = (ActiveTool ? ActiveTool : 1) + 500;
        while (r > 530 && ToolCount > 0) r -= ToolCount;
        PushToolChange(r);
      } else if (ToolMeasuringOn && Pv(P::LCHKNREL) && Pv(P::WLSICHERN)) {
        PushToolChange(ChangeFromTool + 800);
      }
      return true;
    case 657: plzustand = 658; return true;
    case 658: ToNewToolPlace(); return true;
    case 659: TimedQuery("@X\r", 150, 12, 660); return true;
    case 660:
      if (Standstill(661, 663)) CheckPocket(JobTool, 1, 663);
      return true;
    case 661: TimedQuery("@N\r", 150, 13, 662); return true;
    case 662: Progress(659); return true;
    case 663:
      // An input value of 0 after the pickup counts as failure: error 102 and error state 42.
      if (InputReadValue == 0) {
        ShowError(102);
        plzustand = 42;
        return true;
      }
      plzustand = 664;
      StateTick = Tick;
      return true;
    case 664: TimedQuery("@X\r", 150, 8, 665); return true;
    case 665:
      // While the axes still move, the state goes back to the pickup standstill poll at 659.
      if (Standstill(659, 666)) FireMacro(14);
      return true;
    case 666: plzustand = 667; return true;
    case 667:
      ProtocolLineFormat("New tool %d", JobTool);
      SetZeroZFromToolLength(1, JobTool);
      plzustand = 668;
      if (JobTool != 0 && Pv(P::LAUTOMESS) && ToolMeasuringOn)
        PushToolChange(MeasureRequest(JobTool));
      else if (ToolMeasuringOn && Pv(P::LCHKNGRAB) && Pv(P::WLSICHERN))
        PushToolChange(JobTool + 700);
      return true;
    case 668: plzustand = 669; return true;
    case 669: BackFromChanger(); return true;
    case 670: TimedQuery("@X\r", 150, 9, 671); return true;
    case 671:
      if (Standstill(670, 672)) PushCommandOp(13);
      return true;
    case 672:
      // After a pickup the run resumes like a manual change. Without a new tool it resumes at the
      // job's loop start state.
      if (JobTool != 0)
        ChangeEnd(JobCommandCount != 0 ? 82 : ReturnToLoop(306, 206, 106));
      else
        ChangeEnd(LoopStartState());
      return true;
    default: return false;
  }
}
}  // namespace

bool RunToolChangeState(int32_t s) {
  // Returns false for any state this file does not handle, so the caller can dispatch it
  // elsewhere.
  if (s >= 648 && s <= 672) return Changer(s);
  switch (s) {
    case 760: TimedQuery("@X\r", 50, 11, 761); return true;
    case 761:
      if (!Replied()) return true;
      if (AxesMoving) {
        StateTick = Tick;
        plzustand = 762;
      } else {
        // The standstill wait hands control back to the state that requested it and clears the
        // request.
        plzustand = JobReturnState;
        JobReturnState = 0;
      }
      return true;
    case 762: TimedQuery("@N\r", 50, 11, 763); return true;
    case 763: Progress(760); return true;
    case 400:
      PreviousTool = ActiveTool;
      RunSend("C10\r");
      RunSend("W10\r");
      SpindleValue = 0;
      RunSend("V3,Z0\rD0\r");
      // The return value of output request 999 is saved; BackFromManualChange tests bit 0 of it.
      ChangeOutputs = SetJobOutput(999, 0, 0);
      SetJobOutput(-1, 1, 1);
      // With WW 2, the machine first moves to the park position before the box opens.
      if (Pv(P::WW) == 2) {
        SendRapidXY(Pv(P::PX), Pv(P::PY));
        RunSend("V3,Z%ld\r", static_cast<long>(Pv(P::PZ)));
      }
      StateTick = Tick;
      plzustand = 401;
      return true;
    case 401: TimedQuery("@X\r", 150, 5, 402); return true;
    case 402:
      if (!Replied()) return true;
      if (AxesMoving) {
        // The machine is still moving, so it polls "@N" and then "@X" again until standstill.
        plzustand = 406;
        StateTick = Tick;
        return true;
      }
      OpenChangeBox();
      plzustand = 403;
      return true;
    case 403: Confirmed(); return true;
    case 404: AfterConfirm(); return true;
    case 405:
      // Runs sequencer operation 30 and then goes back to waiting for the box answer.
      PushCommandOp(30);
      plzustand = 403;
      return true;
    case 406: TimedQuery("@N\r", 150, 5, 407); return true;
    case 407: Progress(401); return true;
    case 408: plzustand = 409; return true;
    case 409: BackFromManualChange(); return true;
    case 410: TimedQuery("@X\r", 150, 6, 411); return true;
    case 411:
      // At standstill, sequencer operation 13 runs before the change ends in 412.
      if (Standstill(410, 412)) PushCommandOp(13);
      return true;
    case 412: EndManualChange(); return true;
    default: return false;
  }
}
