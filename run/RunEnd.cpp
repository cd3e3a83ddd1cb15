// The end of a run: the normal end and the stop paths, the end sequence, repetition and the
// final resets, the end after an error, the recovery after a controller error, the offline
// run and the pause at a stop record.
#include <QLabel>
#include <QPushButton>
#include <cstdio>

#include "app/ErrorDisplay.h"
#include "components/Image.h"
#include "app/LanguageTexts.h"
#include "app/LogFile.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/ToolLengthRoutines.h"
#include "core/host/EventCodeQueue.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"
#include "operations/PosMove.h"
#include "run/JobOutputs.h"
#include "run/JobProgress.h"
#include "run/JobRun.h"
#include "run/JobRunFrame.h"
#include "run/JobRunInputs.h"
#include "run/JobRunView.h"
#include "run/JobStartValues.h"
#include "run/RunControl.h"
#include "run/RunLines.h"
#include "run/RunTimeouts.h"
#include "run/TangentAngle.h"
#include "run/ThcMacroLists.h"
#include "run/dialogs/PlottenPanel.h"
#include "settings/ParamKeys.h"
#include "settings/PrintMode.h"
#include "settings/RegistryValues.h"
#include "ui/aux/FileListWindow.h"
#include "ui/aux/Stopwatch.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"

#include <QAbstractButton>

namespace {
// False when the page dialog does not exist or has no enabled button of that name; with checked
// set, the button must also be ticked.
bool PageBox(const char* name, bool checked) {
  if (!PagesDlg) return false;
  auto* box = PagesDlg->findChild<QAbstractButton*>(QString::fromLatin1(name));
  return box && box->isEnabled() && (!checked || box->isChecked());
}

// The controller has worked: executed commands, a start-input wait or a recovery.
bool WorkedOff() {
  // Any one suffices: a nonzero current line, the start-input wait with its page box ticked, or a
  // running recovery.
  return CurrentNcLine != 0 || (Pv(P::WST) && PageBox("wartenaufstart", true)) || ErrorRecovery == 1;
}

// The state stays unchanged, so the caller polls the reply again on its next step.
void Await(int32_t limit) { JobStepTimeout(limit); }

void ReadPositionsBack() { PushCommandOp(13); }

void PushStartEndMove() {
  PosMoveKind = 0;
  ZustandOp(PUSH, ZsPosMove);
}

void ClearRunMark() {
  if (PlottenPanel) PlottenPanel->RunMark = 0;
  UpdateJobRunView();
}

void FireThcLift() {
  // The macro fires only with THC active and a THC-off macro set, and 38 is recorded as the last
  // THC macro.
  if (ThcActive && ThcOffMacro) {
    LastThcMacro = 38;
    FireMacro(38);
  }
}

void LogEndTime() {
  const uint32_t ms = TicksSince(JobStartTick, Tick);
  char line[64];
  std::snprintf(line, sizeof line, "End job  %02u:%02u:%02u", ms / 3600000u, ms % 3600000u / 60000u, ms % 60000u / 1000u);
  WriteLogFile(line);
}

void EndSequence() {
  // Stores the resume point (position, pen, outputs, spindle) and logs it before switching outputs
  // and spindle off, then goes to 44 to wait for motion to stop.
  RunSend("@@\r@M2\r");
  RunSend("C10\r");
  ResumeX = MachinePosition[0], ResumeY = MachinePosition[1], ResumeZ = MachinePosition[2], ResumeU = MachinePosition[3];
  // C++ % keeps the sign: 370000 becomes 10000, but -10000 stays -10000.
  if (TangentialOn && Pv(P::UT) && IsTangentialTool(JobTool)) ResumeU %= 360000;
  const int32_t ww = Pv(P::WW);
  // With WW 1, 2 or 4 the resume pen is the current pen, else the job's tool.
  StartPen = ww == 1 || ww == 2 || ww == 4 ? CurrentPen : JobTool;
  ResumeOutputs = SetJobOutput(999, 0, 0);
  SavedSpindleValue = SpindleValue;
  ProtocolLineFormat("Saved Pos. X = %d", ResumeX);
  ProtocolLineFormat("Saved Pos. Y = %d", ResumeY);
  ProtocolLineFormat("Saved Pos. Z = %d", ResumeZ);
  ProtocolLineFormat("Saved Pos. 4 = %d", ResumeU);
  ProtocolLineFormat("Saved Pen = %d", StartPen);
  ProtocolLineFormat("Saved spindle = %d", SavedSpindleValue);
  SetJobOutput(-2, 0, 0);
  SetJobOutput(-3, 1, 1);
  SetJobOutput(-1, 0, 1);
  if (Pv(P::LVZ) == 1) {
    RunSend("D0\r");
  } else {
    int32_t z = RunLiftHeight(0, 0, false);
    // No lift move is sent when z is at or above the current Z with NOZD set, or when no end
    // marker was counted.
    if ((z >= MachinePosition[2] && Pv(P::NOZD)) || EndMarkerCount == 0) {
      RunSend("D0\r");
    } else {
      // After a stop the target is capped at the current Z; e.g. z = 5000 at Z = 3000 sends Z3000.
      if (EndViaStop && MachinePosition[2] < z) z = MachinePosition[2];
      RunSend("V3,Z%ld\r", static_cast<long>(z));
      RunSend("D0\r");
    }
  }
  SpindleValue = 0;
  RunSend("@C0\r");
  SetJobOutput(-1, 0, 0);
  // Output 6 stays untouched during an error recovery.
  if (!ErrorRecovery) SetJobOutput(6, 0, 0);
  SetJobOutput(-5, 1, 1);
  for (int q = 100; q <= 107; ++q) RunSend("Q%d,0\r", q);
  RunSend("W100\r");
  StateTick = Tick;
  // Macro 4 fires only when no repetitions are left, and after a stop only with MAKJOBENDCANCEL
  // set.
  if (RepeatRunsLeft == 0 && (!EndViaStop || Pv(P::MAKJOBENDCANCEL))) FireMacro(4);
  plzustand = 44;
}

void Slot(const char* format, long v = 0) {
  // The last slot is kept for the empty terminator, so a full queue silently drops further lines;
  // an unused v is ignored by snprintf.
  if (InitQueueIndex >= kInitQueueSlots - 1) return;
  std::snprintf(InitQueue[InitQueueIndex], kInitQueueSlotSize, format, v);
  ++InitQueueIndex;
  InitQueue[InitQueueIndex][0] = '\0';
}

// The queue always starts with one fixed line, so the send loop has at least one slot.
// MachinePosition is updated to match each axis reset.
void BuildResetQueue() {
  InitQueueIndex = 0;
  InitQueue[0][0] = '\0';
  Slot("@M\r");
  if (RotaryAxisOn && Pv(P::UR)) {
    Slot("@M0\r");
    Slot("#NU,%ld\r", Pv(P::X4AN));
    Slot("#MU,%ld\r", Pv(P::X4GM));
    Slot("@M2\r");
  }
  if (Printing3DActive) {
    Slot("@M0\r");
    Slot("#PU,0\r");
    Slot("@M2\r");
    MachinePosition[3] = 0;
    // In 3D printing the saved command is dropped unless the job is paused.
    if (!JobPaused) JobCommandCount = 0;
  }
  const unsigned endless[4] = {P::ENDLOSX, P::ENDLOSY, P::ENDLOSZ, P::ENDLOSU};
  const char* zero[4] = {"#PX,0\r", "#PY,0\r", "#PZ,0\r", "#PU,0\r"};
  if (Pv(endless[0]) || Pv(endless[1]) || Pv(endless[2]) || Pv(endless[3])) {
    Slot("@M0\r");
    for (int a = 0; a < 4; ++a)
      if (Pv(endless[a])) {
        Slot(zero[a]);
        MachinePosition[a] = 0;
      }
    Slot("@M2\r");
  }
  if (TangentialOn && Pv(P::UT)) {
    int32_t u = MachinePosition[3];
    // Only angles outside 0..359999 are rewritten and made positive: -90000 % 360000 = -90000,
    // plus 360000 gives 270000.
    if (u < 0 || u > 359999) {
      u %= 360000;
      if (u < 0) u += 360000;
      Slot("@M0\r");
      Slot("#PU,%ld\r", u);
      Slot("@M2\r");
      MachinePosition[3] = u;
    }
  }
  // Rewinds to the first slot for SendSlot.
  InitQueueIndex = 0;
}

void SendSlot(int32_t next) {
  RunQuery(InitQueue[InitQueueIndex]);
  JobStepTimeout(0);
  plzustand = next;
}

void SlotReply(int32_t send) {
  if (!ReplyReceived) {
    Await(Pv(P::TOP));
    return;
  }
  ++InitQueueIndex;
  // The empty terminator slot ends the loop at 612; otherwise the next slot is sent from state
  // send.
  plzustand = InitQueue[InitQueueIndex][0] ? send : 612;
}

void Repetition() {
  // PageBox with false needs the box only present and enabled, not ticked. A running recovery
  // rules out automatic repetition and forces the end branch.
  const bool autoRepeat = Pv(P::AW) && PageBox("wiederholung", false) && !ErrorRecovery;
  if (autoRepeat) {
    ProtocolLine("Autowiederholung");
    RunSend("@N0\r");
    EndMarkerCount = 0;
    ClearRunMark();
    if (Pv(P::SEP)) PushStartEndMove();
    plzustand = 601;
  } else if (RepeatRunsLeft == 0 || ErrorRecovery) {
    // With 3D printing and SEP, the start/end move runs first and the end passes through 603/604;
    // otherwise it goes straight to 605.
    if (Printing3DActive && Pv(P::SEP)) {
      PushStartEndMove();
      plzustand = 603;
    } else {
      plzustand = 605;
    }
    SetJobOutput(-6, 1, 1);
  } else {
    --RepeatRunsLeft;
    ProtocolLine("Programmwiederholung");
    RunSend("@N0\r");
    EndMarkerCount = 0;
    plzustand = 601;
    ClearRunMark();
    if (Pv(P::SEP)) PushStartEndMove();
  }
}

void ShowWorkOffsetAtEnd() {
  // While paused no work offset is shown; without the touch UI the job-run program state is pushed
  // again.
  if (JobPaused) {
    if (!TouchUiActive) ZustandOp(PUSH, ZsJobRun);
    return;
  }
  if (Pv(P::USEMULTIPLE0)) {
    const int32_t slot = StartWorkOffsetSlot;
    // Slot 6 is logged as G53 and slots 0..5 as G54..G59; only slots 0..5 have a button.
    ProtocolLineFormat("Nullpunkt-Button G%d", slot == 6 ? 53 : 54 + slot);
    if (Quorvex && slot >= 0 && slot < 6 && Quorvex->bG[slot]) {
      Quorvex->bG[slot]->setVisible(true);
      Quorvex->bG[slot]->raise();
    }
  }
}

void Final() {
  if (GuardOpen) ShowError(12);
  EndJobRun();
  if (Pv(P::WW) == 0 || Pv(P::WW) == 3) RegWriteValue(RegValueId::LastTool, JobTool, 0, nullptr);
  ClearRunMark();
  StopwatchCommand(2);
  // Progress 100, the file-list reset and the finished flag are set only on a normal end.
  // ErrorRecovery is cleared after this check, so the next run starts without it.
  if (!ErrorRecovery) {
    if (Pv(P::SEP)) PushStartEndMove();
    RegWriteValue(RegValueId::CurrentJobProgress, 100, 0, nullptr);
    TrackFileListLine(0);
    BDZJobFinished = 1;
  }
  ErrorRecovery = 0;
  // A deferred keypad code is requeued once and then cleared.
  if (KeypadRefParkCode != 0) {
    PushBackEventCode(KeypadRefParkCode);
    KeypadRefParkCode = 0;
  }
  const int32_t kind = Pv(P::ZHKENA);
  // THC input errors are shown only for ZHKENA 2, 4 or 5, but the input state is reset in every
  // case.
  if (ThcActive && (kind == 2 || kind == 4 || kind == 5)) {
    if (ThcInputState == 1) ShowError(62);
    if (ThcInputState == 2) ShowError(63);
    if (ThcInputState == 3) ShowError(59);
  }
  ThcInputState = 0;
  ShowWorkOffsetAtEnd();
  if (Quorvex) Quorvex->ClearHandwheelEvents(static_cast<int32_t>(0));
  if (!TouchUiActive && Quorvex && Quorvex->pLeft && Quorvex->pLeft->isVisible()) RunQuery("@M1\r");
}

// Like Final but without the progress records, stopwatch or start/end move, and ErrorRecovery is
// left set.
void EndAfterError() {
  if (GuardOpen) ShowError(12);
  EndJobRun();
  if (Pv(P::WW) == 0 || Pv(P::WW) == 3) RegWriteValue(RegValueId::LastTool, JobTool, 0, nullptr);
  ClearRunMark();
  if (Quorvex) Quorvex->ClearHandwheelEvents(static_cast<int32_t>(0));
}

// One recovery line and its reply.
void RecoveryLine(const char* line, int32_t next) {
  // Each line goes out only after the previous one was answered.
  if (!ReplyReceived) {
    Await(Pv(P::TOP));
    return;
  }
  RunQuery(line);
  JobStepTimeout(0);
  plzustand = next;
}

bool Recovery(int32_t s) {
  static const char* const kQueries[8] = {"@Q100,0\r", "@Q101,0\r", "@Q102,0\r", "@Q103,0\r",
                                          "@Q104,0\r", "@Q105,0\r", "@Q106,0\r", "@Q107,0\r"};
  if (s == 450) {
    RunQuery("@B\r");
    JobStepTimeout(0);
    plzustand = 451;
  } else if (s >= 451 && s <= 458) {
    // States 451..458 send query s - 451 and move to s + 1; e.g. 453 sends the third and goes to
    // 454.
    RecoveryLine(kQueries[s - 451], s + 1);
  } else if (s == 459) {
    RecoveryLine("@X\r", 460);
    // StateTick is reset on every pass, even while the reply is awaited, so 460's 50 ms count
    // starts from the last pass.
    StateTick = Tick;
  } else if (s == 460) {
    if (!ReplyReceived) {
      Await(Pv(P::TOP));
    } else if (AxesMoving) {
      // ReplyReceived is forced to 1 so that 459 resends its query at once instead of waiting for
      // a reply.
      if (StateTickAfter(50)) {
        ReplyReceived = 1;
        plzustand = 459;
      }
    } else {
      RecoveryLine("@M1\r", 461);
    }
  } else if (s == 461) {
    RecoveryLine("$D0\r", 462);
    SpindleValue = 0;
  } else if (s == 462) {
    if (!ReplyReceived) {
      Await(Pv(P::TOP));
      return true;
    }
    // After the last reply the controller error is shown offset by 200 (JobErrorNo 5 shows 205),
    // and both error numbers are cleared before the end at 42.
    RunQuery(Pv(P::SZDZ) ? "$A00\r" : "$A40\r");
    SetJobOutput(0, 0, 0);
    SetJobOutput(7, 0, 0);
    ShowError(JobErrorNo + 200);
    ControllerErrorNo = 0;
    JobErrorNo = 0;
    // The stop left the machine somewhere on the path: the program takes its position back.
    if (!ControllerOffline) ReadPositionsBack();
    plzustand = 42;
  } else {
    return false;
  }
  return true;
}

// Simulated run without a controller: 501/502 advance the percentage every 500 ms until it passes
// 100, then end the run. State 503 forces the end by setting progress to 101 and backdating
// StateTick.
void OfflineStep(int32_t s) {
  if (s == 500) {
    StopwatchCommand(3);
    OfflineProgress = 0;
    plzustand = 501;
  } else if (s == 501) {
    ShowMotionState(1);
    StateTick = Tick;
    const QString waiting = QString::fromStdString(GetText(6, 127));
    if (PlottenPanel && PlottenPanel->Label1) PlottenPanel->Label1->setText(waiting);
    if (Quorvex && Quorvex->Label40) Quorvex->Label40->setText(waiting);
    ShowJobProgressText(QStringLiteral("%1%").arg(OfflineProgress));
    CurrentPen = 1;
    ShowRunTool(1);
    plzustand = 502;
  } else if (s == 502) {
    // Once progress is past 100 the wait is skipped, so a forced end finishes on the next step.
    if (!StateTickAfter(500) && OfflineProgress <= 100) return;
    if (++OfflineProgress <= 100) {
      plzustand = 501;
      return;
    }
    EndJobRun();
    ClearRunMark();
    ShowMotionState(0);
    StopwatchCommand(2);
    if (Pv(P::SEP)) PushStartEndMove();
    ErrorRecovery = 0;
  } else {
    OfflineProgress = 101;
    plzustand = 502;
    StateTick = Tick - 1000;
  }
}

void ShowPausedPictures() {
  if (Printing3DActive) return;
  if (PlottenPanel && PlottenPanel->ImageLeftJobStart) PlottenPanel->ImageLeftJobStart->setVisible(true);
  if (PlottenPanel && PlottenPanel->ImageLeftJobStartDisabled) PlottenPanel->ImageLeftJobStartDisabled->setVisible(false);
  if (Quorvex && Quorvex->ImageLeftJobStart) Quorvex->ImageLeftJobStart->setVisible(true);
}

// 740..743 alternate a motion query with a line query and a progress update, 150 ms apart, until
// the axes stand still. 744 then idles until RequestJobResume sets 745.
bool Pause(int32_t s) {
  switch (s) {
    case 740:
      // A pending override leaves for state 700 with return code 10 before any wait.
      if (OverrideTo(10)) return true;
      if (!StateTickAfter(150)) return true;
      RunQuery("@X\r");
      JobStepTimeout(0);
      plzustand = 741;
      return true;
    case 741:
      if (!ReplyReceived) {
        Await(Pv(P::TOP));
        return true;
      }
      if (AxesMoving) {
        JobAwaitingContinue = 0;
        StateTick = Tick;
        plzustand = 742;
        return true;
      }
      ShowPausedPictures();
      JobAwaitingContinue = 1;
      if (Quorvex) Quorvex->RequestBeep(2);
      plzustand = 744;
      return true;
    case 742:
      if (OverrideTo(10)) return true;
      if (!StateTickAfter(150)) return true;
      RunQuery("@N\r");
      JobStepTimeout(0);
      plzustand = 743;
      return true;
    case 743:
      if (!ReplyReceived) {
        // This reply gets ten times the usual limit.
        Await(Pv(P::TOP) * 10);
        return true;
      }
      ShowJobProgress(CurrentNcLine, JobCommandTotal);
      StateTick = Tick;
      plzustand = 740;
      return true;
    case 744: return true;
    case 745:
      if (!Printing3DActive && PlottenPanel && PlottenPanel->WeiterBtn) PlottenPanel->WeiterBtn->setEnabled(false);
      JobAwaitingContinue = 0;
      // Resumes at the data format's fetch state, e.g. 301 for formats 3 and 6.
      plzustand = LoopFetchState();
      return true;
    default: return false;
  }
}
}  // namespace

bool RunEndState(int32_t s) {
  // Groups go by range, the rest by case; any state not listed returns false.
  if (s >= 450 && s <= 462) return Recovery(s);
  if (s >= 500 && s <= 503) {
    OfflineStep(s);
    return true;
  }
  if (s >= 740 && s <= 745) return Pause(s);
  switch (s) {
    case 47:
      ProtocolLine("End job");
      StateTick = Tick;
      plzustand = 48;
      return true;
    case 48:
      // A 10 ms wait before the common end; the lift macro fires here only after THC macro 37.
      if (!StateTickAfter(10)) return true;
      plzustand = 49;
      if (LastThcMacro == 37) FireThcLift();
      return true;
    case 40:
      // The stop path: clears the reply flag, marks the end as a stop and switches outputs off; 41
      // waits for the reply and joins the common end at 49.
      ReplyReceived = 0;
      EndViaStop = 1;
      JobStepTimeout(0);
      SetJobOutput(2, 0, 0);
      SetJobOutput(3, 0, 1);
      SetJobOutput(1, 0, 0);
      SetJobOutput(5, 0, 0);
      RunSend("@B\r");
      plzustand = 41;
      return true;
    case 41:
      if (!ReplyReceived) {
        Await(Pv(P::TOP));
        return true;
      }
      plzustand = 49;
      FireThcLift();
      return true;
    case 46:
      RunQuery("@B\r");
      ProtocolLine("Stopp Z up");
      plzustand = 44;
      StateTick = Tick;
      return true;
    case 49:
      RunQuery("@X\r");
      JobStepTimeout(0);
      plzustand = 50;
      return true;
    case 50:
      if (!ReplyReceived) {
        Await(Pv(P::TOP));
        return true;
      }
      // Positions are read back and the end time logged only once the axes stand still, no flush
      // is reported and WorkedOff holds; otherwise 51 waits 150 ms first. Either way 52/53 query
      // and show the line.
      if (AxesMoving || LinkFlushReported) {
        plzustand = 51;
      } else if (WorkedOff()) {
        ReadPositionsBack();
        LogEndTime();
        plzustand = 52;
      } else {
        plzustand = 51;
      }
      return true;
    case 51:
      if (OverrideTo(1)) return true;
      if (StateTickAfter(150)) plzustand = 52;
      return true;
    case 52:
      RunQuery("@N\r");
      JobStepTimeout(0);
      plzustand = 53;
      return true;
    case 53:
      if (!ReplyReceived) {
        Await(Pv(P::TOP));
        return true;
      }
      ShowJobProgress(CurrentNcLine, JobCommandTotal);
      TrackFileListLine(CurrentNcLine);
      StateTick = Tick;
      plzustand = 54;
      return true;
    case 54:
      if (OverrideTo(2)) return true;
      // Ends at 43 (450 when the machine is locked) once the same test holds; otherwise repeats
      // from 49 after 150 ms.
      if (!AxesMoving && !LinkFlushReported && WorkedOff()) {
        plzustand = MachineLocked ? 450 : 43;
        return true;
      }
      if (StateTickAfter(150)) plzustand = 49;
      return true;
    case 43: EndSequence(); return true;
    case 44:
      // Polls every 500 ms until motion stops, then reads positions back and decides on repetition
      // at 600.
      if (!StateTickAfter(500)) return true;
      RunQuery("@X\r");
      JobStepTimeout(0);
      plzustand = 45;
      return true;
    case 45:
      if (!ReplyReceived) {
        Await(Pv(P::TOP));
        return true;
      }
      if (AxesMoving || LinkFlushReported) {
        StateTick = Tick;
        plzustand = 44;
      } else {
        ReadPositionsBack();
        plzustand = 600;
      }
      return true;
    case 600: Repetition(); return true;
    case 601:
      // The dialog is recreated if it was closed, so setting RunMark below has an object; 602
      // restarts at 95 after the reply while RunDialogOpen stays 0.
      if (!PlottenPanel) PlottenPanel = new TPlottenPanel(nullptr);
      ShowOverrideLabels();
      RunDialogOpen = 0;
      PlottenPanel->RunMark = 1;
      RunQuery("@M2\r");
      plzustand = 602;
      return true;
    case 602:
      if (ReplyReceived && !RunDialogOpen) plzustand = 95;
      return true;
    case 603:
      RunQuery("@M2\r");
      plzustand = 604;
      return true;
    case 604:
      if (ReplyReceived) plzustand = 605;
      return true;
    case 605:
      // With recovery the controller's current line becomes the resume command (606) before the
      // reset queue; on a normal end the saved command is cleared (609).
      if (ErrorRecovery) {
        RunQuery("@N\r");
        JobStepTimeout(0);
        plzustand = 606;
      } else {
        JobCommandCount = 0;
        plzustand = 609;
      }
      return true;
    case 606:
      if (!ReplyReceived) {
        Await(Pv(P::TOP));
        return true;
      }
      JobCommandCount = CurrentNcLine;
      ProtocolLineFormat("Saved command = %d", JobCommandCount);
      RunSend("C10\r");
      BuildResetQueue();
      plzustand = 607;
      return true;
    case 609:
      RunSend("C10\r");
      BuildResetQueue();
      plzustand = 610;
      return true;
    case 607: SendSlot(608); return true;
    case 610: SendSlot(611); return true;
    case 608: SlotReply(607); return true;
    case 611: SlotReply(610); return true;
    case 612:
      // Without the internal core the reply is marked received, so 613 ends at once; otherwise 613
      // waits up to 3000.
      if (UseInternalCore) {
        JobStepTimeout(0);
        RunQuery("@-\r");
      } else {
        ReplyReceived = 1;
      }
      if (Printing3DActive && !JobPaused) JobCommandCount = 0;
      plzustand = 613;
      return true;
    case 613:
      if (!ReplyReceived) {
        Await(3000);
        return true;
      }
      Final();
      return true;
    case 42: EndAfterError(); return true;
    default: return false;
  }
}
