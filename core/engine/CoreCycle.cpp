/*
 * Runs one core cycle in a fixed order. It debounces the inputs, gathers the limit bits, sends
 * position reports and event bytes, and checks the link for a stall every 200 ms. Then come the
 * safety checks (limit switches, stop input, USB time-out, drive alarms), which raise errors and
 * set StopRequest or BrakeRequest. LastCoreError keeps a check from reporting the same error twice
 * while motion is pending, and it is cleared once nothing is pending. After that the cycle answers
 * queries, runs the mode interpreter on full cycles, updates the motion outputs and edge events,
 * and ends with a requested reload.
 */
#include <cstdio>
#include <string>

#include "core/engine/AxisScaling.h"
#include "core/engine/CoreClock.h"
#include "core/engine/CoreErrors.h"
#include "core/engine/CoreFrame.h"
#include "core/engine/CoreFrameSteps.h"
#include "core/engine/CoreLink.h"
#include "core/engine/CoreLog.h"
#include "core/engine/CoreModes.h"
#include "core/engine/CoreParamLoad.h"
#include "core/engine/CoreParamTable.h"
#include "core/engine/CoreSetupData.h"
#include "core/engine/CoreState.h"
#include "core/engine/InProcessChannel.h"
#include "core/engine/QueryLines.h"
#include "core/engine/ReplyStream.h"
#include "core/engine/SignalMap.h"

namespace {

// The last report's time and values. The values are kept so that only changes are sent.
struct PositionReportState {
  int32_t time = 0;
  int32_t last[6] = {0, 0, 0, 0, 0, 0};  // X, Y, Z, U, S, F as last reported
  int axis = 0;                          // next axis of the single-axis report
};

// Input levels as last reported. time247 is when input 247 last matched its reported level.
struct EventByteState {
  int32_t level221 = 0;
  int32_t level222 = 0;
  int32_t level247 = 0;
  int32_t time247 = 0;
};

PositionReportState report;
EventByteState events;
int32_t stallCheckTime = 0;
uint8_t previousLimitBits = 0;
int32_t DriveAlarmSince = 0;

// "has passed": the start time plus the interval is below the clock.
bool Passed(int32_t since, int32_t interval, int32_t now) { return now - since > interval; }

int32_t ReportedAxis(int axis) { return AxisScale(Link().GetLinkAxisPosition(axis), axis); }

void Report(const char* line) { PutReplyString(line); }

// CP_POSSEND holds the mode in its last decimal digit and the interval in ms as the whole value.
// For example, 503 means kind 3 at most every 503 ms. A value of 0, or a last digit above 3, sends
// nothing.
void SendPositionReports(int32_t now) {
  const int32_t p = CoreParamValue(CP_POSSEND);
  if (p == 0) return;
  const int kind = p % 10;
  if (kind > 3) return;
  if (kind == 3) {
    // Kind 3 sends only the values that changed, each with its letter: if only X moved to 12, the
    // line is "!X12\r". The time is taken only when a line went out.
    if (!Passed(report.time, p, now) || !ReplyRoom()) return;
    int32_t v[6];
    for (int k = 0; k < 4; ++k) v[k] = ReportedAxis(k);
    v[4] = Link().GetPwmValue();
    v[5] = Link().GetAnalogValue();
    static const char letters[] = {'X', 'Y', 'Z', 'U', 'S', 'F'};
    std::string line = "!";
    for (int k = 0; k < 6; ++k) {
      if (v[k] == report.last[k]) continue;
      report.last[k] = v[k];
      line += letters[k] + std::to_string(v[k]);
    }
    if (line.size() == 1) return;
    line += '\r';
    Report(line.c_str());
    report.time = now;
    return;
  }
  // Kinds 0 to 2 restart the interval even when nothing is sent.
  if (!Passed(report.time, p, now) || !ReplyRoom()) return;
  report.time = now;
  char line[128];
  // Kind 0 looks at one axis per interval, X, Y, Z and U in turn, and reports it only if it moved.
  if (kind == 0) {
    const int axis = report.axis;
    const int32_t pos = ReportedAxis(axis);
    if (pos != report.last[axis]) {
      report.last[axis] = pos;
      std::snprintf(line, sizeof line, "!%c%ld\r", AxisLetterOfIndex(axis), static_cast<long>(pos));
      Report(line);
    }
    report.axis = (axis + 1) % 4;
    return;
  }
  int32_t v[6];
  for (int k = 0; k < 4; ++k) v[k] = ReportedAxis(k);
  v[4] = Link().GetPwmValue();
  v[5] = Link().GetAnalogValue();
  // Kind 1 covers the four axes, and kind 2 adds the PWM and analogue values. All of them go in
  // one line whenever any one changed.
  const int n = kind == 1 ? 4 : 6;
  bool changed = false;
  for (int k = 0; k < n; ++k) changed = changed || v[k] != report.last[k];
  if (!changed) return;
  for (int k = 0; k < n; ++k) report.last[k] = v[k];
  if (kind == 1)
    std::snprintf(line, sizeof line, "!X%ldY%ldZ%ldU%ld\r", static_cast<long>(v[0]), static_cast<long>(v[1]),
                  static_cast<long>(v[2]), static_cast<long>(v[3]));
  else
    std::snprintf(line, sizeof line, "!X%ldY%ldZ%ldU%ldS%ldF%ld\r", static_cast<long>(v[0]), static_cast<long>(v[1]),
                  static_cast<long>(v[2]), static_cast<long>(v[3]), static_cast<long>(v[4]), static_cast<long>(v[5]));
  Report(line);
}

// Each bit of CP_SQ enables one input. Bit 1 enables input 221 (bytes 6 and 7), bit 2 input 222
// (bytes 8 and 9), and bit 4 input 247 (bytes 10 and 11), the last only if 247 is mapped.
void SendEventBytes(int32_t now) {
  const int32_t sq = CoreParamValue(CP_SQ);
  if (sq & 1) {
    const int32_t level = InputActive(221);
    if (level && !events.level221) SendEventByte(6);
    if (!level && events.level221) SendEventByte(7);
    events.level221 = level;
  }
  if (sq & 2) {
    const int32_t level = InputActive(222);
    if (level && !events.level222) SendEventByte(8);
    if (!level && events.level222) SendEventByte(9);
    events.level222 = level;
  }
  if ((sq & 4) && InputMapped(247)) {
    const int32_t level = InputActive(247);
    // time247 follows the clock while 247 keeps its reported level. A new level must therefore
    // last more than 20 ms before byte 10 or 11 goes out.
    if (level == events.level247) {
      events.time247 = now;
    } else if (Passed(events.time247, 20, now)) {
      SendEventByte(level ? 10 : 11);
      events.level247 = level;
    }
  }
}

// The limit bits in the order they are checked, with their errors and reference inputs.
struct LimitBit {
  int bit;
  int error;
  int referenceInput;
};
// The bits come in pairs per axis, and the odd bit is checked first. Errors 32 to 39 follow this
// order, and each pair shares one reference input.
constexpr LimitBit kLimitOrder[] = {{1, 32, 235}, {0, 33, 235}, {3, 34, 236}, {2, 35, 236},
                                    {5, 36, 237}, {4, 37, 237}, {7, 38, 238}, {6, 39, 238}};

void StopForLimit() {
  Link().StopAtOnce();
  CoreHomed = 0;
  StopRequest = 1;
}

void CheckLimitSwitches() {
  const uint8_t l = LimitSwitchBits;
  const uint8_t p = previousLimitBits;
  const bool moving = Link().MotionPending() != 0;
  const bool esramp = CoreParamValue(CP_ESRAMP) != 0;
  // During homing, only the first entry whose bit is in HomingDirections is checked. It counts as
  // hit while its reference input is inactive and motion is pending, and it is reported once per
  // error.
  if (HomingActive) {
    for (const LimitBit& b : kLimitOrder) {
      if (!(HomingDirections & (1u << b.bit))) continue;
      const bool hit = (l & (1u << b.bit)) && !InputActive(b.referenceInput) && moving && LastCoreError != b.error;
      if (hit) {
        StopForLimit();
        CoreError(b.error);
        LastCoreError = b.error;
      }
      break;
    }
  } else {
    bool bothEnds = false;
    // bothEnds is set when any axis has both of its bits set.
    for (int k = 0; k < 4; ++k) bothEnds = bothEnds || ((l >> (2 * k)) & 3) == 3;
    if (!bothEnds && l < 192) {
      for (const LimitBit& b : kLimitOrder) {
        const uint8_t mask = static_cast<uint8_t>(1u << b.bit);
        // Each bit newly set since the last cycle, while motion is pending, raises its own error,
        // so several can be raised in one cycle. CP_ESRAMP chooses a brake request over an
        // immediate stop.
        if (!(l & mask) || !moving || (p & mask)) continue;
        if (esramp)
          BrakeRequest = 1;
        else
          StopForLimit();
        CoreError(b.error);
        LastCoreError = b.error;
      }
    } else if (moving && l > p) {
      if (esramp)
        BrakeRequest = 1;
      else
        StopForLimit();
      CoreError(62);
      LastCoreError = 62;
    }
  }
  previousLimitBits = l;
}

void CheckStopInput() {
  // Input 254 raises error 40 and a brake request, once per pending motion.
  if (InputActive(254) && Link().MotionPending() != 0 && LastCoreError != 40) {
    CoreError(40);
    BrakeRequest = 1;
    LastCoreError = 40;
  }
}

// The state moves one step per cycle: 1 to 2 to 3 to 0. compare_exchange leaves a state that
// another thread set in the meantime in place. State 1 always requests braking, and it raises
// error 413 once unless CP_USBNOWD is set.
void CheckUsbTimeout() {
  int32_t state = UsbTimeoutState.load();
  if (state == 3) {
    UsbTimeoutState.compare_exchange_strong(state, 0);
  } else if (state == 2) {
    UsbTimeoutState.compare_exchange_strong(state, 3);
  } else if (state == 1) {
    if (LastCoreError != 413 && CoreParamValue(CP_USBNOWD) == 0) {
      CoreError(413);
      LastCoreError = 413;
    }
    BrakeRequest = 1;
    UsbTimeoutState.compare_exchange_strong(state, 2);
  }
}

// The machine rests when no motion is pending, no spindle value was sent, and outputs 0 to 14 and
// 242 to 244 are all off.
bool MachineResting() {
  CoreLink& link = Link();
  if (link.MotionPending() != 0) return false;
  if (OutputState(242) || OutputState(243) || OutputState(244)) return false;
  if (link.GetSentSpindleValue() != 0) return false;
  for (int n = 0; n <= 14; ++n)
    if (OutputState(n)) return false;
  return true;
}

// An alarm on inputs 223 to 226 or 247 acts only after lasting more than CP_RDYTO ms, because
// DriveAlarmSince follows the clock while there is no alarm. A resting machine, or error 14
// already raised, is left alone.
void CheckDriveAlarms(int32_t now) {
  if (!WatchedInputsInUse) return;
  bool alarm = false;
  for (int n : {223, 224, 225, 226, 247}) alarm = alarm || InputActive(n);
  if (!alarm) {
    DriveAlarmSince = now;
    return;
  }
  if (MachineResting() || LastCoreError == 14) return;
  if (!Passed(DriveAlarmSince, CoreParamValue(CP_RDYTO), now)) return;
  CoreLink& link = Link();
  // Pending motion is stopped at once and the sent spindle value cleared. The lost homed state and
  // error 14 apply either way.
  if (link.MotionPending() != 0) {
    link.StopAtOnce();
    StopRequest = 1;
    link.ClearSentSpindleValue();
  }
  CoreHomed = 0;
  LastCoreError = 14;
  CoreError(14);
}

// The load starts the core clock again at 0: times taken before it would lie in the
// future and hold the reports, the stall check and the drive-alarm delay back for as long
// as the core had run.
void RebaseCycleTimes() {
  report.time = 0;
  events.time247 = 0;
  stallCheckTime = 0;
  DriveAlarmSince = 0;
}

// The falling code is the rising code plus 256, so input 251 sends 551 on a rising edge and 807 on
// a falling edge.
void EdgeEvents(int input, int rising) {
  if (InputRisingEdge(input)) SendInputEvent(rising);
  if (InputFallingEdge(input)) SendInputEvent(rising + 256);
}

void SendInputEdgeEvents() {
  if (CoreParamValue(CP_KBSIG)) {
    EdgeEvents(251, 551);
    // With CP_KBSIG set, inputs 181 to 200 send n+300 on a rising edge and n+556 on a falling
    // edge: input 181 gives 481 and 737.
    for (int n = 181; n <= 200; ++n)
      if (InputRisingEdge(n)) SendInputEvent(n + 300);
    for (int n = 181; n <= 200; ++n)
      if (InputFallingEdge(n)) SendInputEvent(n + 556);
  }
  static constexpr InputEventCode kAlways[] = {{179, 552}, {178, 553}, {177, 554}, {250, 550},
                                               {248, 548}, {200, 500}, {176, 555}, {175, 556}};
  for (const InputEventCode& e : kAlways) EdgeEvents(e.input, e.rising);
}
}  // namespace

// The debug value and the log switch are read before GetParamDLL and written back after it, so a
// reload leaves both as they were.
void ReloadCoreParameters() {
  InitIO();
  const int32_t debug = CoreParamValue(CP_DEBUG);
  const bool logOn = CoreLogOn();
  GetParamDLL();
  RebaseCycleTimes();
  CoreParamTable[CP_DEBUG].value = debug;
  SetCoreLogOn(logOn);
  ParamReloadRequested = 0;
  CoreLog("=======");
  CoreLog("Restart");
  CoreLog("=======");
  ResetModeInterpreters();
  Link().InitReal();
  StartSettle(false);
}

// full enables the output-port update and the mode interpreter; every other step runs on each
// call.
void CoreCycle(int full) {
  DebounceInputs();
  if (full) UpdateOutputPorts(1);
  CollectLimitSwitches();
  const int32_t now = CoreClockMs();
  SendPositionReports(now);
  if (now - stallCheckTime >= 200) {
    Link().CheckLinkStall();
    stallCheckTime = now;
  }
  SendEventBytes(now);
  CheckLimitSwitches();
  CheckStopInput();
  CheckUsbTimeout();
  CheckDriveAlarms(now);
  // With no motion pending, the remembered error is cleared, so the next motion can report the
  // same error again.
  if (Link().MotionPending() == 0) LastCoreError = 0;
  AnswerCoreQueries();
  if (full) RunModeInterpreter(CoreMode);
  UpdateMotionOutputs();
  UpdateCoreClock();
  SendInputEdgeEvents();
  // The reload comes last, so the rest of the cycle ran on one set of parameters.
  if (ParamReloadRequested) ReloadCoreParameters();
}
