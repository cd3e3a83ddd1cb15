/*
 * Runs the direct-command mode. Host lines starting with '!' set axis targets, choose a speed
 * profile, brake, stop or write an output byte, and a small state machine turns them into planned
 * moves. direct.state is 3 for a new target, 2 while planning, 1 when a brake is due, 4 while
 * waiting for the link's motion to end, and 0 otherwise. InterpretCoreCommands reads every waiting
 * byte, steps the state once, and then applies brake and stop requests, which the following step
 * acts on.
 */
#include "core/engine/DirectCommands.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "core/engine/AxisScaling.h"
#include "core/engine/BlockRing.h"
#include "core/engine/CommandArguments.h"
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
#include "core/engine/ReplyStream.h"
#include "core/engine/SpeedPlanning.h"

int32_t DirectMoveProfile = 0;

namespace {
// requested holds the values as typed, and counts holds what the planner is given (scaled when PW
// is set). saved keeps a copy of counts so the segment can be repeated.
struct DirectData {
  int32_t state = 0;
  int32_t requested[4] = {0, 0, 0, 0};
  int32_t counts[4] = {0, 0, 0, 0};
  int32_t saved[4] = {0, 0, 0, 0};
};
DirectData direct;

void Clear(int32_t v[4]) {
  for (int k = 0; k < 4; ++k) v[k] = 0;
}

bool AllZero(const int32_t v[4]) { return v[0] == 0 && v[1] == 0 && v[2] == 0 && v[3] == 0; }

// A pending motion still has to be braked (state 1); without one, the mode returns to state 0.
void StandOrBrake() { direct.state = Link().MotionPending() != 0 ? 1 : 0; }

// For example, "-12" and "7x" start a number, while "-" and "x7" do not.
bool StartsANumber(std::string_view v) {
  if (v.empty()) return false;
  const size_t i = v[0] == '+' || v[0] == '-' ? 1 : 0;
  return i < v.size() && v[i] >= '0' && v[i] <= '9';
}

void AxisLine(std::string_view text) {
  Clear(direct.counts);
  bool any = false;
  size_t i = 0;
  while (i < text.size()) {
    // The first token may also end at a tab; the further ones only at a comma or blank.
    const char* delimiters = any ? ", " : ", \t";
    while (i < text.size() && std::strchr(delimiters, text[i])) ++i;
    if (i >= text.size()) break;
    const size_t start = i;
    while (i < text.size() && !std::strchr(delimiters, text[i])) ++i;
    const std::string_view token = text.substr(start, i - start);
    any = true;
    const int axis = AxisIndexOfLetter(static_cast<unsigned char>(token[0]));
    if (axis > 3) {
      CoreError(12);
      return;
    }
    if (!StartsANumber(token.substr(1))) {
      CoreError(67);
      return;
    }
    direct.requested[axis] = ParseDecimal(token.substr(1));
  }
  if (!any) {
    CoreError(3);
    return;
  }
  // A refusal from the end-input check is raised as its own error code, and both target sets are
  // cleared.
  if (const int limit = EndInputRefusal(direct.requested)) {
    CoreError(limit);
    Clear(direct.counts);
    Clear(direct.requested);
    StandOrBrake();
    return;
  }
  SendAcknowledge();
  MoveState.profile = DirectMoveProfile;
  const bool scaled = CoreParamValue(CP_PW) != 0;
  int lead = 0;
  for (int k = 0; k < 4; ++k) {
    direct.counts[k] = scaled ? AxisScaleFixed(direct.requested[k], k) : direct.requested[k];
    // The lead axis is the one with the largest requested magnitude, and that magnitude becomes
    // the profile speed; for example, X100 Y-250 gives speed 250.
    if (std::llabs(direct.requested[k]) > std::llabs(direct.requested[lead])) lead = k;
  }
  // All values 0 only brake: the profile keeps a speed it can plan with.
  const int32_t speed = static_cast<int32_t>(std::llabs(direct.requested[lead]) > INT32_MAX ? INT32_MAX
                                                                                              : std::llabs(direct.requested[lead]));
  if (speed > 0) {
    SpeedProfileEntry& p = SpeedProfile[DirectMoveProfile];
    p.speed = speed;
    p.prepared = 0;
  }
  // Non-zero counts start a new move on the next step, while all zero brakes any pending motion.
  if (!AllZero(direct.counts))
    direct.state = 3;
  else
    StandOrBrake();
}

void InterpretLine(const char* line) {
  const std::string_view text(line);
  if (text.empty() || text[0] != '!') {
    CoreError(1);
    return;
  }
  const char c = text.size() > 1 ? text[1] : '\0';
  const std::string_view args = text.size() > 2 ? text.substr(2) : std::string_view();
  // A letter right after '!' that names an axis makes the whole line an axis line; every other
  // letter is a single command.
  if (AxisIndexOfLetter(static_cast<unsigned char>(c)) <= 3) {
    AxisLine(text.substr(1));
    return;
  }
  // B and S act only in states 2 and 3. Otherwise they are acknowledged without any effect.
  const bool moving = direct.state == 2 || direct.state == 3;
  switch (c) {
    case 'G': {
      int profile = 0;
      if (!StartsANumber(args)) {
        CoreError(3);
        return;
      }
      if (!ProfileArgument(args, profile)) return;
      DirectMoveProfile = profile;
      SendAcknowledge();
      break;
    }
    case 'B':
      if (moving) BrakeRequest = 1;
      SendAcknowledge();
      break;
    case 'S':
      if (moving) {
        StopRequest = 1;
        // The link stops at once, and the state moves to 4 in InterpretCoreCommands.
        Link().StopAtOnce();
      }
      SendAcknowledge();
      break;
    case 'A': {
      int32_t v = 0;
      // The argument must start with two hex digits; for example, "!A3F" writes 0x3F.
      if (!ReadHexByte(args, v)) {
        CoreError(46);
        return;
      }
      SetOutputByteCounted(v);
      SendAcknowledge();
      break;
    }
    default: CoreError(31); break;
  }
}

void Plan(int start) {
  PlanLinearMoveSpeed(direct.counts[0], direct.counts[1], direct.counts[2], direct.counts[3], start);
}

void StepState() {
  CoreLink& link = Link();
  switch (direct.state) {
    case 3:
      for (int k = 0; k < 4; ++k) direct.saved[k] = direct.counts[k];
      // A new target replaces any pending motion: the buffer is cleared before the move is planned
      // from its start.
      if (link.MotionPending() != 0) clearbuffer();
      Plan(1);
      direct.state = 2;
      break;
    case 2:
      if (AllZero(direct.counts)) {
        // The segment is planned to its end: the same segment follows again.
        for (int k = 0; k < 4; ++k) direct.counts[k] = direct.saved[k];
        Plan(1);
      } else {
        Plan(0);
      }
      break;
    case 1:
      // Brakes and marks the move, then waits in state 4 until the link reports no pending motion.
      sofort_bremsen();
      direct.state = 4;
      SetMoveMark(2);
      break;
    case 4:
      if (link.MotionPending() != 0) break;
      direct.state = 0;
      for (int k = 0; k < 4; ++k) {
        // Positions are reread from the link only after motion has ended, both as steps and in
        // scaled units.
        CoreStepPosition[k] = link.GetLinkAxisPosition(k);
        CorePosition[k] = AxisScale(CoreStepPosition[k], k);
      }
      Clear(direct.requested);
      break;
    default: break;
  }
}

void ResetDirect() {
  direct.state = 0;
  CoreLineBuffer.Clear();
  SetBraked(1);
}
}  // namespace

void InterpretCoreCommands() {
  while (HostBytesWaiting()) {
    // Bytes are collected until CoreLineBuffer reports a complete line; each line is logged before
    // it is interpreted.
    if (!CoreLineBuffer.Add(ReadHostByte())) continue;
    CoreLog(CoreLineBuffer.Line());
    InterpretLine(CoreLineBuffer.Line());
    CoreLineBuffer.Clear();
  }
  StepState();
  // Requests are checked after the step, so a brake or stop from a line read in this call takes
  // effect on the next call.
  if (BrakeRequest) {
    BrakeRequest = 0;
    direct.state = 1;
  }
  if (StopRequest) {
    StopRequest = 0;
    Clear(direct.counts);
    Clear(direct.requested);
    direct.state = 4;
  }
}

void LeaveDirectMode() {
  ResetDirect();
  int32_t unused = 0;
  // Leaving the mode calls AccessOperatingCounter with 1 for counters 2, 0 and 1 and discards the
  // value it returns.
  for (int counter : {2, 0, 1}) AccessOperatingCounter(1, counter, unused);
  Clear(direct.requested);
}

void EnterDirectMode() { ResetDirect(); }

int32_t GetDirectMoveState() { return direct.state; }
