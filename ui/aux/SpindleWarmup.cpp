/*
 * Runs the spindle warm-up as a state machine: each call of SpindleWarmupStep does the work of the
 * case chosen by SpecialFunctionState, and the helpers move it on to the next state. Opening the
 * window goes 270, 271, then waits in kIdle. A run goes 280 to 283 to start the spindle and hold
 * each step's speed, then 284 to 286 to switch it off, pause and move on to the next step at 281.
 * A stop goes 272 to 274 and waits before returning to idle; the end (290) switches the spindle
 * off at once. WarmupStep, WarmupStartTick and WarmupDuration are shared by all cases, and the
 * window is only updated while it exists.
 */
#include "ui/aux/SpindleWarmup.h"

#include <QLabel>
#include <QPushButton>
#include <cstdio>
#include <string>

#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "app/SpindleOutput.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/aux/ServiceFunctions.h"
#include "ui/aux/SpindleWarmupDialog.h"
#include "ui/main/Quorvex.h"

int32_t WarmupStep = 0;
uint8_t WarmupStepActive[5] = {};
int32_t WarmupLastActiveStep = 0;
int32_t WarmupStartTick = 0;
int32_t WarmupDuration = 0;
uint8_t WarmupIdleShown = 0;

namespace {

// kIdle is the state in which the window waits for start; kEnd is the state SpecialFunctionState
// is left in after the end.
constexpr int32_t kIdle = 279, kEnd = 17;
constexpr int32_t kSteps = 5;
// Milliseconds taken off WarmupStartTick by a skip: Since then reads at least 30 minutes more, so
// any step or pause shorter than that ends at its next check.
constexpr int32_t kSkip = 1800000;
// Milliseconds after the first switch-off line before a stop returns to idle.
constexpr int32_t kStopSettle = 1000;

// Null when no window of this type is open, so every caller checks before touching controls.
TSpindelWarmlaufForm* Window() { return qobject_cast<TSpindelWarmlaufForm*>(SpindelWarmlaufForm); }

// k is 1-based, so step 1 reads DREHTEST1 and step 5 reads DREHTEST1 + 4.
int32_t StepSpeed(int32_t k) { return ParamTable[P::DREHTEST1 + k - 1].value; }
int32_t StepSeconds(int32_t k) { return ParamTable[P::DREHTESTZEIT1 + k - 1].value; }
bool StepIndexOk(int32_t k) { return k >= 1 && k <= kSteps; }

// The unsigned subtraction keeps the elapsed time right even when Tick has wrapped past tick.
int32_t Since(int32_t tick) { return static_cast<int32_t>(static_cast<uint32_t>(Tick) - static_cast<uint32_t>(tick)); }

void SetStatus(const std::string& text) {
  if (TSpindelWarmlaufForm* w = Window()) w->lSpindelWarmlaufStatus->setText(QString::fromStdString(text));
}

// " - mm:ss  " of what remains of WarmupDuration.
std::string Remaining() {
  // Clamped at zero so an overrun step shows 00:00; 83500 ms gives 83500 / 60000 = 1 and 83 % 60 =
  // 23, which is " - 01:23  ".
  int32_t remaining = WarmupDuration - Since(WarmupStartTick);
  if (remaining < 0) remaining = 0;
  char text[32];
  std::snprintf(text, sizeof text, " - %02d:%02d  ", remaining / 60000, (remaining / 1000) % 60);
  return text;
}

// A step counts only if both its speed and its time are non-zero. WarmupLastActiveStep ends as the
// highest such k, because later steps overwrite it.
void RecomputeActiveSteps() {
  for (int32_t k = 1; k <= kSteps; ++k) {
    WarmupStepActive[k - 1] = StepSpeed(k) != 0 && StepSeconds(k) != 0;
    if (WarmupStepActive[k - 1]) WarmupLastActiveStep = k;
  }
}

bool Active(int32_t k) { return StepIndexOk(k) && WarmupStepActive[k - 1]; }

void ShowIdle() {
  SetStatus(GetText(6, 196));
  if (TSpindelWarmlaufForm* w = Window()) w->ShowIdleLook(false);
}

// Resets the step and the button states so only start and end are usable, then puts the sequencer
// back in kIdle.
void BackToIdle() {
  ShowIdle();
  WarmupStep = 0;
  if (TSpindelWarmlaufForm* w = Window()) {
    w->FahrBtn->setEnabled(true);
    w->EndeBtn->setEnabled(true);
    w->StopBtn->setEnabled(false);
    w->HaltBtn->setEnabled(false);
  }
  SetStatus(GetText(6, 196));
  SpecialFunctionState = kIdle;
}

void CreateWindow() {
  ProtocolLine("Spindel Warmlauf");
  auto* w = new TSpindelWarmlaufForm(nullptr);
  // Window() finds the window through this global, so it must be set before anything asks for the
  // window.
  SpindelWarmlaufForm = w;
  w->FahrBtn->setText(QString::fromStdString(GetText(3, 23)));
  // Cleared so that state 271 shows the idle look once for this new window.
  WarmupIdleShown = 0;
  WarmupWindowPending = 1;
  SpecialFunctionState = 271;
}

void Begin() {
  WarmupStep = 1;
  WarmupStartTick = Tick;
  SendSpecialFunctionLine("@M1\r", 281);
  if (TSpindelWarmlaufForm* w = Window()) w->ShowRunningLook();
}

// The step's time counts from the spindle-on request made here, not from the step's first request.
void StepBegins() {
  if (!SpecialFunctionReplied()) return;
  WarmupStartTick = Tick;
  RecomputeActiveSteps();
  SendSpecialFunctionLine(SpindleOnLine(), 282);
}

void SpindleOnReplied() {
  if (!SpecialFunctionReplied()) return;
  SetStatus(GetText(6, 193) + " : " + std::to_string(WarmupStep));
  // An inactive step goes straight to switch-off (284), and PauseRunning then moves on without a
  // pause.
  if (!Active(WarmupStep)) {
    SpecialFunctionState = 284;
    return;
  }
  char line[kTestCommandLength];
  // The step's speed passes through SpindleSpeedToOutput before being written as a decimal after
  // "$D".
  std::snprintf(line, sizeof line, "$D%ld\r", static_cast<long>(SpindleSpeedToOutput(StepSpeed(WarmupStep))));
  SendSpecialFunctionLine(line, 283);
}

// Keeps replies coming about every 400 ms; an outstanding poll runs the reply time-out.
void Poll() {
  if (static_cast<uint32_t>(Tick) % 400 <= 4) SendSpecialFunctionLine("@X\r", SpecialFunctionState);
}

void StepRunning() {
  if (!SpecialFunctionReplied()) return;
  // Recomputed on every pass, so a time stored by a skip or start during the run takes effect at
  // once; for example 60 s becomes 60000 ms.
  WarmupDuration = StepSeconds(WarmupStep) * 1000;
  SetStatus(GetText(6, 193) + " " + std::to_string(WarmupStep) + Remaining());
  if (Since(WarmupStartTick) > WarmupDuration) {
    SpecialFunctionState = 284;
    return;
  }
  Poll();
}

void PauseRunning() {
  if (!SpecialFunctionReplied()) return;
  // A pause only follows an active step that is not the last active one. It is timed from the tick
  // set when the switch-off began.
  if (Active(WarmupStep) && WarmupStep != WarmupLastActiveStep) {
    const int32_t pause = ParamTable[P::DREHTESTPAUSE].value;
    // The product is widened to 64 bits so a large pause value cannot overflow before the
    // comparison.
    if (Since(WarmupStartTick) <= static_cast<int32_t>(static_cast<int64_t>(pause) * 1000)) {
      WarmupDuration = pause * 1000;
      SetStatus(GetText(6, 197) + " " + GetText(6, 193) + " " + std::to_string(WarmupStep) + Remaining());
      Poll();
      return;
    }
  }
  // After step 5 the run ends; otherwise state 281 starts the next step.
  if (WarmupStep >= kSteps) {
    BackToIdle();
    return;
  }
  ++WarmupStep;
  SpecialFunctionState = 281;
}

void Stopped() {
  if (!SpecialFunctionReplied()) return;
  // Returns to idle only once a reply has come and more than kStopSettle ms have passed since the
  // stop began.
  if (Since(WarmupStartTick) > kStopSettle) BackToIdle();
}

}  // namespace

void SpindleWarmupStep() {
  // States outside the warm-up's cases fall to default and are ignored.
  switch (SpecialFunctionState) {
    case 270: CreateWindow(); break;
    case 271:
      if (!WarmupIdleShown) {
        WarmupIdleShown = 1;
        ShowIdle();
      }
      SpecialFunctionState = kIdle;
      break;
    case 280: Begin(); break;
    case 281: StepBegins(); break;
    case 282: SpindleOnReplied(); break;
    case 283: StepRunning(); break;
    // The end of a step and the stop both switch off in two lines, then time the pause or
    // the settling from the first.
    case 284:
    case 272:
      // The pause after a step and the settling after a stop are both timed from this tick.
      WarmupStartTick = Tick;
      SendSpecialFunctionLine("$D0\r", SpecialFunctionState + 1);
      break;
    case 285:
    case 273:
      // Each branch moves to the state after its own: 285 to 286 and 273 to 274.
      if (SpecialFunctionReplied()) SendSpecialFunctionLine(SpindleOffLine(), SpecialFunctionState + 1);
      break;
    case 286: PauseRunning(); break;
    case 274: Stopped(); break;
    case 290:
      // Ended during a step: the spindle must not keep turning.
      if (WarmupStep != 0) SwitchWarmupSpindleOff();
      WarmupStep = 0;
      SpecialFunctionState = kEnd;
      break;
    default: break;
  }
}

// In idle this starts a run. During a run it moves the start tick back by kSkip, so the next
// StepRunning or PauseRunning check sees the time as over and skips on.
void StartWarmupOrNextStep() {
  if (SpecialFunctionState == kIdle)
    SpecialFunctionState = 280;
  else
    WarmupStartTick -= kSkip;
}

void StopWarmup(int32_t) { SpecialFunctionState = 272; }

void EndWarmup() { SpecialFunctionState = 290; }

// Sends both switch-off lines directly on the controller channel, whatever the sequencer state,
// without waiting for replies.
void SwitchWarmupSpindleOff() {
  TQuorvex::ControllerChannel.SendString("$D0\r");
  TQuorvex::ControllerChannel.SendString(SpindleOffLine());
}
