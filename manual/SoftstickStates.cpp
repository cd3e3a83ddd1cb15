// The softstick mode of a manual machine: the controller in its direct-command mode, one
// velocity line per acknowledgement for the axis whose stick changed, and the positions of
// the last commanded axis polled in between.
#include "app/ProgramStateStack.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "manual/ManualMachine.h"
#include "manual/ManualSupport.h"
#include "manual/SoftstickSpeed.h"
#include "operations/CommandSequencer.h"

namespace {
// The state that waits for the acknowledgement before polling axis 1..4.
int32_t PollState(int32_t axis) { return axis <= 2 ? 204 : axis == 3 ? 207 : 209; }
}  // namespace

void ManualMachine::SetSoftstickSpeed(int32_t axis, int32_t value, int32_t level) {
  if (axis >= 1 && axis <= 4) {
    Softstick.TargetSpeed[axis - 1] = SoftstickTargetSpeed(axis, value, level);
    return;
  }
  if (axis != 0) return;
  int32_t& s = ManuellZustand;
  if (value == 0) {
    if (s == 6 || s == 501) s = 200;
    Softstick.TargetSpeed = {};
    Softstick.SentSpeed = {};
    Softstick.Moving = Softstick.WasMoving = false;
    SoftstickEndPending = 0;
  } else if (value == 1) {
    if (s >= 203 && s <= 210)
      s = 213;
    else if ((s >= 200 && s <= 202) || s == 211 || s == 212)
      // These states go on to 203, where the end would be lost and the controller left in
      // direct-command mode.
      SoftstickEndPending = 1;
  }
}

void ManualMachine::StepSoftstick() {
  int32_t& s = ManuellZustand;
  switch (s) {
    case 200:
      ReplyReceived = 0;
      MoveDoneReceived = 0;
      Send("@M4\r");
      s = 201;
      break;
    case 201:
      if (ReplyReceived) {
        ReplyReceived = 0;
        Send("!G99\r");
        s = 202;
      }
      break;
    case 202:
      if (ReplyReceived) s = 203;
      break;
    case 203:
      if (!SoftstickReadBackShown) {
        // The polls ran while the axes were still braking; the read-back has where they stand.
        SoftstickReadBackShown = 1;
        for (int a = 0; a < 4; ++a) ShowManualPosition(a);
      }
      if (SoftstickEndPending) {
        SoftstickEndPending = 0;
        s = 213;
      } else {
        SoftstickPass();
      }
      break;
    case 204:
    case 207:
    case 209:
      if (ReplyReceived) {
        PollAxis(s == 204 ? 0 : s == 207 ? 2 : 3);
        StepTimeout(0);
        ++s;
      } else {
        StepTimeout(2000);
      }
      break;
    case 205:
      if (PositionReplyReceived) {
        PollAxis(1);
        StepTimeout(0);
        ShowManualPosition(0);
        s = 206;
      }
      break;
    case 206:
    case 208:
    case 210:
      if (PositionReplyReceived) {
        ShowManualPosition(s == 206 ? 1 : s == 208 ? 2 : 3);
        s = 203;
      }
      break;
    case 211:
      ReplyReceived = 0;
      Send("@B\r");
      s = 212;
      break;
    case 212:
      if (ReplyReceived) s = 203;
      break;
    case 213:
      ReplyReceived = 0;
      Send("@M1\r");
      s = 214;
      break;
    case 214:
      if (ReplyReceived) s = 6;
      break;
    default: break;
  }
}

void ManualMachine::SoftstickPass() {
  SoftstickState& st = Softstick;
  int32_t next = st.PolledAxis >= 1 && st.PolledAxis <= 4 ? PollState(st.PolledAxis) : 203;
  for (int a = 0; a < 4; ++a) {
    if (st.TargetSpeed[a] == st.SentSpeed[a]) continue;
    ReplyReceived = 0;
    ManualCommandBuffers[0] = manual::Line("!%c%ld\r", manual::AbsoluteLetter(a), static_cast<long>(st.TargetSpeed[a]));
    Send(ManualCommandBuffers[0]);
    st.SentSpeed[a] = st.TargetSpeed[a];
    st.PolledAxis = a + 1;
    next = PollState(a + 1);
    break;
  }
  st.Moving = false;
  for (int a = 0; a < 4; ++a) st.Moving = st.Moving || st.TargetSpeed[a] != 0 || st.SentSpeed[a] != 0;
  if (st.Moving != st.WasMoving) {
    ShowMotionState(st.Moving ? 1 : 0);
    // The poll cycle under way still ends; the next pass polls nothing.
    if (!st.Moving) st.PolledAxis = 0;
  }
  st.WasMoving = st.Moving;
  ManuellZustand = next;
  if (MoveDoneReceived) {
    MoveDoneReceived = 0;
    CommandOp = 13;
    SoftstickReadBackShown = 0;
    ZustandOp(PUSH, ZsCommand);
  }
}
