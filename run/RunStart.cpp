// The start of the job proper (states 80 to 95: fresh start, restart, resume, start-from)
// and the flow control of the running stream (20 to 23).
#include <QLabel>
#include <QPushButton>
#include <QCheckBox>
#include <cstdlib>

#include "app/LanguageTexts.h"
#include "app/LogFile.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/ToolLengthRoutines.h"
#include "app/UnitArithmetic.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "job/SurfaceMapCorrection.h"
#include "job/JobLoadFlags.h"
#include "operations/ConnectionFacts.h"
#include "operations/Macro.h"
#include "run/JobOutputs.h"
#include "run/JobProgress.h"
#include "run/JobRun.h"
#include "run/JobRunFrame.h"
#include "run/JobSeek.h"
#include "run/JobStartValues.h"
#include "run/LoopSteps.h"
#include "run/RunControl.h"
#include "run/RunLines.h"
#include "run/RunTimeouts.h"
#include "run/StepFeeder.h"
#include "run/TangentAngle.h"
#include "run/ThcMacroLists.h"
#include "run/dialogs/PlottenPanel.h"
#include "settings/ParamKeys.h"
#include "settings/PrintMode.h"
#include "ui/aux/Stopwatch.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"
#include "ui/params/ToolCount.h"

#include <QAbstractButton>

namespace {
// True for P::WW values 1, 2 and 4. Under these values a restart or resume takes StartPen as the
// active tool, and Go skips the output step while StartTool differs from ActiveTool.
bool WwManual() { return Pv(P::WW) == 1 || Pv(P::WW) == 2 || Pv(P::WW) == 4; }

// Finds the button among the children of the parameters dialog by object name. It is false when
// the dialog or the control is missing, disabled or unchecked.
bool PageBoxChecked(const char* name) {
  if (!PagesDlg) return false;
  auto* box = PagesDlg->findChild<QAbstractButton*>(QString::fromLatin1(name));
  return box && box->isEnabled() && box->isChecked();
}

// Writes the same status text to the run panel and to the main window. Each label is skipped when
// its window or label does not exist.
void RunLabels(const QString& text) {
  if (PlottenPanel && PlottenPanel->Label1) PlottenPanel->Label1->setText(text);
  if (Quorvex && Quorvex->Label40) Quorvex->Label40->setText(text);
}

void StopDefault() {
  if (PlottenPanel && PlottenPanel->StopBtn) PlottenPanel->StopBtn->setDefault(true);
}

// Tool numbers above ToolCount wrap down by whole counts. With ToolCount 8, tool 19 becomes 11 and
// then 3. With ToolCount 0 or less the number stays as it is.
void WrapTool(MachineStep& step) {
  while (ToolCount > 0 && step.Tool > ToolCount) step.Tool -= ToolCount;
  JobTool = step.Tool;
}

void ProtocolAndLog(const char* line) {
  ProtocolLine(line);
  WriteLogFile(line);
}

// Runs only for a tangential tool while the tangential option and P::UT are on, and never with
// P::X4AN at 0, which is the divisor. The fourth-axis position becomes the last output, and its
// angle is pos * 2π / X4AN; with X4AN 3600 and position 900 that is π/2.
void TangentialReference(int32_t tool) {
  if (!(TangentialOn && Pv(P::UT) && IsTangentialTool(tool)) || Pv(P::X4AN) == 0) return;
  TangentLastOutput = MachinePosition[3];
  TangentLastAngle = MachinePosition[3] * 2.0 * M_PI / Pv(P::X4AN);
}

// The macro number is the tool plus 16, so only tools 1 to 10 fire one (macros 17 to 26). Tool 3
// fires 19, while tool 0 or 11 fires none. The tangential reference is taken in either case.
void ToolMacroOf(int32_t tool) {
  const int32_t m = tool + 16;
  if (m >= 17 && m <= 26) FireMacro(m);
  TangentialReference(tool);
}

// Queues a tool-change request numbered JobTool + 700. This happens only when tool measuring,
// P::LCHKNGRAB and P::WLSICHERN are all on and the tool was not already measured during the
// change.
void LengthCheckAfterGrab() {
  if (ToolMeasuringOn && Pv(P::LCHKNGRAB) && Pv(P::WLSICHERN) && !ToolMeasuredInChange)
    PushToolChange(JobTool + 700);
}

bool LaserHeight() { return LaserActive() && Pv(P::KLHOEHENERM); }

// Shared by a fresh start and a restart, both of which continue at state 90. A restart also clears
// the command count so the stream begins at its first command. A fresh start instead records the
// start tick.
void FreshOrRestart(bool restart) {
  RewindJobFeed();
  CopyRow = CopyColumn = 0;
  plzustand = 90;
  if (restart) {
    ProtocolAndLog("Restart job");
    JobCommandCount = 0;
  } else {
    ProtocolAndLog("Start job");
    JobStartTick = Tick;
  }
  StopwatchCommand(3);
  JobRunRequest = 0;
  FireMacro(3);
  StopDefault();
  // Offsets are cleared so ApproachHeight and later moves start from the untouched parameter
  // values.
  JobOffset[0] = JobOffset[1] = JobOffset[2] = JobOffset[3] = 0;
  // State 92 goes back to 91 while AxesMoving stays nonzero, so the run first waits for the axes
  // to stop.
  AxesMoving = 1;
  if (restart && WwManual()) ActiveTool = StartPen;
}

void Resume() {
  // k is the position inside the current copy. With 500 commands per copy and a count of 1234, k
  // is 234. Without a positive per-copy count the whole count is used.
  const int32_t k = CommandsPerCopy > 0 ? JobCommandCount % CommandsPerCopy : JobCommandCount;
  ProtocolAndLog("Resume job");
  StopwatchCommand(1);
  if (WwManual()) ActiveTool = StartPen;
  const bool from = StartFromMode > 0;
  // The first seek, to the command before the resume point, yields the step whose tool and seek
  // position the resume starts from. The second seek, with last argument 1, follows after these
  // are read.
  if (NcFormat()) {
    SeekJobCommand(k - 1, 3, 0);
    FetchJobStep(JobStep);
    WrapTool(JobStep);
    // The seek position is taken only for step type 11 or in start-from mode. Otherwise the Resume
    // values stay as they were.
    if (JobStep.StepType == 11 || from)
      ResumeX = SeekPosition.X, ResumeY = SeekPosition.Y, ResumeZ = SeekPosition.Z, ResumeU = SeekPosition.U;
    // Both are cleared before the second seek. Approach sends a speed line only for a nonzero
    // VectorSpeed3D, and it derives the spindle output from StartTool when SpindleValue is zero.
    SpindleValue = 0;
    VectorSpeed3D = 0;
    SeekJobCommand(k - 1, 3, 1);
    ResumeOutputs = SetJobOutput(999, 0, 0);
  } else {
    SeekJobCommand(k - 1, 1, 0);
    FetchPlotStep(JobStep);
    WrapTool(JobStep);
    if (JobStep.StepType == 11 || from) {
      ResumeX = SeekPosition.X, ResumeY = SeekPosition.Y;
      // For plot data a zero seek Z leaves ResumeZ unchanged.
      if (SeekPosition.Z != 0) ResumeZ = SeekPosition.Z;
    }
    SeekJobCommand(k - 1, 1, 1);
    ResumeOutputs = 87;
  }
  StartTool = JobTool;
  // A differing, nonzero start tool under a manual changer mode goes through state 81 after macro
  // 11. Any other case goes straight to 82.
  if ((Pv(P::WW) == 4 || Pv(P::WW) == 1 || Pv(P::WW) == 2) && StartTool != 0 && StartTool != ActiveTool) {
    plzustand = 81;
    FireMacro(11);
  } else {
    plzustand = 82;
  }
  // Start-from resumes at the current command, while a resume repeats from the one before. The
  // count is sent to the controller as @N.
  EndMarkerCount = from ? JobCommandCount : JobCommandCount - 1;
  RunSend("@N%d\r", EndMarkerCount);
  JobRunRequest = 0;
  ResumePlunge = 1;
  StopDefault();
  AxesMoving = 1;
}

void StartKind() {
  // With a nonzero count and resume or start-from enabled, the run request picks the path: 3
  // restarts, 2 resumes, and otherwise a pending override goes to OverrideTo(3). With none of
  // these the function returns and plzustand is left unchanged.
  if (JobCommandCount != 0 && (Pv(P::RESUME) || StartFromMode > 0)) {
    if (JobRunRequest == 3)
      FreshOrRestart(true);
    else if (JobRunRequest == 2)
      Resume();
    else if (JobOverrideRequest != 0)
      OverrideTo(3);
    else
      return;
  } else {
    FreshOrRestart(false);
  }
  // Start-from values are cleared only once a path was taken, so a waiting state 80 keeps them.
  StartFromMode = 0;
  StartFromValue = 0;
}

int32_t ApproachHeight() {
  // Tool-length-corrected UZ plus offset, minus the lift and the surface correction at the resume
  // point. With 1000, a lift of 200 and a correction of 50 this gives 750.
  int32_t z = ToolLengthCorrectedZ(Pv(P::UZ) + JobOffset[2]) - Pv(P::TLIFT) - SurfaceMapCorrection(ResumeX, ResumeY);
  // With P::MBC the height never crosses zero in the direction the Z axis setting forbids. Without
  // ZAXDIS a negative height becomes 0 while UZ is not negative; with ZAXDIS a positive height
  // becomes 0 while UZ is below 1.
  if (Pv(P::MBC)) {
    if (!Pv(P::ZAXDIS) && z < 0 && Pv(P::UZ) >= 0) z = 0;
    if (Pv(P::ZAXDIS) && z > 0 && Pv(P::UZ) < 1) z = 0;
  }
  return z;
}

void SpindleForResume(bool skip) {
  if (skip) return;
  // A zero value means no spindle output is known yet, so the start tool's output is used and sent
  // before waiting for the spindle.
  if (SpindleValue == 0) SpindleValue = ToolSpindleOutput(StartTool);
  RunSend("D%d\r", SpindleValue);
  WaitForSpindle();
}

void Approach() {
  // The fourth axis is turned to ResumeU before any Z or XY move.
  if ((NcFormat() || (RotaryAxisOn && Pv(P::UR))) && FourthAxisOn) {
    RunSend("W50\r");
    RunSend("V7,U%ld\r", static_cast<long>(ResumeU));
  }
  const int32_t z = ApproachHeight();
  const bool lvz = Pv(P::LVZ) != 0;
  // The move goes to the approach height only when that is below the current Z. With P::LVZ set
  // and ResumeZ equal to the current Z it is skipped. Otherwise Z is sent to where it already is.
  if (z < MachinePosition[2]) {
    if (!lvz || ResumeZ != MachinePosition[2]) {
      RunSend("V3,Z%ld\r", static_cast<long>(z));
      MachinePosition[2] = z;
    }
  } else {
    RunSend("V3,Z%ld\r", static_cast<long>(MachinePosition[2]));
  }
  if (NcFormat()) {
    if (ResumeOutputs & 1) SetJobOutput(1, 0, 0);
    SetJobOutput(5, 1, 1);
    SpindleForResume(Pv(P::UL) != 0);
  } else {
    SetJobOutput(5, 1, 0);
    SetJobOutput(1, 1, 1);
    SpindleForResume(LaserActive() && Pv(P::AUTOLASGX));
  }
  if (VectorSpeed3D != 0) {
    if (LaserActive() && Pv(P::GESLASER) > 0 && !Pv(P::LASERTOOLPAR)) VectorSpeed3D = Pv(P::GESLASER);
    RunSend("G%d,%ld\r", JobTool + 200, static_cast<long>(VectorSpeed3D));
  }
  // The XY move uses V1 when the X distance is larger and V2 otherwise, ties included. From (0,0)
  // to (300,100) it uses V1. The differences are taken in 64 bits so that large coordinates do not
  // overflow.
  const bool xDominant =
      std::llabs(static_cast<int64_t>(MachinePosition[1]) - ResumeY) < std::llabs(static_cast<int64_t>(MachinePosition[0]) - ResumeX);
  RunSend("V%d,X%ld,Y%ld\r", xDominant ? 1 : 2, static_cast<long>(ResumeX), static_cast<long>(ResumeY));
  // Formats outside 3 to 7 at command count 0 get Z sent to the approach height again after the XY
  // move. The same P::LVZ exception applies.
  if ((DataFormat < 3 || DataFormat > 7) && !Pv(P::NOZD) && JobCommandCount == 0 &&
      (!lvz || ResumeZ != MachinePosition[2])) {
    RunSend("V3,Z%ld\r", static_cast<long>(z));
    MachinePosition[2] = z;
  }
  // A tool-up step needs no plunge, so the run skips to the position update in state 88.
  if (JobStep.StepToolUp) {
    plzustand = 88;
    return;
  }
  RunSend("C08\r");
  if (ResumeOutputs & 2) SetJobOutput(2, 0, 1);
  if (TangentialOn && Pv(P::UT) && IsTangentialTool(StartPen)) {
    KnifeLifted = 1;
    const int32_t pen = StartPen >= 1 ? StartPen : 1;
    // The cutting height adds the tool's WT1 and its per-repeat WZK1 step to UZ and subtracts
    // P::SCHNH. A StartPen below 1 is read as pen 1.
    const int32_t d = ToolLengthCorrectedZ(Pv(P::UZ) + JobOffset[2] + ToolPv(P::WT1, pen) - Pv(P::SCHNH) +
                                           ToolPv(P::WZK1, pen) * RepeatCount) -
                      SurfaceMapCorrection(ResumeX, ResumeY);
    RunSend("V3,Z%ld\r", static_cast<long>(d));
    RunSend("W50\r");
    // A zero turn would never bring the angle nearer: then the angle stays as it is.
    const int32_t turn = Pv(P::X4AN);
    if (turn > 0) {
      while (ResumeU - MachinePosition[3] > turn / 2) ResumeU -= turn;
      while (MachinePosition[3] - ResumeU > turn / 2) ResumeU += turn;
    }
    RunSend("V7,U%ld\r", static_cast<long>(ResumeU));
    TangentLastOutput = ResumeU;
    // The tangential path sets the knife itself and skips Plunge, continuing at 87.
    plzustand = 87;
    return;
  }
  const int32_t top = ClipZToWorkpiece(ToolLengthCorrectedZ(Pv(P::UZ) + JobOffset[2]));
  // Z is raised only up to the clipped workpiece top and only when that is below the current Z,
  // under the same P::LVZ exception as above.
  if ((!lvz || ResumeZ != MachinePosition[2]) && top < MachinePosition[2]) RunSend("V3,Z%ld\r", static_cast<long>(top));
  plzustand = 86;
  FireMacro(7);
}

void Plunge() {
  // For P::GI 1 or formats outside 3 to 7, Z first goes up to UZ if it is below it, between C10
  // and C08 with W10 waits. Then the plunge uses number JobTool + 100. Otherwise it uses JobTool +
  // 200. These match the numbers under which QueueToolProfiles sends each tool's plunge (#E 100 +
  // n) and feed (#E 200 + n) values.
  if (Pv(P::GI) == 1 || DataFormat < 3 || DataFormat > 7) {
    if (MachinePosition[2] < Pv(P::UZ)) {
      RunSend("C10\r");
      RunSend("W10\r");
      RunSend("V3,Z%ld\r", static_cast<long>(Pv(P::UZ)));
      RunSend("C08\r");
      RunSend("W10\r");
    }
    RunSend("V%d,Z%ld\r", JobTool + 100, static_cast<long>(ResumeZ));
  } else {
    RunSend("V%d,Z%ld\r", JobTool + 200, static_cast<long>(ResumeZ));
  }
  plzustand = 87;
  // With torch-height control and its on macro, macro 37 runs and is remembered as the last THC
  // macro. Otherwise a laser gets its output, and macro 8 fires.
  if (ThcActive && ThcOnMacro) {
    LastThcMacro = 37;
    FireMacro(37);
  } else {
    if (LaserActive()) {
      if (SpindleValue == 0) SpindleValue = ToolSpindleOutput(StartTool);
      RunSend("D%d\r", SpindleValue);
    }
    FireMacro(8);
  }
}

void Go() {
  SetZeroZFromToolLength(1, ActiveTool);
  RunLabels(QString::fromStdString(GetText(6, 63)));
  if (Printing3DActive) {
    JobPaused = 0;
    // Under 3D printing the run is unpaused and both pairs of spindle-override buttons are
    // disabled. Any button that does not exist is skipped.
    for (QPushButton* b : {PlottenPanel ? PlottenPanel->BtnSOMinus : nullptr, PlottenPanel ? PlottenPanel->BtnSOPlus : nullptr,
                           Quorvex ? Quorvex->BtnSOMinus : nullptr, Quorvex ? Quorvex->BtnSOPlus : nullptr})
      if (b) b->setEnabled(false);
  }
  MacroCommandsSent = 0;
  ShowMotionState(1);
  MovesSinceSync = Pv(P::MBS);
  SyncTick = Tick;
  plzustand = LoopStartState();
  XoffReceived = XonReceived = 0;
  // Only a fresh start of a format outside 3 to 7 lifts Z here. With P::NOZD set, the lift is sent
  // only if it goes below the current Z.
  if ((DataFormat < 3 || DataFormat > 7) && JobCommandCount == 0) {
    const int32_t z = RunLiftHeight(ResumeX, ResumeY, true);
    if (!Pv(P::NOZD) || z < MachinePosition[2]) RunSend("V3,Z%ld\r", static_cast<long>(z));
  }
  if (Pv(P::WST) && PageBoxChecked("wartenaufstart")) {
    RunLabels(QString::fromStdString(GetText(6, 26)));
    RunSend("I-255\r");
    RunSend("I255\r");
    WaitStartShown = 1;
  } else {
    WaitStartShown = 0;
  }
  if (Pv(P::WAS) && PagesDlg && PagesDlg->wartenaufspannung && PagesDlg->wartenaufspannung->isEnabled()) RunSend("I227\r");
  const bool autoLaser = Pv(P::UL) && Pv(P::AUTOLASGX);
  if (SpindleValue == 0) {
    // A zero spindle value is taken from StartTool when a changer mode is set. Otherwise it comes
    // from the active tool, or from tool 1 when no tool is active.
    const int32_t n = Pv(P::WW) != 0 ? StartTool : ActiveTool != 0 ? ActiveTool : 1;
    SpindleValue = ToolSpindleOutput(n);
    if (!autoLaser) {
      RunSend("D%d\r", SpindleValue);
      WaitForSpindle();
    }
  }
  SetJobOutput(-6, 0, 0);
  SetJobOutput(5, 0, 1);
  // Outputs and spindle are skipped for NC data with P::NOAO, for a manual changer still holding
  // another tool, and when bit 1 of the output query is set.
  if (!(NcFormat() && Pv(P::NOAO)) && !(WwManual() && StartTool != ActiveTool) && !(SetJobOutput(999, 0, 0) & 1)) {
    SetJobOutput(7, 0, 0);
    SetJobOutput(1, 1, 1);
    if (SpindleValue != 0 && !(LaserActive() && Pv(P::AUTOLASGX))) {
      RunSend("D%d\r", SpindleValue);
      WaitForSpindle();
    }
  }
  // Cleared last, after all start lines, so the stream counts from zero in the loop that follows.
  JobCommandCount = 0;
}

void TakeProgress() {
  ShowJobProgress(CurrentNcLine, JobCommandTotal);
  if (WaitStartShown && CurrentNcLine > 3) {
    RunLabels(QString::fromStdString(GetText(6, 27)));
    WaitStartShown = 0;
  }
}

void QueryCount() {
  RunQuery("@N\r");
  JobStepTimeout(0);
  SyncTick = Tick;
}

// An XON means the controller has room again, so the run returns to the loop start. Otherwise the
// override check of OverrideTo(4) decides.
bool BufferRoomOrOverride() {
  if (XonReceived) {
    XonReceived = 0;
    plzustand = LoopStartState();
    return true;
  }
  return OverrideTo(4);
}
}  // namespace

bool RunStartState(int32_t s) {
  switch (s) {
    case 80: StartKind(); return true;
    case 81:
      // Re-checked after macro 11. Changer mode 4 goes to 648 and modes 1 and 2 go to 400 for the
      // tool change. A tool that no longer differs continues at 82.
      if (Pv(P::WW) == 4 && StartTool != 0 && StartTool != ActiveTool)
        plzustand = 648;
      else if ((Pv(P::WW) == 1 || Pv(P::WW) == 2) && StartTool != 0 && StartTool != ActiveTool)
        plzustand = 400;
      else
        plzustand = 82;
      return true;
    case 82:
      FireMacro(3);
      plzustand = 83;
      return true;
    case 83:
      if (ToolMacroSignal) ToolMacroOf(StartPen);
      SetZeroZFromToolLength(1, StartPen);
      plzustand = 84;
      LengthCheckAfterGrab();
      return true;
    case 84:
      // Only OEM values 6 and 7 with P::SEP, and never while recovering from an error, set outputs
      // and spindle before the approach. Z goes to 0 unless P::LVZ is set and homing is available.
      if ((Pv(P::OEM) == 6 || Pv(P::OEM) == 7) && Pv(P::SEP) && !ErrorRecovery) {
        SetJobOutput(1000, 0, 0);
        SetJobOutput(5, 1, 0);
        SetJobOutput(1, 1, 1);
        RunSend("D%d\r", SpindleValue);
        WaitForSpindle();
        if (!Pv(P::LVZ) || !HomingAvailable) RunSend("V3,Z0\r");
      }
      plzustand = 85;
      return true;
    case 85: Approach(); return true;
    case 86: Plunge(); return true;
    case 87:
      DosingAtPlunge();
      plzustand = 88;
      return true;
    case 88:
      LastX = ResumeX, LastY = ResumeY;
      // After a tool-up step no plunge took place, so the current Z becomes the last Z instead of
      // ResumeZ.
      LastZ = JobStep.StepToolUp ? MachinePosition[2] : ResumeZ;
      LastU = ResumeU;
      plzustand = 89;
      if (LaserHeight()) PushToolChange(2);
      return true;
    case 89:
      if (LaserHeight() && NcFormat()) BeginJobFeed();
      // A failed tool change leaves the start through state 40 in error recovery instead of going
      // to Go.
      if (ToolChangeFailed) {
        ErrorRecovery = 1;
        plzustand = 40;
      } else {
        plzustand = 95;
      }
      return true;
    case 90:
      if (Pv(P::WW) != 0 && StartTool == ActiveTool && ActiveTool != 0) ToolMacroOf(ActiveTool);
      plzustand = 91;
      // StateTick starts the 150-tick wait of state 91.
      StateTick = Tick;
      return true;
    case 91:
      // Polls standstill: wait 150 ticks, query @X, and in 92 loop back while AxesMoving is set.
      // Each loop restarts the wait.
      if (!StateTickAfter(150)) return true;
      RunQuery("@X\r");
      JobStepTimeout(0);
      plzustand = 92;
      if (JobTool == StartTool) LengthCheckAfterGrab();
      return true;
    case 92:
      if (!ReplyReceived) {
        // While no reply has come, the step timeout is armed with P::TOP.
        JobStepTimeout(Pv(P::TOP));
        return true;
      }
      plzustand = AxesMoving ? 91 : 93;
      StateTick = Tick;
      return true;
    case 93:
      ProtocolLine("Tool meas. check");
      plzustand = 94;
      // A tool measurement is pushed only for OEM 6 or 7 without P::WLDONE, with the start tool
      // already active, changer mode 4, automatic measuring and the measuring option on.
      if ((Pv(P::OEM) == 6 || Pv(P::OEM) == 7) && !Pv(P::WLDONE) && StartTool == ActiveTool && ActiveTool > 0 &&
          Pv(P::WW) == 4 && Pv(P::LAUTOMESS) && ToolMeasuringOn) {
        ProtocolLine("Tool meas. necessary");
        PushToolChange(MeasureRequest(ActiveTool));
        return true;
      }
      if (LaserHeight()) PushToolChange(2);
      return true;
    case 94:
      if (LaserHeight() && NcFormat()) BeginJobFeed();
      // OEM 6 and 7 lift Z to 0 and move to the UX/UY position before Go.
      if (Pv(P::OEM) == 6 || Pv(P::OEM) == 7) {
        RunSend("V3,Z0\r");
        RunSend("V1,X%d,Y%d\r", Pv(P::UX), Pv(P::UY));
      }
      if (ToolChangeFailed) {
        ErrorRecovery = 1;
        plzustand = 40;
      } else {
        plzustand = 95;
      }
      return true;
    case 95: Go(); return true;
    case 20:
      // With the controller offline the stream leaves for state 503 before any query.
      if (ControllerOffline) {
        plzustand = 503;
        return true;
      }
      QueryCount();
      plzustand = 21;
      return true;
    case 21:
      if (!ReplyReceived) {
        // The count reply may take longer, so the timeout here is ten times P::TOP.
        JobStepTimeout(Pv(P::TOP) * 10);
        return true;
      }
      TakeProgress();
      StateTick = Tick;
      MovesSinceSync = 0;
      plzustand = LoopStartState();
      return true;
    case 22:
      if (ControllerOffline) {
        plzustand = 503;
        return true;
      }
      // Every 150 ticks the count is queried. Between queries the buffer and override check runs.
      if (StateTickAfter(150)) {
        QueryCount();
        MovesSinceSync = 0;
        plzustand = 23;
        return true;
      }
      BufferRoomOrOverride();
      return true;
    case 23:
      if (ReplyReceived) {
        TakeProgress();
        plzustand = 22;
        StateTick = Tick;
      } else {
        JobStepTimeout(Pv(P::TOP) * 10);
      }
      // This runs after the reply check, so an XON sends the run to the loop start even when 22
      // was just set.
      BufferRoomOrOverride();
      return true;
    default: return false;
  }
}
