/*
 * Carries out the "$" command lines of the positioning mode and runs the motion they start.
 * Complete lines are read from the host bytes; a move or homing command validates its arguments,
 * fills the pending steps and sets the state, and each call of InterpretPositioningCommands then
 * advances the state machine in StepState by one step. After that step, AfterStep turns brake and
 * stop requests into state changes. While a "$W" waits, the interrupted state is kept in
 * stateBeforeWait and keeps being stepped, and only the reading of further lines is held back.
 */
#include "core/engine/PositioningCommands.h"

#include <string>
#include <string_view>

#include "core/engine/AxisScaling.h"
#include "core/engine/AxisTargets.h"
#include "core/engine/BlockRing.h"
#include "core/engine/CommandArguments.h"
#include "core/engine/CoreClock.h"
#include "core/engine/CoreErrors.h"
#include "core/engine/CoreLineBuffer.h"
#include "core/engine/CoreLink.h"
#include "core/engine/CoreLog.h"
#include "core/engine/CoreParamTable.h"
#include "core/engine/CoreSetupData.h"
#include "core/engine/CoreState.h"
#include "core/engine/CoreTextParse.h"
#include "core/engine/EndInputLimits.h"
#include "core/engine/InProcessChannel.h"
#include "core/engine/LinkWorkArea.h"
#include "core/engine/MoveState.h"
#include "core/engine/OperatingCounters.h"
#include "core/engine/QueryLines.h"
#include "core/engine/ReplyStream.h"
#include "core/engine/SignalMap.h"
#include "core/engine/SpeedPlanning.h"

namespace {
// Approach distance in steps for a homing axis: large enough that the reference switch, not the
// end of the move, stops the approach.
constexpr int32_t kApproachSteps = 200000000;
// Step count of the search-back and leave-switch moves, planned again on every cycle until the
// switch changes.
constexpr int32_t kSearchSteps = 500;
// Settle time in milliseconds after leaving the switch and after the reference offset; SettledFor
// needs strictly more than this.
constexpr int32_t kSettleMs = 50;

// The state is shared by the command handlers and the state machine: pending holds the remaining
// steps per axis, and moveStartPending tells the planner that a new move starts.
struct PositioningData {
  int32_t state = 0;
  int32_t pending[4] = {0, 0, 0, 0};
  // Starts at 1 so that the first planned move counts as a fresh start.
  uint8_t moveStartPending = 1;
  // Set by braking or stopping; when the axes stand still, state 2 then rebuilds CorePosition from
  // the link positions.
  uint8_t resyncAfterStop = 0;
  // The axis letters of the running "$H" command; readPosition is the index of the next letter to
  // home.
  std::string homingAxisList;
  size_t readPosition = 0;
  int homingAxis = 0;
  int32_t settleSince = 0;
  // "$W": the state the wait interrupted, its start and its length.
  int32_t stateBeforeWait = 0;
  int32_t waitSince = 0;
  int32_t waitMs = 0;
};
PositioningData pos;


bool AllPendingZero() {
  return pos.pending[0] == 0 && pos.pending[1] == 0 && pos.pending[2] == 0 && pos.pending[3] == 0;
}

void ClearPending() {
  for (int32_t& p : pos.pending) p = 0;
}

void ClearSensorPasses() {
  XSensorHoming = 0;
  YSensorHoming = 0;
}

// Encodes two bits per axis: the low bit for positive pending steps and the high bit for negative
// ones. For example, pending {5, 0, -3, 0} gives 0x01 | 0x20 = 0x21.
void DirectionsFromPending() {
  uint8_t bits = 0;
  for (int k = 0; k < 4; ++k) {
    if (pos.pending[k] > 0) bits = static_cast<uint8_t>(bits | (1u << (2 * k)));
    if (pos.pending[k] < 0) bits = static_cast<uint8_t>(bits | (2u << (2 * k)));
  }
  HomingDirections = bits;
}

void Plan() {
  PlanLinearMoveSpeed(pos.pending[0], pos.pending[1], pos.pending[2], pos.pending[3], pos.moveStartPending);
}

// The state the motion rules act on: while "$W" waits, the state it interrupted.
int32_t& MotionState() { return pos.state == kPositioningWaitState ? pos.stateBeforeWait : pos.state; }

// "$E", "$I", "$L". Positions are committed only once the move is accepted.
void Move(char kind, std::string_view args) {
  // "$E", "$I" and "$L" take a profile, then a comma and the axis targets. Without the comma, no
  // targets are read, so the count check below reports error 3.
  const size_t comma = args.find(',');
  int profile = 0;
  if (!ProfileArgument(args.substr(0, comma), profile)) return;
  AxisTargetList targets;
  const int bad = comma == std::string_view::npos ? 0 : ReadAxisTargets(args.substr(comma + 1), " ,", targets);
  if (bad) {
    CoreError(bad);
    return;
  }
  if (targets.count == 0) {
    CoreError(3);
    return;
  }
  int32_t position[4];
  int32_t steps[4];
  for (int k = 0; k < 4; ++k) {
    position[k] = CorePosition[k];
    steps[k] = 0;
  }
  for (int i = 0; i < targets.count; ++i) {
    const AxisTarget& t = targets.target[i];
    const int k = t.axis;
    // "$L" targets are steps, and the user position is scaled back from them. "$E" and "$I"
    // targets are in user units, and AxisScaleFixed converts them to steps. A relative target adds
    // to the current position in either case.
    if (kind == 'L') {
      const int32_t target = t.relative ? CoreStepPosition[k] + t.value : t.value;
      steps[k] = target - CoreStepPosition[k];
      position[k] = AxisScale(target, k);
    } else {
      position[k] = t.relative ? position[k] + t.value : t.value;
      steps[k] = AxisScaleFixed(position[k], k) - CoreStepPosition[k];
    }
  }
  const auto commit = [&position]() {
    for (int k = 0; k < 4; ++k) CorePosition[k] = position[k];
  };
  // A move that needs no steps is accepted even while another motion runs. It only commits the
  // positions and, if CP_PS is 1, sends event byte 1.
  if (steps[0] == 0 && steps[1] == 0 && steps[2] == 0 && steps[3] == 0) {
    commit();
    SendAcknowledge();
    if (CoreParamValue(CP_PS) == 1) SendEventByte(1);
    return;
  }
  if (pos.state != 0) {
    CoreError(30);
    return;
  }
  if (const int limit = EndInputRefusal(steps)) {
    CoreError(limit);
    return;
  }
  // "$I" arms the probe stop with the pin code of input 221. When no pin is mapped, it
  // acknowledges without moving and without committing the new positions. Every other move sends
  // the probe-stop block with 0 and clears ProbeArmed.
  if (kind == 'I') {
    const int pin = InputPinCode(221);
    if (pin == 0) {
      // Nothing moves: the targets are not where the axes are.
      SendAcknowledge();
      return;
    }
    Link().EnqueueShortBlock(kBlockProbeStop, pin);
    ProbeArmed = 1;
  } else {
    Link().EnqueueShortBlock(kBlockProbeStop, 0);
    ProbeArmed = 0;
  }
  commit();
  for (int k = 0; k < 4; ++k) pos.pending[k] = steps[k];
  pos.state = 4;
  MoveState.profile = profile;
  pos.moveStartPending = 1;
  SendAcknowledge();
}

// Each letter that names no axis reports error 12. A letter given twice reports error 12 once more
// and refuses the command.
void Homing(std::string_view args) {
  unsigned seen = 0;
  bool twice = false;
  for (char c : args) {
    const int axis = AxisIndexOfLetter(static_cast<unsigned char>(c));
    if (axis > 3) {
      CoreError(12);
      continue;
    }
    if (seen & (1u << axis)) twice = true;
    seen |= 1u << axis;
  }
  if (twice) {
    CoreError(12);
    return;
  }
  if (pos.state != 0) {
    CoreError(30);
    return;
  }
  pos.homingAxisList.assign(args);
  pos.readPosition = 0;
  pos.state = 5;
  SendAcknowledge();
  // This check runs after the acknowledgement. An axis whose input 235+k is already active while
  // input 229+k is mapped reports error 63 and returns the machine to idle.
  for (int k = 0; k < 4; ++k) {
    if ((seen & (1u << k)) && InputActive(235 + k) && InputMapped(229 + k)) {
      CoreError(63);
      pos.state = 0;
      return;
    }
  }
}

void OutputByte(std::string_view args) {
  int32_t v = 0;
  if (!ReadHexByte(args, v)) {
    CoreError(46);
    return;
  }
  SetOutputByteCounted(v);
  Link().EnqueueShortBlock(kBlockOutputByte, v);
  SendAcknowledge();
}

void SpindleValue(std::string_view args) {
  int32_t v = 0;
  if (!SpindleValueArgument(args, v)) return;
  Link().EnqueueShortBlock(kBlockSpindle, v);
  SendAcknowledge();
}

// With no argument, all four axes are zeroed; with one letter, only that axis. The core, step and
// link positions are cleared together, and the homing count is reset either way.
void ClearPositions(std::string_view args) {
  int only = -1;
  if (!args.empty()) {
    only = AxisIndexOfLetter(static_cast<unsigned char>(args[0]));
    if (only > 3) {
      CoreError(12);
      return;
    }
  }
  for (int k = 0; k < 4; ++k) {
    if (only >= 0 && k != only) continue;
    CorePosition[k] = 0;
    CoreStepPosition[k] = 0;
    Link().SetLinkAxisPosition(k, 0);
  }
  HomingCount = 0;
  SendAcknowledge();
}

// An empty "$W" does nothing and is not acknowledged. A negative time becomes 0. The
// acknowledgement is sent only when the wait ends.
void Wait(std::string_view args) {
  if (args.empty()) return;
  const int32_t t = ParseDecimal(args);
  pos.stateBeforeWait = pos.state;
  pos.waitSince = CoreClockMs();
  pos.waitMs = t > 0 ? t : 0;
  pos.state = kPositioningWaitState;
}

void InterpretLine(const char* line) {
  const std::string_view text(line);
  if (text.empty() || text[0] != '$') {
    CoreError(1);
    return;
  }
  const char letter = text.size() > 1 ? text[1] : '\0';
  const std::string_view args = text.size() > 2 ? text.substr(2) : std::string_view();
  // Taken before dispatch, so "$B" and "$S" act on the interrupted motion even during a wait.
  const int32_t motion = MotionState();
  switch (letter) {
    case 'E':
    case 'I':
    case 'L': Move(letter, args); break;
    case 'H': Homing(args); break;
    case 'A': OutputByte(args); break;
    case 'D': SpindleValue(args); break;
    case 'C': ClearPositions(args); break;
    case 'B':
      // Brake and stop act only while a move or the wait for standstill is running. Both are
      // acknowledged in every case.
      if (motion == 2 || motion == 4) BrakeRequest = 1;
      SendAcknowledge();
      break;
    case 'S':
      if (motion == 2 || motion == 4) {
        StopRequest = 1;
        Link().StopAtOnce();
      }
      SendAcknowledge();
      break;
    case 'W': Wait(args); break;
    default: CoreError(31); break;
  }
}

// During the X or Y sensor pass, the switch is input 220 or 171; otherwise it is input 235 plus
// the axis index.
int SwitchInput() {
  if (pos.homingAxis == 0 && XSensorHoming) return 220;
  if (pos.homingAxis == 1 && YSensorHoming) return 171;
  return 235 + pos.homingAxis;
}

bool SwitchActive() { return InputActive(SwitchInput()) != 0; }

// The index is masked to 0..3, so the lookup stays inside HomingRecord.
const HomingRecordEntry& CurrentHomingRecord() { return HomingRecord[pos.homingAxis & 3]; }

// Against the approach, for the search back and for leaving the switch.
int32_t SearchSteps() { return CurrentHomingRecord().direction == 1 ? -kSearchSteps : kSearchSteps; }

bool SettledFor(int32_t ms) { return CoreClockMs() - pos.settleSince > ms; }

// Starts the approach of the axis at readPosition, or ends the homing when that letter names no
// axis. If the axis' switch input is unmapped, the state goes back to 5 and the next call clears
// its pending steps.
void NextHomingAxis() {
  ClearPending();
  if (!CoreHomed) HomingCount = 0;
  CoreHomed = 0;
  HomingActive = 1;
  pos.state = 6;
  ClearSensorPasses();
  OutputOn(252);
  const char letter = pos.readPosition < pos.homingAxisList.size() ? pos.homingAxisList[pos.readPosition] : '\0';
  const int axis = AxisIndexOfLetter(static_cast<unsigned char>(letter));
  if (axis <= 3) {
    pos.homingAxis = axis;
    const HomingRecordEntry& h = HomingRecord[axis];
    MoveState.profile = h.profile[0];
    pos.pending[axis] = h.direction == 1 ? kApproachSteps : -kApproachSteps;
    // An unmapped switch cannot end the approach, so the state goes back to 5 and this axis is
    // passed over.
    if (!InputMapped(235 + axis)) pos.state = 5;
    // Output 232 (or 217), still on from the previous call, marks this run as the second, sensor
    // pass of X (or Y).
    if (axis == 0 && OutputState(232)) XSensorHoming = 1;
    if (axis == 1 && OutputState(217)) YSensorHoming = 1;
  } else {
    pos.state = 0;
    SetMoveMark(0);
    UpdateMotionOutputs();
    if (CoreParamValue(CP_RQ) == 1) SendEventByte(4);
    CoreHomed = 1;
    HomingActive = 0;
    ClearLinkAxisOffset(-1);
    ClearAxisValueTable();
  }
  // The sensor pass homes X (or Y) a second time, against input 220 (or 171).
  if (axis == 0 && InputMapped(220) && !XSensorHoming) {
    OutputOn(232);
  } else if (axis == 1 && InputMapped(171) && !YSensorHoming) {
    OutputOn(217);
  } else {
    ++pos.readPosition;
    OutputOff(232);
  }
  pos.moveStartPending = 1;
}

void StartLeavingSwitch() {
  ClearPending();
  MoveState.profile = CurrentHomingRecord().profile[1];
  pos.state = 11;
  pos.moveStartPending = 1;
  // The probe stop is armed with the negated pin code of the switch unless CP_REFNOSTP is nonzero.
  const int pin = InputPinCode(SwitchInput());
  if (pin != 0 && CoreParamValue(CP_REFNOSTP) == 0) {
    Link().EnqueueShortBlock(kBlockProbeStop, -pin);
    ProbeArmed = 1;
  }
}

void StartReferenceOffset() {
  ClearPending();
  // The sensor pass takes its offset from record 3 and scales it with axis 3's factors. With CP_PW
  // set to 1, the offset is converted to steps; otherwise it is already in steps. A zero offset
  // skips straight to the final settle.
  const bool sensorPass = (pos.homingAxis == 0 && XSensorHoming) || (pos.homingAxis == 1 && YSensorHoming);
  const int recordAxis = sensorPass ? 3 : pos.homingAxis;
  const int32_t offset = HomingRecord[recordAxis].offset;
  if (offset == 0) {
    pos.state = 17;
    pos.settleSince = CoreClockMs();
    return;
  }
  pos.pending[pos.homingAxis] = CoreParamValue(CP_PW) == 1 ? AxisScaleFixed(offset, recordAxis) : offset;
  MoveState.profile = CurrentHomingRecord().profile[2];
  pos.state = 15;
  pos.moveStartPending = 1;
}

void FinishHomingAxis() {
  const int a = pos.homingAxis;
  CoreLink& link = Link();
  pos.state = 5;
  // The link position at the switch is kept as the reference before the axis is zeroed. The sensor
  // pass stores it in slot 3 instead of the axis' own slot.
  const bool sensorPass = (a == 0 && XSensorHoming) || (a == 1 && YSensorHoming);
  if (sensorPass)
    ReferencePositions[3] = link.GetLinkAxisPosition(3);
  else
    ReferencePositions[a] = link.GetLinkAxisPosition(a);
  // HomingCount saturates at 2.
  if (HomingCount < 2) ++HomingCount;
  CorePosition[a] = 0;
  CoreStepPosition[a] = 0;
  ClearLinkAxisOffset(a);
  link.SetLinkAxisPosition(a, 0);
}

void StepState() {
  CoreLink& link = Link();
  switch (pos.state) {
    case 0:
      HomingDirections = 0;
      if (OutputState(252)) {
        OutputOff(252);
        OutputOff(232);
        OutputOff(217);
      }
      break;
    // The probe-armed case disarms the probe and uses sofort_halten(true); any other brake uses
    // sofort_bremsen. Both continue into the wait for standstill.
    case 1:
      if (ProbeArmed) {
        ProbeArmed = 0;
        sofort_halten(true);
      } else {
        sofort_bremsen();
      }
      pos.state = 2;
      pos.resyncAfterStop = 1;
      break;
    case 2:
      // Waits until the link has no motion pending, then takes the step positions from the link.
      if (link.MotionPending() != 0) break;
      for (int k = 0; k < 4; ++k) CoreStepPosition[k] = link.GetLinkAxisPosition(k);
      pos.state = 0;
      if (pos.resyncAfterStop) {
        pos.resyncAfterStop = 0;
        for (int k = 0; k < 4; ++k) CorePosition[k] = AxisScale(link.GetLinkAxisPosition(k), k);
        HomingActive = 0;
      }
      break;
    case 4:
      DirectionsFromPending();
      Plan();
      pos.moveStartPending = 0;
      // The move is over once the pending steps read zero after planning; then bremsen is called
      // and the state waits for standstill.
      if (AllPendingZero()) {
        bremsen();
        pos.state = 2;
      }
      break;
    case 5: NextHomingAxis(); break;
    case 6:
      // A switch that is already active when the approach starts skips braking. With CP_RR set to
      // 1, the axis brakes and state 7 checks the switch again; otherwise it halts at once and
      // leaves the switch.
      if (SwitchActive()) {
        if (pos.moveStartPending) {
          pos.state = 10;
        } else if (CoreParamValue(CP_RR) == 1) {
          sofort_bremsen();
          pos.state = 7;
        } else {
          sofort_halten(false);
          pos.state = 10;
        }
      } else {
        DirectionsFromPending();
        Plan();
        pos.moveStartPending = 0;
      }
      break;
    case 7:
      // If braking carried the axis past the switch, the search back in states 8 and 9 looks for
      // it again against the approach direction.
      if (link.MotionPending() == 0) pos.state = SwitchActive() ? 10 : 8;
      break;
    case 8:
      ClearPending();
      MoveState.profile = CurrentHomingRecord().profile[1];
      pos.state = 9;
      pos.moveStartPending = 1;
      break;
    case 9:
      HomingDirections = 0;
      pos.pending[pos.homingAxis] = SearchSteps();
      Plan();
      if (SwitchActive()) pos.state = 10;
      break;
    case 10: StartLeavingSwitch(); break;
    case 11:
      HomingDirections = 0;
      // The leave move is planned again each cycle until the switch releases. Then the axis halts,
      // the probe is disarmed and the settle time starts.
      pos.pending[pos.homingAxis] = SearchSteps();
      Plan();
      if (!SwitchActive()) {
        sofort_halten(false);
        pos.state = 12;
        pos.settleSince = CoreClockMs();
        ProbeArmed = 0;
      }
      break;
    case 12:
      if (SettledFor(kSettleMs)) pos.state = 14;
      break;
    case 14: StartReferenceOffset(); break;
    case 15:
      Plan();
      pos.moveStartPending = 0;
      if (AllPendingZero()) {
        bremsen();
        pos.state = 16;
      }
      break;
    case 16:
      if (link.MotionPending() == 0) {
        pos.state = 17;
        pos.settleSince = CoreClockMs();
      }
      break;
    case 17:
      if (SettledFor(kSettleMs)) FinishHomingAxis();
      break;
    default: break;
  }
}

void StepMotion() {
  StepState();
  if (pos.state == 1) StepState();
}

// Applies the requests to MotionState, so during a wait they change the interrupted state and the
// wait stays in place. Input 253 raises a brake request while a move or the standstill wait runs,
// unless a resync is still pending.
void AfterStep() {
  int32_t& state = MotionState();
  if (InputActive(253) && !pos.resyncAfterStop && (state == 2 || state == 4)) BrakeRequest = 1;
  if (BrakeRequest) {
    BrakeRequest = 0;
    state = 1;
    ClearSensorPasses();
  }
  if (StopRequest) {
    StopRequest = 0;
    pos.resyncAfterStop = 1;
    state = 2;
    ClearSensorPasses();
  }
}

// Returns to idle, drops any half-collected line, sets the link as braked, ends the sensor passes
// and clears the output request.
void ResetPositioning() {
  pos.moveStartPending = 1;
  pos.state = 0;
  CoreLineBuffer.Clear();
  SetBraked(1);
  HomingActive = 0;
  ClearSensorPasses();
  OutputOff(232);
  OutputOff(217);
  Link().SetOutputRequest(0);
}
}  // namespace

void InterpretPositioningCommands() {
  // A waiting "$W" holds back the lines after it, so that their order is kept.
  while (pos.state != kPositioningWaitState && HostBytesWaiting()) {
    if (!CoreLineBuffer.Add(ReadHostByte())) continue;
    CoreLog(CoreLineBuffer.Line());
    InterpretLine(CoreLineBuffer.Line());
    CoreLineBuffer.Clear();
  }
  if (pos.state == kPositioningWaitState) {
    // The motion the wait interrupted runs on; only the lines wait.
    pos.state = pos.stateBeforeWait;
    StepMotion();
    pos.stateBeforeWait = pos.state;
    pos.state = kPositioningWaitState;
    AfterStep();
    if (CoreClockMs() - pos.waitSince >= pos.waitMs) {
      pos.state = pos.stateBeforeWait;
      SendAcknowledge();
    }
    return;
  }
  StepMotion();
  AfterStep();
}

void LeavePositioningMode() {
  ResetPositioning();
  int32_t unused = 0;
  // Calls the operating-counter access with 1 for counters 2, 0 and 1 in that order; the values it
  // writes back are discarded.
  for (int counter : {2, 0, 1}) AccessOperatingCounter(1, counter, unused);
}

void EnterPositioningMode() { ResetPositioning(); }

int32_t GetPositioningState() { return pos.state; }
