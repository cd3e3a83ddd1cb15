// The 50 ms dispatch of handwheel buttons and keypad or controller event codes by program
// state: reference runs, job starts, answers to the open reference question, stops and the
// entry into manual mode.
#include <QFrame>
#include <QPushButton>

#include "app/ErrorDisplay.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/QuestionBox.h"
#include "app/SoftLimits.h"
#include "app/WorkOffsets.h"
#include "core/host/EventCodeQueue.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceivePump.h"
#include "core/host/ReceiveState.h"
#include "job/JobLoader.h"
#include "manual/HandwheelInput.h"
#include "manual/LeftManuell.h"
#include "manual/ManualMove.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"
#include "operations/Homing.h"
#include "operations/PosMove.h"
#include "run/JobRunInputs.h"
#include "run/JobStartValues.h"
#include "run/ThcKeys.h"
#include "settings/KeyFile.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/aux/Werkwaehlenform.h"
#include "ui/main/MainKeyState.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/ManualPageState.h"
#include "ui/params/PagesDlg.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/SplitView.h"
#include "ui/touch/TouchImage.h"

namespace {
// Handles handwheel buttons and moves and the queued keypad or controller event codes on each
// timer tick, choosing an action from the top state returned by ZustandOp(REQUEST). KeyTimerTimer
// may first refresh Tick and pump received data, then runs HandwheelPart when the HANDRAD
// parameter is set and a handwheel is present, then EventCodePart. In the idle states, input can
// start a job, a reference run, a command or manual mode, or can open the TFrage reference
// question. While that question is open, HandwheelAnswerMode and the global Frage let later ticks
// press its buttons. While PagesDlg is visible, handwheel events are cleared and queued codes are
// dropped.
int32_t Prm(int p) { return ParamTable[p].value; }
bool Visible(const QWidget* w) { return w && w->isVisible(); }
int32_t State() { return ZustandOp(REQUEST, 0); }
// A macro running on top of a job run also counts as a job run when REQLAST reports ZsJobRun.
bool InJobRun() { return State() == ZsJobRun || (State() == ZsMacro && ZustandOp(REQLAST, 0) == ZsJobRun); }
bool Idle() { return State() == ZsIdle || State() == ZsJobLoaded; }

// The key-file entries of the manual set.
bool InManualSet(int32_t code) {
  // A zero code never matches, so empty slots in KeyCodeTable cannot pair with an empty pop.
  if (code == 0) return false;
  const auto in = [code](int from, int to) {
    for (int n = from; n <= to; ++n)
      if (KeyCodeTable[n] == code) return true;
    return false;
  };
  // The ranges are inclusive indexes into KeyCodeTable. For example, KeyCodeTable[27] is in the
  // set, while indexes 1 to 3, 26, 62 and 63, which KeypadIdle handles itself, are not.
  return in(0, 0) || in(4, 25) || in(27, 30) || in(39, 61) || in(64, 64);
}

// Clears the buttons that can answer the reference question, so a press made before it opens or
// left over after it closes is not acted on.
void ClearAnswerFlags() {
  HandwheelInput.HRGOTOREF = 0;
  HandwheelInput.HRSTOPP = 0;
  HandwheelInput.HRSTART = 0;
}

// The start values of a start from the handwheel or the keypad; false when the job's
// reload left the loaded state.
bool StartPreamble(bool keepSingleStep, const char* line) {
  // JobStartSingleStep stays set only when the caller keeps it, as KeypadStart does for a raw code
  // of 558.
  if (!keepSingleStep) JobStartSingleStep = 0;
  JobStartResetFlag = 0;
  StartWorkOffsetSlot = ActiveWorkOffset;
  if (line) ProtocolLine(line);
  // CheckFileAge may reload the job. The state test below catches a reload that left ZsJobLoaded.
  CheckFileAge();
  if (State() != ZsJobLoaded) return false;
  RepeatRunsLeft = Prm(P::PRGW);
  return true;
}

void PushJobWithHoming() {
  // ZsHoming is pushed after ZsJobRun, so it sits on top and runs before the job.
  ZustandOp(PUSH, ZsJobRun);
  if (!MachineHomed && HomingAvailable && !GuardOpen) ZustandOp(PUSH, ZsHoming);
}

// A code of the controller's own inputs in the idle states; 0 when it is taken here.
int32_t TranslateControllerCode(int32_t code, bool keypadBranch) {
  // The THC codes 555, 556, 811 and 812 act only when ThcActive is set and ZHKENA is 2, 4 or 5.
  const bool thc = ThcActive && (Prm(P::ZHKENA) == 2 || Prm(P::ZHKENA) == 4 || Prm(P::ZHKENA) == 5);
  switch (code) {
    case 549:
      if (GuardOpen) {
        ShowError(12);
      } else {
        PosMoveKind = 5;
        ZustandOp(PUSH, ZsPosMove);
      }
      return 0;
    case 550:
      // From the keypad branch this code always becomes the reference key. Otherwise it needs
      // SENSREF or RAVENTO.
      return keypadBranch || Prm(P::SENSREF) || Prm(P::RAVENTO) ? KeyCodeTable[26] : 0;
    case 551:
      return keypadBranch && Prm(P::SENSAUTO) ? KeyCodeTable[2] : 0;
    case 552: case 554:
      JobStartSingleStep = 0;
      return KeyCodeTable[2];
    case 555: case 556:
      if (!keypadBranch || !thc) return 0;
      (code == 555 ? ThcZDown : ThcZUp) = 1;
      return KeyCodeTable[code == 555 ? 8 : 9];
    case 557:
      if (Prm(P::EXTPROG)) {
        CommandOp = 32;
        ZustandOp(PUSH, ZsCommand);
      }
      return 0;
    case 558:
      JobStartSingleStep = 1;
      return KeyCodeTable[2];
    case 811: case 812:
      if (keypadBranch && thc) (code == 811 ? ThcZDown : ThcZUp) = 0;
      return 0;
    default:
      return 0;
  }
}

int32_t WithModifiers(int32_t code) {
  // Only codes 1 to 127 take modifiers. With Alt and Shift held, 65 becomes 3065. Zero, negative
  // codes and codes of 128 or more pass unchanged.
  if (code <= 0 || code >= 128) return code;
  if (KeyAltDown) code += 1000;
  if (KeyShiftDown) code += 2000;
  return code;
}

void ReferenceRequest() {
  if (GuardOpen)
    ShowError(12);
  else if (HomingAvailable)
    ZustandOp(PUSH, ZsHoming);
}

void ErrorBoxCode() {
  int32_t code = PopEventCode();
  // 548 is treated as KeyCodeTable[63], the only code that closes the error message. Any other
  // popped code is dropped.
  if (code == 548) code = KeyCodeTable[63];
  if (code != 0 && code == KeyCodeTable[63]) CloseErrorMessage();
}
}  // namespace

void TQuorvex::ClearHandwheelEvents(bool takeBaseline) {
  THandwheelInput& h = HandwheelInput;
  // With no handwheel present, nothing is cleared and no baseline is taken.
  if (!h.Present) return;
  h.HRSTART = h.HRSTOPP = 0;
  h.WheelCount = h.FeedCount = h.SpindleCount = 0;
  h.HRGOTO0 = h.HRSET0 = h.HRSETAX0 = h.HRGOTOREF = h.HRBLOCK = h.HRSPINDLERST = h.HRMIST = 0;
  // Once the seen values equal the current mode, distance and axis, HandwheelIdle's moved test
  // stays false until the wheel changes again.
  if (takeBaseline) {
    h.ModeSeen = h.Mode;
    h.DistanceSeen = h.Distance;
    h.AxisSeen = h.Axis;
  }
}

namespace {
// The handwheel's reference question: 1 before the manual mode, 2 before a job start.
void AskHandwheelReference(TQuorvex& w, int32_t mode) {
  auto* box = new TFrage(&w);
  // HandwheelPart reaches the box through Frage, and only while HandwheelAnswerMode is nonzero.
  // That mode is set just before Ask and cleared right after it.
  Frage = box;
  ZustandOp(PUSH, ZsQuestion);
  // With FORCEHOM set, B2 cannot be chosen.
  if (Prm(P::FORCEHOM)) box->B2Frage->setEnabled(false);
  w.HandwheelAnswerMode = mode;
  ClearAnswerFlags();
  const int32_t answer = box->Ask(3);
  w.HandwheelAnswerMode = 0;
  // ZsQuestion is popped before any follow-up state is pushed, so those states take its place on
  // the stack.
  ZustandOp(POP, 0);
  const bool panelHidden = !Visible(w.pLeft);
  if (answer == QuestionOk) {
    if (GuardOpen) {
      ShowError(12);
    } else {
      if (mode == 2) ZustandOp(PUSH, ZsJobRun);
      if (mode == 1 && panelHidden) ZustandOp(PUSH, ZsManual);
      // Homing is pushed last, so it runs before the job or manual state pushed under it.
      if (HomingAvailable) ZustandOp(PUSH, ZsHoming);
    }
  } else if (answer == QuestionNo) {
    ProtocolLine("Reject reference move");
    if (!RehomingPossible && Prm(P::MBC)) w.WarnUnreferenced();
    // On a refusal, soft limits are switched off and a ZsCommand with CommandOp 1 goes on top of
    // any job or manual state.
    SoftLimitsActive = 0;
    if (mode == 2) ZustandOp(PUSH, ZsJobRun);
    if (mode == 1 && panelHidden) {
      ManualByHandwheel = 1;
      ZustandOp(PUSH, ZsManual);
    }
    CommandOp = 1;
    ZustandOp(PUSH, ZsCommand);
  } else {
    // The same wheel movement must not ask again.
    w.ClearHandwheelEvents(true);
  }
  // Frage is set to null with the delete, so no later tick can press a freed box. The flags are
  // cleared again so presses made during the question start nothing.
  delete box;
  Frage = nullptr;
  ClearAnswerFlags();
}

void HandwheelIdle(TQuorvex& w) {
  THandwheelInput& h = HandwheelInput;
  if (h.HRGOTOREF) {
    h.HRGOTOREF = 0;
    ProtocolLine("Referenzfahrt Handrad");
    ReferenceRequest();
  }
  // The start press is consumed even when the checks below fail, so it is dropped rather than kept
  // for later.
  if (h.HRSTART) {
    h.HRSTART = 0;
    if (State() == ZsJobLoaded && !AxesMoving && ToolDialogOpen == 0) {
      ProtocolLine("Jobstart Handrad");
      if (GuardOpen) {
        ShowError(12);
      } else if (StartPreamble(false, nullptr)) {
        if (FNewQuorvex && FNewQuorvex->svManuell && FNewQuorvex->svManuell->Opened())
          FNewQuorvex->svManuell->SetOpened(false);
        // The counts are zeroed so the wheel turns that came with the start are not read as a move
        // into manual mode.
        h.WheelCount = h.FeedCount = h.SpindleCount = 0;
        if (TouchUiActive) {
          if (FNewQuorvex) FNewQuorvex->ImageStartClick();
        } else if (w.CheckBereiche()) {
          // The job starts without a question when the machine is homed or the controller is
          // offline.
          if (MachineHomed || ControllerOffline) {
            ZustandOp(PUSH, ZsJobRun);
          } else if (HomingAvailable) {
            AskHandwheelReference(w, 2);
          } else {
            ProtocolLine("No reference switches");
            SoftLimitsActive = 0;
            ZustandOp(PUSH, ZsJobRun);
          }
        }
      }
    }
  }
  // Any difference from the baseline, or any nonzero wheel, feed or spindle count, counts as
  // movement.
  const bool moved = h.Mode != h.ModeSeen || h.Axis != h.AxisSeen || h.Distance != h.DistanceSeen ||
                     h.WheelCount || h.FeedCount || h.SpindleCount;
  // Outside the idle states the counts are not cleared.
  if (!moved || !Idle()) return;
  const bool panelHidden = !Visible(w.pLeft);
  if (TouchUiActive) {
    // Manual mode counts as shown when it is the top state or REQLAST reports it.
    const bool manualShown = State() == ZsManual || ZustandOp(REQLAST, 0) == ZsManual;
    if (FNewQuorvex && !manualShown && FNewQuorvex->svManuell && !FNewQuorvex->svManuell->Opened()) {
      ProtocolLine("Handrad öffnet Touch Sidepanel");
      FNewQuorvex->Panel3Click(FNewQuorvex->Image("ImagePfeilRechts"));
    }
    if (ControllerOffline) h.WheelCount = h.FeedCount = h.SpindleCount = 0;
  } else if (MachineHomed || ControllerOffline) {
    if (panelHidden) {
      ManualByHandwheel = 1;
      ZustandOp(PUSH, ZsManual);
    }
  } else if (HomingAvailable) {
    AskHandwheelReference(w, 1);
  } else {
    ProtocolLine("No reference switches");
    SoftLimitsActive = 0;
    if (panelHidden) ZustandOp(PUSH, ZsManual);
  }
}

// A stop from the handwheel takes back the touch window's pause picture.
void ClearTouchPauseMarker() {
  if (!FNewQuorvex || !FNewQuorvex->PauseShown) return;
  FNewQuorvex->PauseShown = 0;
  FNewQuorvex->Image("ImageStartPause")->hide();
  FNewQuorvex->Image("ImageStartPauseRot")->hide();
  FNewQuorvex->Image("ImageStartPauseDisabled")->show();
}

void HandwheelPart(TQuorvex& w) {
  THandwheelInput& h = HandwheelInput;
  if (State() == ZsManual) {
    HandleManualInputCodes();
  } else if (Visible(w.pLeft) && Visible(w.pLeftManuell) && !TouchUiActive && Idle() && !h.HRSTART && !h.HRGOTOREF) {
    if (LeftManuellClass) LeftManuellClass->HandleManualInputCodes();
  } else {
    switch (State()) {
      case ZsHoming: HomingCheckStopEvents(); break;
      case ZsPosMove: PosMoveCheckStopEvents(); break;
      case ZsJobRun: PollJobRunInputs(); break;
      case ZsQuestion:
        // Only a question opened by the handwheel takes handwheel answers. A stop presses B2 in
        // mode 1 and B3 in mode 2.
        if (Frage && w.HandwheelAnswerMode) {
          if (h.HRGOTOREF || h.HRSTART) {
            Frage->B1FrageClick();
            h.HRGOTOREF = h.HRSTART = 0;
          }
          if (h.HRSTOPP) {
            ClearTouchPauseMarker();
            if (w.HandwheelAnswerMode == 1)
              Frage->B2FrageClick();
            else
              Frage->B3FrageClick();
            h.HRSTOPP = 0;
          }
        }
        break;
      default:
        // A stop pressed while the red pause picture is visible is consumed here, and the pictures
        // are restored only when PauseShown is set.
        if (FNewQuorvex && !FNewQuorvex->Image("ImageStartPauseRot")->isHidden() && h.HRSTOPP) {
          if (FNewQuorvex->PauseShown) {
            ClearTouchPauseMarker();
            ShowInFront(FNewQuorvex->Image("ImageStartAb"));
            FNewQuorvex->Image("ImageStop")->hide();
            FNewQuorvex->Image("ImageStopDisabled")->show();
          }
          h.HRSTOPP = 0;
        } else if (State() == ZsMacro && ZustandOp(REQLAST, 0) == ZsJobRun)
          PollJobRunInputs();
        else if (Idle())
          HandwheelIdle(w);
        break;
    }
  }
  // WheelSpeed is zeroed once the last report is more than 100 Tick units old.
  if (h.LastReportTick + 100 < Tick && h.WheelSpeed != 0) h.WheelSpeed = 0;
}

void KeypadStart(TQuorvex&) {
  if (State() != ZsJobLoaded || ToolDialogOpen != 0) return;
  if (GuardOpen) {
    ShowError(12);
    return;
  }
  // KeypadIdle stores the untranslated code. A raw 558 has already set JobStartSingleStep through
  // TranslateControllerCode, and this flag keeps it set.
  const bool singleStep = LastEventCode == 558;
  if (!StartPreamble(singleStep, "Jobstart Keypad")) return;
  PushJobWithHoming();
}

void KeypadIdle(TQuorvex&) {
  int32_t code = PopEventCode();
  const int32_t raw = code;
  // Codes above 300 are controller codes and get no modifiers. Lower codes get Alt and Shift
  // offsets.
  if (code > 300)
    code = TranslateControllerCode(code, true);
  else
    code = WithModifiers(code);
  if (code == 0) return;
  if (InManualSet(code)) {
    // When the machine is not homed, the code is dropped and manual mode opens with homing on top.
    // When it is homed, the code is put back so manual mode reads it.
    if (!MachineHomed) {
      ZustandOp(PUSH, ZsManual);
      if (!GuardOpen && HomingAvailable) ZustandOp(PUSH, ZsHoming);
    } else {
      PushBackEventCode(code);
      ZustandOp(PUSH, ZsManual);
    }
    // When rehoming is possible, soft limits follow the MBC parameter.
    if (RehomingPossible) SoftLimitsActive = Prm(P::MBC);
  } else if (code == KeyCodeTable[1]) {
    KeyShiftDown = 1;
  } else if (code == KeyCodeTable[1] + 128) {
    KeyShiftDown = 0;
  } else if (code == KeyCodeTable[0] + 128) {
    KeyAltDown = 0;
  } else if (code == KeyCodeTable[2]) {
    LastEventCode = raw;
    KeypadStart(*Quorvex);
  } else if (code == KeyCodeTable[26]) {
    ReferenceRequest();
  } else if (code == KeyCodeTable[62]) {
    CommandOp = 30;
    ZustandOp(PUSH, ZsCommand);
  }
}

void EventCodePart(TQuorvex& w) {
  if (Visible(PagesDlg)) {
    while (HasEventCode()) PopEventCode();
    return;
  }
  if (KeypadActive || Prm(P::KORVANIT)) {
    if (State() == ZsManual || (Prm(P::LEFTP) && Visible(w.pLeftManuell))) {
      if (State() == ZsManual)
        HandleManualInputCodes();
      else if (LeftManuellClass)
        LeftManuellClass->HandleManualInputCodes();
      return;
    }
    if (State() == ZsHoming) return HomingCheckStopEvents();
    if (State() == ZsPosMove) return PosMoveCheckStopEvents();
    if (InJobRun()) return PollJobRunInputs();
    if (State() == ZsQuestion) {
      const int32_t code = WithModifiers(PopEventCode());
      if (code == 0 || !Frage) return;
      // The start key, or code 114 when USBKEYPAD is 4, presses B1. KeyCodeTable[3] presses B2.
      // Any other nonzero code presses B3.
      if (code == KeyCodeTable[2] || (Prm(P::USBKEYPAD) == 4 && code == 114))
        Frage->B1FrageClick();
      else if (code == KeyCodeTable[3])
        Frage->B2FrageClick();
      else
        Frage->B3FrageClick();
      Frage->update();
      return;
    }
    if (Idle()) return KeypadIdle(w);
    if (State() == ZsErrorMessage) ErrorBoxCode();
    return;
  }
  // On this path only the job run, homing, idle and error-message states pop codes. In any other
  // state the queue is left as it is.
  if (InJobRun()) return PollJobRunInputs();
  if (State() == ZsHoming) return HomingCheckStopEvents();
  if (Idle()) {
    int32_t code = PopEventCode();
    const int32_t raw = code;
    // Without the keypad branch, 551, 555 and 556 translate to 0.
    if (code > 300) code = TranslateControllerCode(code, false);
    if (code == 0) return;
    if (code == KeyCodeTable[26]) {
      ReferenceRequest();
    } else if (code == KeyCodeTable[2] && TouchUiActive) {
      if (FNewQuorvex) FNewQuorvex->ImageStartClick();
    } else if (code == KeyCodeTable[2] && State() == ZsJobLoaded && w.JobLoadAccepted() &&
               ToolDialogOpen == 0) {
      ProtocolLine("Jobstart EStart");
      if (GuardOpen) {
        ShowError(12);
      } else if (StartPreamble(raw == 558, nullptr)) {
        // PushJobWithHoming also checks GuardOpen, which is already known to be closed here.
        if (!MachineHomed && HomingAvailable) {
          PushJobWithHoming();
        } else {
          ZustandOp(PUSH, ZsJobRun);
        }
      }
    }
    return;
  }
  if (State() == ZsErrorMessage) ErrorBoxCode();
}
}  // namespace

void TQuorvex::KeyTimerTimer() {
  // Tick is refreshed and received data pumped only while TimerBusy is set.
  if (TimerBusy) {
    Tick = GetTick();
    ReceivePump();
  }
  if (Prm(P::HANDRAD) && HandwheelInput.Present) {
    if (Visible(PagesDlg))
      ClearHandwheelEvents(true);
    else
      HandwheelPart(*this);
  }
  EventCodePart(*this);
}
