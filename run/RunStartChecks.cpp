// The start of a run: the checks and questions (state 0), homing first (1), the set-up and
// the queue of start lines (2), sending them one per reply (3, 4), the start position (5).
#include <QLabel>
#include <QPushButton>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/QuestionBox.h"
#include "app/ToolLengthRoutines.h"
#include "app/UnitArithmetic.h"
#include "app/LogFile.h"
#include "core/host/EventCodeQueue.h"
#include "core/host/Protocol.h"
#include "core/host/ReceivePump.h"
#include "core/host/ReceiveState.h"
#include "job/DispensePass.h"
#include "job/JobLoadFlags.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"
#include "operations/InputMessages.h"
#include "operations/Macro.h"
#include "preview/JobLimits.h"
#include "run/JobOverrides.h"
#include "run/JobProgress.h"
#include "run/JobRun.h"
#include "run/JobRunFrame.h"
#include "run/JobRunView.h"
#include "run/JobSeek.h"
#include "run/JobStartValues.h"
#include "run/NewJobLoaded.h"
#include "run/RunLines.h"
#include "run/RunTimeouts.h"
#include "run/SpindleOverrideInverted.h"
#include "run/StepFeeder.h"
#include "run/TangentAngle.h"
#include "run/ThcMacroLists.h"
#include "run/ToolPlaces.h"
#include "run/dialogs/PlottenPanel.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTextStores.h"
#include "settings/PrintMode.h"
#include "settings/RegistryValues.h"
#include "settings/ServicePin.h"
#include "settings/UserLevels.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"
#include "ui/params/ToolCount.h"

#include <QAbstractButton>

namespace {
// The profile values last sent, per tool (plunge, feed, lift, brake) and per rapid axis.
int32_t SentPlunge[31], SentFeed[31], SentLift[31], SentBrake[31];
// Starts at -1, so on the first run every axis whose speed differs from -1 gets its lines queued.
int32_t SentRapid[4] = {-1, -1, -1, -1};
int32_t SentManualZ[2] = {-1, -1};
// The per-tool memories are filled with -1 on the first QueueToolProfiles call only.
bool SentMemoryReady = false;

void QueueLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
void QueueLine(const char* format, ...) {
  // The last slot is kept for the terminator, so at most kInitQueueSlots - 1 lines fit and any
  // further line is dropped. Each line is cut to kInitQueueSlotSize.
  if (InitQueueIndex >= kInitQueueSlots - 1) return;
  va_list args;
  va_start(args, format);
  std::vsnprintf(InitQueue[InitQueueIndex], kInitQueueSlotSize, format, args);
  va_end(args);
  ++InitQueueIndex;
  // The empty next slot marks the end of the queue for state 4.
  InitQueue[InitQueueIndex][0] = '\0';
}

// A check box or radio button of the parameters dialog by name: enabled, and checked when
// asked; false when the dialog or the control is not there.
bool PageBox(const char* name, bool mustBeChecked) {
  if (!PagesDlg) return false;
  auto* box = PagesDlg->findChild<QAbstractButton*>(QString::fromLatin1(name));
  return box && box->isEnabled() && (!mustBeChecked || box->isChecked());
}

void EndAtStart() { EndJobRun(); }

// A question between PUSH and POP of program state 14; the answer.
int32_t AskRunQuestion(int32_t kind) {
  ZustandOp(PUSH, ZsQuestion);
  // Frage holds the question box only while Ask runs and is nulled after it is deleted.
  Frage = new TFrage(Quorvex);
  const int32_t answer = Frage->Ask(kind);
  delete Frage;
  Frage = nullptr;
  ZustandOp(POP, 0);
  return answer;
}

bool ToolChoice(int32_t n) {
  // A tool takes part when the job uses it and its WA1 is set. Without a changer mode only the
  // active tool or tool 1 qualifies.
  return ToolUsedInJob(n) && ToolPv(P::WA1, n) && (Pv(P::WW) != 0 || n == ActiveTool || n == 1);
}

int32_t LimitedToAxes(int32_t v) {
  // Returns GMX when v exceeds it, else GMY when v exceeds that, else v. With GMX 5000 and GMY
  // 4000, 4500 gives 4000.
  if (v > Pv(P::GMX)) return Pv(P::GMX);
  if (v > Pv(P::GMY)) return Pv(P::GMY);
  return v;
}

void QueueToolProfiles() {
  if (!SentMemoryReady) {
    for (int i = 0; i < 31; ++i) SentPlunge[i] = SentFeed[i] = SentLift[i] = SentBrake[i] = -1;
    SentMemoryReady = true;
  }
  // At most 30 tools, so tool numbers index the 31-entry memories directly; entry 0 is never used.
  const int32_t tools = ToolCount < 30 ? ToolCount : 30;
  for (int32_t n = 1; n <= tools; ++n) {
    if (!ToolChoice(n)) continue;
    const int32_t v = LimitedToAxes(ToolPv(P::WE1, n));
    // A plunge line is queued only when the limited value changed. It also carries the tool's
    // WBD1, which is compared only in the feed pass.
    if (v != SentPlunge[n]) QueueLine("#E%d,%ld,%ld\r", 100 + n, static_cast<long>(v), static_cast<long>(ToolPv(P::WBD1, n)));
    SentPlunge[n] = v;
  }
  for (int32_t n = 1; n <= tools; ++n) {
    if (!ToolChoice(n)) continue;
    int32_t v = ToolPv(P::WV1, n);
    // The THC cut speed replaces the tool feed, and a laser speed replaces both when it is set and
    // tool parameters are off.
    if (ThcActive && Pv(P::ZHKSCHNITTGES) > 0) v = Pv(P::ZHKSCHNITTGES);
    if (LaserActive() && Pv(P::GESLASER) > 0 && !Pv(P::LASERTOOLPAR)) v = Pv(P::GESLASER);
    v = LimitedToAxes(v);
    if (v != SentFeed[n] || ToolPv(P::WBD1, n) != SentBrake[n])
      QueueLine("#E%d,%ld,%ld\r", 200 + n, static_cast<long>(v), static_cast<long>(ToolPv(P::WBD1, n)));
    SentFeed[n] = v;
    SentBrake[n] = ToolPv(P::WBD1, n);
  }
  VectorSpeed3D = 0;
  // Vector speed and axis speeds restart from their parameters for every run.
  AxisSpeedX = Pv(P::GEX), AxisSpeedY = Pv(P::GEY), AxisSpeedZ = Pv(P::GEZ);
  for (int32_t n = 1; n <= tools; ++n) {
    if (!ToolChoice(n)) continue;
    const int32_t v = LimitedToAxes(ToolPv(P::WAU1, n));
    if (v != SentLift[n]) QueueLine("#E%d,%ld,%ld\r", 300 + n, static_cast<long>(v), static_cast<long>(ToolPv(P::WBD1, n)));
    SentLift[n] = v;
  }
}

void QueueRapidSpeeds() {
  struct Axis {
    unsigned speed, max;
    int first, second;
  };
  const Axis axes[4] = {{P::GEX, P::GMX, 1, 4}, {P::GEY, P::GMY, 2, 5}, {P::GEZ, P::GMZ, 3, 6}, {P::X4GE, P::X4GM, 7, 8}};
  for (int a = 0; a < 4; ++a) {
    // The fourth axis is handled only when that axis is on, and it is last, so break ends the
    // loop.
    if (a == 3 && !FourthAxisOn) break;
    // The rapid speed is capped by the axis maximum. Its slow line gets a fifth of that, but at
    // least 10: 3000 sends 600 and 40 sends 10.
    const int32_t v = std::min(Pv(axes[a].speed), Pv(axes[a].max));
    if (v == SentRapid[a]) continue;
    SentRapid[a] = v;
    const int32_t slow = v / 5 < 10 ? 10 : v / 5;
    QueueLine("#G%d,%ld\r", axes[a].first, static_cast<long>(v));
    QueueLine("#G%d,%ld\r", axes[a].second, static_cast<long>(slow));
    if (a == 3) RotarySpeed = slow;
  }
  const unsigned manual[2] = {P::GM1Z, P::GM2Z};
  // Manual Z speeds go out as #G82 and #G86 only when they changed.
  for (int i = 0; i < 2; ++i)
    if (Pv(manual[i]) != SentManualZ[i]) {
      SentManualZ[i] = Pv(manual[i]);
      QueueLine("#G%d,%ld\r", i == 0 ? 82 : 86, static_cast<long>(SentManualZ[i]));
    }
  // #G8 is sent again with P::X4GE / 5 whenever RotarySpeed is nonzero and differs from that
  // value.
  if (RotarySpeed != 0 && Pv(P::X4GE) / 5 != RotarySpeed) {
    RotarySpeed = Pv(P::X4GE) / 5;
    QueueLine("#G8,%ld\r", static_cast<long>(RotarySpeed));
  }
}

void QueuePathMode() {
  // Formats 3, 4 and 6 with P::DM2 on controller version 15000 or later use the second #C14 value
  // of each branch, which is 16 higher (17/1, 49/33, 19/3).
  const bool d = (DataFormat == 3 || DataFormat == 4 || DataFormat == 6) && Pv(P::DM2) && ControllerVersion >= 15000;
  const int32_t b = Pv(P::BAHNFAKTOR);
  if (!PathFactorAvailable || b == 0) {
    QueueLine(d ? "#C14,17\r" : "#C14,1\r");
  } else if (b > 24 && ((ControllerVariant == 0 && ControllerVersion > 16052) ||
                        (ControllerKindFlag && ControllerVersion > 18027))) {
    QueueLine(d ? "#C14,49\r" : "#C14,33\r");
    QueueLine("#C28,%d\r", b - 24);
  } else {
    QueueLine(d ? "#C14,19\r" : "#C14,3\r");
    // #C21 is the mean of GMX and GMY times b / 10. GMX 4000, GMY 6000 and b 10 give 5000. #C20 is
    // formed the same way from GSX and GSY, but is at least 10.
    QueueLine("#C21,%ld\r", static_cast<long>((Pv(P::GMX) + Pv(P::GMY)) * 0.5 * b * 0.1));
    long c20 = static_cast<long>((Pv(P::GSX) + Pv(P::GSY)) * 0.5 * b * 0.1);
    QueueLine("#C20,%ld\r", c20 < 10 ? 10L : c20);
    for (const char* l : {"#C24,30\r", "#C25,50\r", "#C26,5\r", "#C27,5\r", "#C28,1\r"}) QueueLine("%s", l);
  }
}

void QueueThcLines() {
  if (!ThcActive) return;
  // Torch-height mode 3, modes 4 and 5, and every other mode each queue their own fixed lines.
  // Mode 2 differs from the rest only in #C60,2.
  switch (Pv(P::ZHKENA)) {
    case 3:
      for (const char* l : {"#C56,120\r", "#C60,2\r", "#Q90,079h,1,0\r", "#Q91,079h,0,0\r", "#I200,079h,5,1\r",
                            "#I221,079h,4,1\r", "@Q90,0\r", "@Q91,0\r"})
        QueueLine("%s", l);
      break;
    case 4: case 5:
      for (const char* l : {"#C56,0\r", "#C60,2\r", "@Q116,0\r", "@Q90,0\r", "#Q90,0,0,0\r", "@Q91,0\r", "#Q91,0,0,0\r"})
        QueueLine("%s", l);
      break;
    default: {
      const bool two = Pv(P::ZHKENA) == 2;
      for (const char* l : {"@Q90,0\r", "@Q91,0\r", "#C56,0\r", two ? "#C60,2\r" : "#C60,1\r", "#Q90,0,0,0\r",
                            "#Q91,0,0,0\r", "@Q116,0\r"})
        QueueLine("%s", l);
    }
  }
}

// Gates the #C498 and #C499 lines.
bool PowerControllerCondition() { return ControllerVariant != 0 || ControllerVersion >= 16071; }

void SendFeedOverrideLine() {
  if (FeedOverride == 100)
    QueueLine("@O0\r");
  else
    QueueLine("@O%d\r", FeedOverride);
}

void QueueStartLines() {
  // The queue is rebuilt from its first slot on every start.
  InitQueueIndex = 0;
  InitQueue[0][0] = '\0';
  SendFeedOverrideLine();
  if (SpindleOverride == 100)
    QueueLine("@C0\r");
  else if (SpindleOverrideInverted(0))
    QueueLine("@C%d\r", 200 - SpindleOverride < 10 ? 10 : 200 - SpindleOverride);
  else
    QueueLine("@C%d\r", SpindleOverride);
  ShowOverrideLabels();
  if (!HomingAvailable) QueueLine("@D01\r");
  QueueLine("@M0\r");
  if (ThcActive && Pv(P::ZHKENA) == 4) QueueLine("#Q216,0,0,0\r");
  if (Printing3DActive) {
    // A paused 3D print continues at ResumeU, while a new one starts U at 0.
    LastU = JobPaused ? ResumeU : 0;
    QueueLine("#PU,%d\r", LastU);
    QueueLine("@PU\r");
  }
  QueueToolProfiles();
  QueueRapidSpeeds();
  // NC data uses #C2,9 only with the fourth axis on and an OEM value other than 6 or 7. Format 4
  // uses #C2,1. Other data uses #C2,1 with a loaded surface map and #C2,4 otherwise.
  if (NcFormat())
    QueueLine(FourthAxisOn && (Pv(P::OEM) == 6 || Pv(P::OEM) == 7) ? "#C2,1\r" : FourthAxisOn ? "#C2,9\r" : "#C2,1\r");
  else if (DataFormat == 4)
    QueueLine("#C2,1\r");
  else
    QueueLine(SurfaceCorrectionOn && SurfaceMapLoaded ? "#C2,1\r" : "#C2,4\r");
  QueuePathMode();
  if (ControllerVersion >= 15000) {
    QueueLine("#C43,1\r");
    EndMarkersOn = 1;
  } else {
    EndMarkersOn = 0;
  }
  if (RotaryAxisOn && Pv(P::UR)) {
    UpdateRotaryAxisFactor();
    QueueLine("#NU,%ld\r", static_cast<long>(RotaryAxisFactor));
    // The product is taken in 64 bits and is 0 when X4AN is 0, then raised to at least 500. X4GM
    // 3600, factor 1000 and X4AN 3600 give 1000.
    const int64_t mu = Pv(P::X4AN) ? static_cast<int64_t>(Pv(P::X4GM)) * RotaryAxisFactor / Pv(P::X4AN) : 0;
    QueueLine("#MU,%ld\r", static_cast<long>(mu < 500 ? 500 : mu));
  }
  QueueThcLines();
  if (ControllerVariant == 0 && ControllerVersion >= 16060) QueueLine(Pv(P::ZWEIRAMP) ? "#C61,4\r" : "#C61,0\r");
  QueueLine("@N0\r");
  EndMarkerCount = 0;
  // The replies to these two queries set ThcDirection in state 4.
  QueueLine("@I176\r");
  QueueLine("@I175\r");
  if (ThcActive && Pv(P::ZHKENA) == 4) QueueLine("#Q216,079h,2,0\r");
  const bool reduce = (Pv(P::MCD) && Pv(P::UD) && Pv(P::DOREDUKTION)) || (LaserActive() && Pv(P::KLREDUKTION));
  if (reduce) {
    QueueLine("#C485,1\r");
    // The minimum power percent is scaled to 0 to 255: 40 sends 102.
    if (PowerControllerCondition()) QueueLine("#C498,%d\r", Pv(P::LASERMINPWM) * 255 / 100);
  } else {
    QueueLine("#C485,0\r");
  }
  if (PowerControllerCondition()) QueueLine(TangentialOn && Pv(P::UT) ? "#C499,1\r" : "#C499,0\r");
  // The save-next line needs the box checked, controller variant 0 and version 16083 or later.
  // Auto repeat adds I-255 and I255 after @X.
  const bool saveNext = PageBox("cbSaveNextJob", true) && ControllerVariant == 0 && ControllerVersion >= 16083;
  if (saveNext) QueueLine("@A1\r");
  QueueLine("@M2\r");
  QueueLine("@X\r");
  if (saveNext && PageBox("cbAutoRepeatJob", true)) {
    QueueLine("I-255\r");
    QueueLine("I255\r");
  }
  // State 3 sends from the first slot.
  InitQueueIndex = 0;
}

// Registry start overrides of the special machines: only 1..199 count; any other value is
// reset and ignored.
void TakeRegistryOverride(RegValueId start, RegValueId current, int32_t& override, const char* line) {
  int32_t v = 0;
  if (RegReadValue(start, &v, nullptr, nullptr, 0) && v >= 1 && v <= 199) {
    override = v;
    ProtocolLine(line);
  }
  // The start value is always cleared, and the current value is written whether or not it changed,
  // so each registry start value counts for one run only.
  RegWriteValue(start, 0, 0, nullptr);
  RegWriteValue(current, override, 0, nullptr);
}

void SetUp() {
  ErrorRecovery = 0;
  // A message dismissed while its input stayed active comes back for the new job.
  if (InputMessagesOn)
    for (InputMessageRecord& r : InputMessageTable)
      if (r.acknowledged != 0) r.active = r.acknowledged;
  // Critical areas are switched on for controller version 16099 or later when any of the three is
  // enabled.
  if (ControllerVersion >= 16099 && (Pv(P::KB1ON) || Pv(P::KB2ON) || Pv(P::KB3ON)) && Quorvex)
    Quorvex->imKritischerBereichAnClick();
  if (RotaryAxisOn && Pv(P::UR)) UpdateRotaryAxisFactor();
  if (TangentialOn && Pv(P::UT) && Pv(P::X4AN) != 0) {
    // Corner limits are converted from degrees to radians: 30 becomes about 0.5236.
    TangentCornerLimit[0] = Pv(P::SCHNW1) * M_PI / 180.0;
    TangentCornerLimit[1] = Pv(P::SCHNW2) * M_PI / 180.0;
    TangentLastOutput = MachinePosition[3];
    // The angle is brought into -π to π. With X4AN 3600 and U 5400 the angle 3π becomes π.
    double a = MachinePosition[3] * 2.0 * M_PI / Pv(P::X4AN);
    while (a > M_PI) a -= 2 * M_PI;
    while (a < -M_PI) a += 2 * M_PI;
    TangentLastAngle = a;
    if (Pv(P::DREH360)) {
      // With 360-degree turning the window begins at -X4OFF in radians and spans one full turn.
      TangentWindow[0] = -Pv(P::X4OFF) * 2.0 * M_PI / Pv(P::X4AN);
      TangentWindow[1] = TangentWindow[0] + 2 * M_PI;
    }
  }
  JobStepTimeout(0);
  ProfilePending = 1;
  MotionSent = 0;
  ResumePlunge = 0;
  SpindleValue = 0;
  TangentCornerState = 0;
  PendingMacro = 0;
  ThcDirection = 0;
  if (!PlottenPanel) PlottenPanel = new TPlottenPanel(nullptr);
  if (PlottenPanel->StopBtn) PlottenPanel->StopBtn->setEnabled(true);
  const bool spindleOverride = SpindleOverrideOn && ControllerVersion >= 14001;
  // Spindle-override labels are disabled unless the option is on and the controller is version
  // 14001 or later. The buttons stay enabled here under 3D printing.
  if (!spindleOverride) {
    for (QWidget* w : {static_cast<QWidget*>(PlottenPanel->Label5), static_cast<QWidget*>(PlottenPanel->Label6)})
      if (w) w->setEnabled(false);
    if (Quorvex && Quorvex->Label39) Quorvex->Label39->setEnabled(false);
    if (!Printing3DActive)
      for (QWidget* w : {static_cast<QWidget*>(PlottenPanel->BtnSOMinus), static_cast<QWidget*>(PlottenPanel->BtnSOPlus)})
        if (w) w->setEnabled(false);
  }
  ShowOverrideLabels();
  RunDialogOpen = 1;
  PlottenPanel->RunMark = 1;
  UpdateJobRunView();
  ToolIsUp = 1;
  // The last position starts from the machine position, so the first moves are measured from
  // there.
  LastX = MachinePosition[0], LastY = MachinePosition[1], LastZ = MachinePosition[2], LastU = MachinePosition[3];
  // An offline controller leaves for state 500 before the queue is built or any override is reset.
  if (ControllerOffline) {
    plzustand = 500;
    return;
  }
  ReplyReceived = 0;
  XoffReceived = XonReceived = 0;
  InitQueueIndex = 0;
  const int32_t reset = Pv(P::OVRRESET);
  // Overrides go back to their start values always for P::OVRRESET 3, after a newly loaded job for
  // 2, and on a pending reset for 0. The flags are cleared only then.
  if (reset == 3 || (reset == 2 && NewJobLoaded) || (reset == 0 && OverrideResetPending)) {
    NewJobLoaded = 0;
    OverrideResetPending = 0;
    FeedOverride = Pv(P::STARTVOR);
    SpindleOverride = Pv(P::STARTSPIN);
  }
  if (Pv(P::RAVENTO) || Pv(P::SULPER)) {
    TakeRegistryOverride(RegValueId::StartSpdOvr, RegValueId::CurrentSpdOvr, FeedOverride, "Registry StartSpdOvr");
    TakeRegistryOverride(RegValueId::StartSpindleSpdOvr, RegValueId::CurrentSpindleSpdOvr, SpindleOverride,
                         "Registry StartSpindleSpdOvr");
  }
  QueueStartLines();
  // State 3 sends the queue one line per reply.
  plzustand = 3;
}

bool StartChecks() {
  // A false return ends the run in state 0. A missing service pin or a No answer stops it.
  if (UserLevelsOn && Pv(P::MATINST) == 1 && !AskServicePin(Quorvex)) return false;
  if (Pv(P::JOBANDSAVE) && Quorvex) Quorvex->ParamSichernClick();
  LiftAfterSeek = 0;
  StartPen = CurrentPen;
  EndViaStop = 0;
  if (Pv(P::MONMAG) && !AwayFromChangerPositions() && AskRunQuestion(34) == QuestionNo) return false;
  if (ProbeOptionOn && Pv(P::MONTASTER) && !AwayFromLengthSensor() && AskRunQuestion(33) == QuestionNo) return false;
  if (ToolMeasuringOn && Pv(P::WLENA)) {
    if (Pv(P::WLENR) != 0) {
      plzustand = 1;
      UpdateRefToolLength();
    } else {
      // Ok makes tool 1 active and sets P::WLENR. Cancel ends the run. Any other answer leaves
      // plzustand unchanged.
      const int32_t answer = AskRunQuestion(11);
      if (answer == QuestionOk) {
        ActiveTool = 1;
        ParamTable[P::WLENR].value = 1;
        UpdateRefToolLength();
        plzustand = 1;
      } else if (answer == QuestionCancel) {
        return false;
      }
    }
  } else {
    plzustand = 1;
  }
  if ((Pv(P::FARB3D) == 2 || Pv(P::FARB3D) == 3) && !LaserActive()) QuantizeJobPower();
  ZeroZChange = 0;
  SpindleOverrideInverted(1);
  // Torch-height macro lists are freed on each start and rebuilt only when torch-height control,
  // P::UP and P::MCP are all on.
  FreeThcMacroLists();
  if (ThcActive && Pv(P::UP) && Pv(P::MCP)) {
    BuildThcMacroLists();
    ThcCorrection = 0;
    MacrosEnabled = 1;
    ParamTable[P::MAKIA].value = 0;
    ThcInputState = 0;
  }
  return true;
}

void StartPosition() {
  if (ToolChangerOn && (Pv(P::OEM) == 6 || Pv(P::OEM) == 7)) {
    // Mode 1 holds when the axis is below its limit and mode 2 when it is above. Any other mode
    // always holds, so an unset X or Y mode never blocks the other.
    auto holds = [](unsigned mode, unsigned limit, int axis) {
      const int32_t m = Pv(mode);
      return m == 1 ? MachinePosition[axis] < Pv(limit) : m == 2 ? MachinePosition[axis] > Pv(limit) : true;
    };
    const bool anyXY = Pv(P::WWCXA) != 0 || Pv(P::WWCYA) != 0;
    // With WWCXA 1, WWCXP 1000, X at 500 and WWCYA 0, xy is true and Z is lifted.
    const bool xy = anyXY && holds(P::WWCXA, P::WWCXP, 0) && holds(P::WWCYA, P::WWCYP, 1);
    const bool z = Pv(P::WWCZA) != 0 && holds(P::WWCZA, P::WWCZP, 2);
    if (xy || z) {
      ProtocolLine("Collision warning, Z up");
      if (Pv(P::ATCZN0))
        RunSend("V3,Z%ld\r", static_cast<long>(Pv(P::WWZ1)));
      else
        RunSend("V3,Z0\r");
    }
  }
  RunSend(Pv(P::ZAXDIS) || Pv(P::OVRALL) == 1 ? "C08\r" : "C10\r");
  if (RotaryAxisOn && Pv(P::UR)) {
    // A rotary axis starts at UY on the Y axis when that radio button is checked, and at UX on X
    // otherwise.
    if (PageBox("RB2RAEna", true))
      RunSend("V2,Y%ld\r", static_cast<long>(Pv(P::UY)));
    else
      RunSend("V1,X%ld\r", static_cast<long>(Pv(P::UX)));
  }
  JobRunRequest = 1;
  if (JobDataEnd) {
    JobCommandTotal = SeekJobCommand(-2, NcFormat() ? 3 : 1, 0);
    if (NcFormat()) BeginJobFeed();
    if (StartFromMode > 0) {
      // b counts the commands of all copies: per copy times the X and Y copy counts, each counting
      // only above 1.
      int64_t b = CommandsPerCopy;
      if (Pv(P::NUANZX) > 1) b *= Pv(P::NUANZX);
      if (Pv(P::NUANZY) > 1) b *= Pv(P::NUANZY);
      switch (StartFromMode) {
        // Modes 1 and 3 read the value in ten-thousandths of b: with b 20000, 2500 moves the count
        // by 5000, a quarter.
        case 1: JobCommandCount = static_cast<int32_t>(b * StartFromValue * 0.0001); break;
        case 2:
          if (NcFormat()) {
            int32_t line = StartFromValue;
            auto first = [](int32_t l) {
              for (int32_t n = 1; n <= CommandsPerCopy && n < kSourceLineTableSize; ++n)
                if (SourceLineOfCommand(n) == l) return n;
              return 0;
            };
            // NC data starts at the first command of the given source line, trying the following
            // lines while none matches. The count stays 0 when no command is found.
            int32_t n = first(line);
            while (n == 0 && line < CommandsPerCopy) n = first(++line);
            JobCommandCount = n;
          } else {
            // Plot data starts at the first command whose source line lies past the value.
            JobCommandCount = 0;
            for (int32_t n = 1; n <= CommandsPerCopy && n < kSourceLineTableSize; ++n)
              if (SourceLineOfCommand(n) > StartFromValue) {
                JobCommandCount = n;
                break;
              }
          }
          break;
        case 3: JobCommandCount -= static_cast<int32_t>(b * StartFromValue * 0.0001); break;
        case 4: JobCommandCount -= StartFromValue; break;
        default: break;
      }
      char line[64];
      std::snprintf(line, sizeof line, "Start from... (%d) : %d", StartFromMode, StartFromValue);
      ProtocolLine(line);
      WriteLogFile(line);
      // Request 2 makes StartKind resume from the computed count.
      JobRunRequest = 2;
    }
  } else {
    JobCommandTotal = JobRecordCountNow();
  }
  plzustand = 80;
  // Event code 554 turns the request into a resume (2) and 552 into a restart (3), the cases
  // StartKind checks. Each code is cleared once used.
  if (LastEventCode == 554) JobRunRequest = 2, LastEventCode = 0;
  if (LastEventCode == 552) JobRunRequest = 3, LastEventCode = 0;
  if (JobCommandCount != 0 && (Pv(P::RESUME) || StartFromMode > 0)) {
    ShowJobProgress(JobCommandCount, JobCommandTotal);
    const int32_t perCopyRow = CommandsPerCopy * (Pv(P::NUANZX) > 1 ? Pv(P::NUANZX) : 1);
    if (CommandsPerCopy < 1 || (Pv(P::NUANZX) <= 1 && Pv(P::NUANZY) < 2)) {
      CopyRow = CopyColumn = 0;
    } else {
      // With 100 commands per copy, 3 copies in X and a count of 750, the row is 750 / 300 = 2 and
      // the column is (750 - 600) / 100 = 1.
      CopyRow = JobCommandCount / perCopyRow;
      CopyColumn = (JobCommandCount - CopyRow * perCopyRow) / CommandsPerCopy;
    }
  }
}
}  // namespace

bool RunStartCheckState(int32_t s) {
  switch (s) {
    case 0:
      if (!StartChecks()) EndAtStart();
      return true;
    case 1:
      // State 2 is set before the push, so SetUp follows whether or not homing is pushed. Homing
      // is pushed only for a fresh, online start with homing available.
      plzustand = 2;
      if (Pv(P::REFJOB) && !ControllerOffline && (JobCommandCount == 0 || !Pv(P::RESUME)) && StartFromMode < 1 &&
          HomingAvailable)
        ZustandOp(PUSH, ZsHoming);
      return true;
    case 2: SetUp(); return true;
    case 3: {
      ReplyReceived = 0;
      const char* line = InitQueue[InitQueueIndex];
      TQuorvex::ControllerChannel.SendString(line);
      // Lines not starting with @ or #, such as I-255, get no reply, so state 4 continues at once.
      if (line[0] != '@' && line[0] != '#') ReplyReceived = 1;
      JobStepTimeout(0);
      plzustand = 4;
      return true;
    }
    case 4: {
      if (!ReplyReceived) {
        JobStepTimeout(Pv(P::TOP));
        return true;
      }
      const char* sent = InitQueue[InitQueueIndex];
      const char* reply = LastReplyLine();
      // A reply of at least 7 characters with '1' at index 6 sets ThcDirection to 1 for @I176 and
      // to -1 for @I175.
      const bool on = std::strlen(reply) >= 7 && reply[6] == '1';
      if (on && std::strncmp(sent, "@I176", 5) == 0) ThcDirection = 1;
      if (on && std::strncmp(sent, "@I175", 5) == 0) ThcDirection = -1;
      MarkJobFeed(0);
      RepeatCount = 0;
      ++InitQueueIndex;
      // An empty next slot ends the queue, and the run goes to the start position.
      plzustand = InitQueue[InitQueueIndex][0] ? 3 : 5;
      return true;
    }
    case 5: StartPosition(); return true;
    default: return false;
  }
}

// Marks every feed value as unsent (-1), so the next QueueToolProfiles compares each chosen tool's
// feed against -1 again.
void ReloadToolFeedProfiles() {
  for (int32_t& v : SentFeed) v = -1;
}
