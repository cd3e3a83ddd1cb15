/*
 * Reads everything that can steer a running job: remote override values in the registry, the
 * handwheel, one queued event code per call, and the torch-height timers. These end up as
 * JobRunRequest answers to the resume question, override keys, torch-height direction and stop
 * flags, a StopRun to step 40, or a CancelJob. The order of PollJobRunInputs fixes which source is
 * seen first in each call.
 */
#include "run/JobRunInputs.h"

#include <QCheckBox>

#include "app/MotionMessageBox.h"
#include "app/ProgramGlobals.h"
#include "core/host/EventCodeQueue.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "manual/HandwheelInput.h"
#include "operations/Macro.h"
#include "run/JobOverrides.h"
#include "run/JobRun.h"
#include "run/JobRunView.h"
#include "run/dialogs/PlottenPanel.h"
#include "run/RunControl.h"
#include "run/RunTimeouts.h"
#include "settings/KeyFile.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "ui/main/Quorvex.h"
#include "operations/ConnectionFacts.h"

// The arc-good input is on now; ThcArcGoodSeen means it was on since the release.
int32_t ThcArcGood = 0;
int32_t ThcArcGoodSeen = 0;
int32_t ThcArcLostTick = 0;
int32_t ThcFaultPending = 0;
int32_t ThcFaultTick = 0;
// The torch-height down and up inputs are held.
int32_t ThcDownInput = 0, ThcUpInput = 0;
// Modifier keys that are held. They add 1000 and 2000 to the following codes.
uint8_t AltKeyHeld = 0, ShiftKeyHeld = 0;
// The keypad code (549 or 550) that cancelled the job.
int32_t KeypadRefParkCode = 0;

namespace {
// Indexes into KeyCodeTable. A key's release arrives as its code plus 128.
enum KeyEntry : int {
  kAlt = 0, kShift = 1, kStart = 2, kStop = 3, kSpindleUp = 31, kSpindleDown = 32, kFeedUp = 33, kFeedDown = 34,
  kZUp = 35, kZDown = 36, kEsc = 37, kWheel = 62, kQuit = 63,
};

int32_t Param(int n) { return ParamTable[n].value; }
int32_t Key(int entry) { return KeyCodeTable[entry]; }
// The resume question is open while the run waits at step 80 with a resume point.
bool ResumeQuestionOpen() { return plzustand == 80 && JobCommandCount != 0; }

void CloseToolChangeBox() {
  if (FahrMeldung) FahrMeldung->done(0);
}

// Only the listed step codes count; anything else a remote program left there is wiped.
void RemoteOverride(RegValueId id, const char* trace, int32_t upValue, std::initializer_list<int32_t> downValues,
                    int32_t code) {
  // A missing or zero value does nothing. Otherwise the value is traced and reset to 0, so each
  // request is handled once. For example, for IncDecSpdOvr, 1 raises the feed, -1 or 2 lowers it,
  // and 3 is only wiped.
  int32_t v = 0;
  if (!RegReadValue(id, &v, nullptr, nullptr, 0) || v == 0) return;
  ProtocolLine(trace);
  RegWriteValue(id, 0, 0, nullptr);
  if (v == upValue) {
    HandleJobOverrideKey(code);
    return;
  }
  for (int32_t d : downValues)
    if (v == d) HandleJobOverrideKey(-code);
}

// Sends the run to stop step 40 as a recovery and cancels any running macro.
void StopRun() {
  plzustand = 40;
  ErrorRecovery = 1;
  CancelMacro();
}

void PollHandwheel() {
  // The handwheel is read only when HANDRAD is set and the wheel is present.
  if (Param(P::HANDRAD) == 0 || !HandwheelInput.Present) return;
  if (ResumeQuestionOpen()) {
    // During the resume question, start answers resume (2) and stop answers restart (3). Each flag
    // is consumed.
    if (HandwheelInput.HRSTART) {
      JobRunRequest = 2;
      HandwheelInput.HRSTART = 0;
    } else if (HandwheelInput.HRSTOPP) {
      JobRunRequest = 3;
      HandwheelInput.HRSTOPP = 0;
    }
    return;
  }
  if (!HandwheelInput.HRSTOPP) {
    // One count is turned into one override key per call, and only while no request is pending.
    // The spindle goes before the feed, and each count moves toward 0.
    if (JobOverrideRequest == 0) {
      if (HandwheelInput.SpindleCount > 0) {
        HandleJobOverrideKey(2), --HandwheelInput.SpindleCount;
      } else if (HandwheelInput.SpindleCount < 0) {
        HandleJobOverrideKey(-2), ++HandwheelInput.SpindleCount;
      } else if (HandwheelInput.FeedCount > 0) {
        HandleJobOverrideKey(1), --HandwheelInput.FeedCount;
      } else if (HandwheelInput.FeedCount < 0) {
        HandleJobOverrideKey(-1), ++HandwheelInput.FeedCount;
      }
    }
    if (HandwheelInput.HRFEEDRST) {
      // A reset sets the count to -(override - 100) / 5. For example, at 130 percent it becomes
      // -6, six down steps.
      HandwheelInput.FeedCount = -(FeedOverride - 100) / 5;
      HandwheelInput.HRFEEDRST = 0;
    }
    if (HandwheelInput.HRSPINDLERST) {
      HandwheelInput.SpindleCount = -(SpindleOverride - 100) / 5;
      HandwheelInput.HRSPINDLERST = 0;
    }
    return;
  }
  ProtocolLine("Jobstop HR");
  // At step 403 a stop only closes the tool-change box. After step 5 it stops the run.
  if (plzustand == 403) {
    CloseToolChangeBox();
  } else if (plzustand > 5) {
    StopRun();
  }
  HandwheelInput.HRSTOPP = 0;
}

bool ThcKind(std::initializer_list<int32_t> kinds) {
  for (int32_t k : kinds)
    if (Param(P::ZHKENA) == k) return true;
  return false;
}

void InputEvent(int32_t c) {
  // The arc inputs count only with THC of kind 2, 4 or 5, input 200 assigned and ZHKARCGOODIGN
  // off.
  const bool arcInputs = ThcActive && ThcKind({2, 4, 5}) && Input200Assigned && !Param(P::ZHKARCGOODIGN);
  switch (c) {
    case 553: case 809:
      ProtocolLine("Stop vom Controller, Keypad oder Eingang");
      CancelJob();
      break;
    case 500:
      if (arcInputs) ThcArcGood = ThcArcGoodSeen = 1;
      break;
    case 756:
      if (arcInputs) ThcArcGood = 0, ThcArcLostTick = Tick;
      break;
    case 556:
      if (!(ThcActive && ThcKind({2, 4, 5}))) break;
      // Pressing down or up sets the direction. Releasing one while the other is held switches to
      // the other; otherwise a stop is requested, which ThcCorrectionPass carries out after its
      // next request.
      ThcDownInput = 1, ThcDirection = -1, ThcStopRequest = 0;
      break;
    case 812:
      if (!(ThcActive && ThcKind({2, 4, 5}))) break;
      ThcDownInput = 0;
      if (!ThcUpInput)
        ThcStopRequest = 1;
      else
        ThcDirection = 1, ThcStopRequest = 0;
      break;
    case 555:
      if (!(ThcActive && ThcKind({2, 4, 5}))) break;
      ThcUpInput = 1;
      if (!ThcDownInput) ThcDirection = 1, ThcStopRequest = 0;
      break;
    case 811:
      if (!(ThcActive && ThcKind({2, 4, 5}))) break;
      ThcUpInput = 0;
      if (!ThcDownInput)
        ThcStopRequest = 1;
      else
        ThcDirection = -1, ThcStopRequest = 0;
      break;
    case 499:
      // A fault arms its timer only after the release. 755 disarms it.
      if (ThcActive && ThcKind({4, 5}) && ThcReleased) ThcFaultPending = 1, ThcFaultTick = Tick;
      break;
    case 755:
      if (ThcActive && ThcKind({4, 5})) ThcFaultPending = 0, ThcFaultTick = 0;
      break;
    case 552:
      // At step 744, 552 resumes the job. During the resume question it answers restart.
      if (plzustand == 744) {
        if (SingleStepMode) ShowSingleStep(false, true);
        RequestJobResume();
      } else if (plzustand == 80 && JobRunRequest == 1) {
        LastEventCode = 0;
        JobRunRequest = 3;
      }
      break;
    case 554:
      if (plzustand == 80 && JobRunRequest == 1) JobRunRequest = 2, LastEventCode = 0;
      break;
    case 558:
      if (plzustand == 744) {
        ShowSingleStep(true, true);
        RequestJobResume();
      }
      break;
    default:
      // 549 always cancels; 550 cancels only when SENSREF or RAVENTO is set.
      if (c == 549 || (c == 550 && (Param(P::SENSREF) || Param(P::RAVENTO)))) {
        KeypadRefParkCode = c;
        ProtocolLine("Keypad Ref oder Park");
        CancelJob();
      }
      break;
  }
}

void KeyEvent(int32_t c) {
  if (ResumeQuestionOpen()) {
    if (c == Key(kStart)) {
      JobRunRequest = 2;
    } else if (c == Key(kStop)) {
      JobRunRequest = 3;
    } else if (c < 128) {
      ProtocolLine("Stop vom Controller, Keypad oder Eingang");
      CancelJob();
    }
    return;
  }
  if (c == Key(kStop) || c == Key(kEsc)) {
    ProtocolLine("Jobstop ESC/Keypad");
    if (plzustand == 403) CloseToolChangeBox();
    StopRun();
  } else if (c == Key(kSpindleUp)) {
    HandleJobOverrideKey(2);
  } else if (c == Key(kSpindleDown)) {
    HandleJobOverrideKey(-2);
  } else if (c == Key(kFeedUp)) {
    HandleJobOverrideKey(1);
  } else if (c == Key(kFeedDown)) {
    HandleJobOverrideKey(-1);
  } else if (ThcActive && Param(P::ZHKENA) < 3 && (c == Key(kZUp) || c == Key(kZDown))) {
    // The Z-up key sets direction -1 and Z-down sets +1, only for ZHKENA below 3. Their releases
    // clear it.
    ThcDirection = c == Key(kZUp) ? -1 : 1;
  } else if (ThcActive && Param(P::ZHKENA) < 3 && (c == Key(kZUp) + 128 || c == Key(kZDown) + 128)) {
    ThcDirection = 0;
  } else if (c == Key(kWheel) && plzustand == 403) {
    plzustand = 405;
  } else if (c == Key(kQuit) && plzustand == 403) {
    CloseToolChangeBox();
  }
}

void PollEventCode() {
  if (!HasEventCode()) return;
  const int32_t raw = PopEventCode();
  // The modifiers are added before their flags change, so an Alt press arrives bare and its
  // release arrives with 1000 added. With Shift held, code 40 becomes 2040.
  int32_t c = raw;
  if (AltKeyHeld) c += 1000;
  if (ShiftKeyHeld) c += 2000;
  if (raw == Key(kAlt)) AltKeyHeld = 1;
  if (raw == Key(kAlt) + 128) AltKeyHeld = 0;
  if (raw == Key(kShift)) ShiftKeyHeld = 1;
  if (raw == Key(kShift) + 128) ShiftKeyHeld = 0;
  // Codes above 300 also go to InputEvent. Every code goes to KeyEvent.
  if (c > 300) InputEvent(c);
  KeyEvent(c);
}

void PollTorchHeight() {
  // A fault still pending after 900 ends the run as a fault (state 2).
  if (ThcFaultPending && WaitedLongerThan(ThcFaultTick, 900)) {
    ThcFaultPending = 0;
    ThcFaultTick = 0;
    ProtocolLine("THC, Fault");
    ThcInputState = 2;
    CancelJob();
  }
  // A loss of arc-good longer than 300 after it was seen, while released, ends the run as an arc
  // loss (state 1).
  if (ThcReleased && ThcArcGood == 0 && ThcArcGoodSeen == 1 && WaitedLongerThan(ThcArcLostTick, 300)) {
    ProtocolLine("THC, Arcgood clear");
    ThcInputState = 1;
    CancelJob();
    ThcArcGoodSeen = 0;
  }
  // The seen flag is cleared while not released, so an arc loss before the release does not
  // cancel.
  if (!ThcReleased)
    ThcArcGoodSeen = 0;
  else if (ThcArcGood == 1)
    ThcArcGoodSeen = 1;
}
}  // namespace

void PollJobRunInputs() {
  // The registry is read only with RAVENTO or SULPER and once Tick has passed 100.
  if ((Param(P::RAVENTO) || Param(P::SULPER)) && Tick > 100) {
    RemoteOverride(RegValueId::IncDecSpdOvr, "Registry IncDecSpdOvr", 1, {-1, 2}, 1);
    RemoteOverride(RegValueId::IncDecSpindleSpdOvr, "Registry IncDecSpindleSpdOvr", 2, {-2}, 2);
  }
  PollHandwheel();
  PollEventCode();
  PollTorchHeight();
}
