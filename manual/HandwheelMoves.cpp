// The moves of handwheel mode: continuous mode 540-551, step mode 560-569, follow mode
// 570-581 and the limit approach 590-595, with the two speed cuts near the soft limits.
#include <algorithm>
#include <cstdlib>

#include "app/ErrorDisplay.h"
#include "app/ProgramGlobals.h"
#include "app/SoftLimits.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "manual/AxisRampSlope.h"
#include "manual/HandwheelInput.h"
#include "manual/ManualMachine.h"
#include "manual/ManualSupport.h"
#include "operations/ConnectionFacts.h"
#include "settings/ParamKeys.h"

using manual::Line;
using manual::Par;

namespace {

THandwheelInput& H() { return HandwheelInput; }

// Per-axis parameter lookups. The fourth axis has its own jog speeds but takes Z's ramp and limit
// parameters, and Limited keeps it out of the soft limits.
int32_t FastJog(int axis) { return Par(axis == 0 ? P::GM1X : axis == 1 ? P::GM1Y : axis == 2 ? P::GM1Z : P::X4GM1); }
int32_t SlowJog(int axis) { return Par(axis == 0 ? P::GM2X : axis == 1 ? P::GM2Y : axis == 2 ? P::GM2Z : P::X4GM2); }
int32_t Ramp(int axis) { return Par(axis == 0 ? P::RMPX : axis == 1 ? P::RMPY : P::RMPZ); }
int32_t LimitMax(int axis) { return Par(axis == 0 ? P::ABMX : axis == 1 ? P::ABMY : P::ABMZ); }
int32_t LimitMin(int axis) { return Par(axis == 0 ? P::ABNX : axis == 1 ? P::ABNY : P::ABNZ); }
bool Limited(int axis) { return SoftLimitsActive != 0 && axis >= 0 && axis <= 2; }

// sent moved towards target by at most change.
int32_t Toward(int32_t sent, int32_t target, int64_t change) {
  // Example: sent 100, target 40 and change 25 give 75; a change of 80 stops at 40, never past it.
  // The 64-bit sum keeps a large change from overflowing.
  if (target > sent) return static_cast<int32_t>(std::min<int64_t>(target, sent + change));
  return static_cast<int32_t>(std::max<int64_t>(target, sent - change));
}

// The ramp distance of a velocity: |v| × ramp time / 1000 µm, at least 2 mm.
int64_t RampDistance(int32_t v, int axis) { return std::max<int64_t>(std::llabs(v) * int64_t{Ramp(axis)} / 1000, 2000); }

}  // namespace

// Sends the signed velocity line for the current jog axis; the mask keeps any axis value within
// the four lines.
void ManualMachine::SendVelocity(int32_t v) {
  static const char* const kLines[4] = {"!X%d\r", "!Y%d\r", "!Z%d\r", "!U%d\r"};
  SendAcked(Line(kLines[ManualJogAxis & 3], v));
}

// True when the axis has reached or passed its soft limit in the current move's direction; always
// false for an axis without soft limits.
bool ManualMachine::AtLimitInDirection() const {
  if (!Limited(ManualJogAxis)) return false;
  const int32_t p = MachinePosition[ManualJogAxis];
  return HandwheelMotion.Direction ? p >= LimitMax(ManualJogAxis) : p <= LimitMin(ManualJogAxis);
}

// Caps the continuous target by the distance left to the soft limit in its direction. At or past
// the limit it becomes 0. Within 100 the limit-reached flag is set, which state 544 turns into a
// stop. Within 300 the target is at most one increment, and within the ramp distance at most five.
void ManualMachine::HandwheelLimitRamp() {
  const int axis = ManualJogAxis;
  if (!Limited(axis)) return;
  THandwheelMotion& m = HandwheelMotion;
  int32_t& t = m.ContinuousTarget;
  const int64_t i = m.ContinuousIncrement, p = MachinePosition[axis], max = LimitMax(axis), min = LimitMin(axis);
  // The ramp distance is |target| × ramp / 1000, at least 2000; for example, target 20000 with
  // ramp 300 gives 6000. Example of the caps: max 100000, position 99800, increment 50 and target
  // 400 leave 200, so the target becomes 50.
  const int64_t d = RampDistance(t, axis);
  if (t > 0) {
    if (p >= max)
      t = 0;
    else if (p > max - 100)
      m.HandwheelLimitReached = 1;
    else if (p > max - 300 && t > i)
      t = static_cast<int32_t>(i);
    else if (p > max - d && t > 5 * i)
      t = static_cast<int32_t>(5 * i);
  } else {
    if (p <= min)
      t = 0;
    else if (p < min + 100)
      m.HandwheelLimitReached = 1;
    else if (p < min + 300 && t < -i)
      t = static_cast<int32_t>(-i);
    else if (p < min + d && t < -5 * i)
      t = static_cast<int32_t>(-5 * i);
  }
}

// The follow-mode version of the caps, in steps of u, one 500th of FollowMax. Within 100 of the
// limit the target becomes 0, within 300 it is at most 5 u, and within the ramp distance at most
// 20 u.
void ManualMachine::HandwheelLimitRamp2() {
  const int axis = ManualJogAxis;
  if (!Limited(axis)) return;
  int32_t& v = HandwheelMotion.FollowTarget;
  // Example: FollowMax 10000 gives u = 20, so the caps are 100 and 400.
  const int64_t u = HandwheelMotion.FollowMax / 500, p = MachinePosition[axis], max = LimitMax(axis),
                min = LimitMin(axis);
  const int64_t d = RampDistance(v, axis);
  if (v > 0) {
    if (p >= max || p > max - 100)
      v = 0;
    else if (p > max - 300 && v > 5 * u)
      v = static_cast<int32_t>(5 * u);
    else if (p > max - d && v > 20 * u)
      v = static_cast<int32_t>(20 * u);
  } else {
    if (p <= min || p < min + 100)
      v = 0;
    else if (p < min + 300 && v < -5 * u)
      v = static_cast<int32_t>(-5 * u);
    else if (p < min + d && v < -20 * u)
      v = static_cast<int32_t>(-20 * u);
  }
}

// Routes each move state to its sub-machine by range; a state outside all four ranges does nothing
// here.
void ManualMachine::StepHandwheelMoves() {
  const int32_t s = ManuellZustand;
  if (s >= 540 && s <= 551) StepContinuous();
  if (s >= 560 && s <= 569) StepStepMode();
  if (s >= 570 && s <= 581) StepFollow();
  if (s >= 590 && s <= 595) StepLimitApproach();
}

// Each wheel count changes a velocity target by one increment, and the sent velocity ramps toward
// that target at the axis ramp slope while the axis is polled. Once target and sent velocity are
// both 0, the axis is waited to standstill and @M1 is sent.
void ManualMachine::StepContinuous() {
  THandwheelInput& h = H();
  THandwheelMotion& m = HandwheelMotion;
  // axis is read before 540 sets ManualJogAxis, so the new axis is used from the next state on.
  const int axis = ManualJogAxis;
  switch (ManuellZustand) {
    case 540: {
      ManualJogAxis = h.Axis & 3;
      ComputeAxisRampSlope(10);
      m.Direction = h.WheelCount > 0 ? 1 : 0;
      // A fourth-axis selection with the fourth axis off drops the counts and returns to the
      // dispatcher.
      if (ManualJogAxis == 3 && !FourthAxisOn) {
        h.WheelCount = 0;
        ManuellZustand = 501;
        break;
      }
      if (Limited(ManualJogAxis)) {
        const int64_t p = MachinePosition[ManualJogAxis];
        const int64_t left = m.Direction ? LimitMax(ManualJogAxis) - p : p - LimitMin(ManualJogAxis);
        // With less than 300 left to the soft limit in the turn direction, the limit approach 590
        // drives the axis straight to the limit.
        if (left > 0 && left < 300) {
          ManuellZustand = 590;
          break;
        }
      }
      DisableManualControls();
      SendAcked("@M4\r");
      m.ContinuousTarget = 0;
      // ContinuousSent 1 differs from the target 0, so the first pass of 542 sends a velocity
      // line.
      m.ContinuousSent = 1;
      // 200 counts reach full speed; for example, a fast jog of 12000 gives 60 per count.
      m.ContinuousIncrement = FastJog(ManualJogAxis) / 200;
      m.ContinuousMax = FastJog(ManualJogAxis);
      m.HandwheelLimitReached = 0;
      ManuellZustand = 541;
      break;
    }
    case 541:
      if (!ReplyReceived) break;
      SendAcked("!G99\r");
      ShowMotionState(1);
      // MarkTick 20 ticks back lets the first velocity go out at once, with a change of about two
      // ramp slopes.
      m.MarkTick = Tick - 20;
      ManuellZustand = 542;
      break;
    case 542: {
      if (!ReplyReceived) break;
      if (h.WheelCount != 0) {
        // Example: Direction 1, target 300, increment 60 and -10 counts give -300, which is
        // clamped to 0.
        const int64_t t = m.ContinuousTarget + int64_t{m.ContinuousIncrement} * h.WheelCount;
        // Turning back can stop the axis, never reverse it.
        m.ContinuousTarget = static_cast<int32_t>(m.Direction ? std::clamp<int64_t>(t, 0, m.ContinuousMax)
                                                              : std::clamp<int64_t>(t, -int64_t{m.ContinuousMax}, 0));
      }
      h.WheelCount = 0;
      HandwheelLimitRamp();
      if (m.ContinuousTarget == m.ContinuousSent) {
        m.MarkTick = Tick;
      } else if (m.MarkTick + 10 < Tick) {
        // At most one velocity line goes out every 10 ticks. The allowed change grows with the
        // time since the last line, one slope per 10 ticks; for example, 25 ticks at slope 40
        // allow 100. With an error held, 0 is sent directly.
        const int64_t change = int64_t{Tick - m.MarkTick} * AxisRampSlope[axis] / 10;
        const int32_t v = HandwheelErrorNo ? 0 : Toward(m.ContinuousSent, m.ContinuousTarget, change);
        SendVelocity(v);
        m.MarkTick = Tick;
        m.ContinuousSent = v;
      }
      // Either velocity not 0 keeps the poll loop 543/544 running; both at 0 lead to the stop
      // sequence at 547.
      ManuellZustand = m.ContinuousTarget != 0 || m.ContinuousSent != 0 ? 543 : 547;
      break;
    }
    case 543:
      if (!ReplyReceived) break;
      PollAxis(axis);
      ManuellZustand = 544;
      break;
    case 544:
      // The stop checks run on every pass of 544, even before the position reply, and only zero
      // the target, so 542 still ramps the axis down.
      if (PositionReplyReceived) {
        ShowManualPosition(axis);
        ManuellZustand = 542;
        // The velocity line before this query was acknowledged already.
        ReplyReceived = 1;
      }
      // A vanished handwheel stops the axis too: nothing would turn it back.
      if (h.HRSTOPP || m.HandwheelLimitReached || h.Mode == 0 || h.Distance != h.DistanceSeen ||
          h.Axis != h.AxisSeen || !h.Present) {
        ProtocolLine("Handrad Contmode Stop");
        h.HRSTOPP = 0;
        m.HandwheelLimitReached = 0;
        m.ContinuousTarget = 0;
      }
      // With an error held, 542 sends 0 and the error is shown in 551.
      if (HandwheelErrorNo) {
        m.ContinuousTarget = 0;
        h.WheelCount = 0;
      }
      break;
    case 547:
      if (!ReplyReceived) break;
      PollAxis(axis);
      ManuellZustand = 548;
      break;
    case 548:
      if (!PositionReplyReceived) break;
      ShowManualPosition(axis);
      SendAcked("@X\r");
      ManuellZustand = 549;
      break;
    case 549:
      if (!ReplyReceived) break;
      // 547 to 549 poll until no axis moves; ReplyReceived 1 lets 547 poll again without waiting
      // for another reply.
      if (AxesMoving) {
        ReplyReceived = 1;
        ManuellZustand = 547;
      } else {
        PollAxis(axis);
        ManuellZustand = 550;
      }
      break;
    case 550:
      if (!PositionReplyReceived) break;
      ShowManualPosition(axis);
      SendAcked("@M1\r");
      m.MarkTick = Tick;
      ShowMotionState(0);
      ManuellZustand = 551;
      break;
    case 551:
      // The controls come back only once @M1 is acknowledged and more than 300 ticks have passed;
      // the held error is checked on every pass.
      if (ReplyReceived && m.MarkTick + 300 < Tick) {
        EnableManualControls();
        ManuellZustand = 500;
      }
      ShowHeldHandwheelError();
      break;
    default: break;
  }
}

// Each wheel count sends one relative step of 10, 100 or 1000 (Distance 0, 1, 2) and waits for it
// to finish. Distance 3, a wheel speed above 20, or counts still pending more than 300 ticks after
// step mode began hand over to follow mode 570.
void ManualMachine::StepStepMode() {
  THandwheelInput& h = H();
  THandwheelMotion& m = HandwheelMotion;
  const int axis = ManualJogAxis;
  switch (ManuellZustand) {
    case 560:
      ManualJogAxis = h.Axis & 3;
      ComputeAxisRampSlope(10);
      if (ManualJogAxis == 3 && !FourthAxisOn) {
        h.WheelCount = 0;
        ManuellZustand = 501;
        break;
      }
      DisableManualControls();
      SendAcked("@M1\r");
      m.Direction = h.WheelCount > 0 ? 1 : 0;
      ShowMotionState(1);
      m.StepStartTick = Tick;
      ManuellZustand = 561;
      break;
    case 561: {
      // The first step waits for the reply and for more than 100 ticks after entering step mode.
      if (!ReplyReceived || m.StepStartTick + 100 >= Tick) break;
      if (h.Distance == 3 || std::abs(h.WheelSpeed) > 20) {
        // MarkTick 11 ticks back lets follow mode send its first velocity on its first pass.
        m.MarkTick = Tick - 11;
        ManuellZustand = 570;
        break;
      }
      // A count that went back to 0 meanwhile sends no step: step mode ends.
      if (h.WheelCount == 0) {
        PollAxis(axis);
        ManuellZustand = 568;
        break;
      }
      // Example: Distance 1 with -3 counts sends -100 and leaves -2.
      const int32_t size = h.Distance == 0 ? 10 : h.Distance == 1 ? 100 : 1000;
      int32_t step;
      if (h.WheelCount > 0) {
        --h.WheelCount;
        step = size;
      } else {
        ++h.WheelCount;
        step = -size;
      }
      static const char* const kSteps[4] = {"$E%d,x%d\r", "$E%d,y%d\r", "$E%d,z%d\r", "$E%d,u%d\r"};
      // MoveDoneReceived is cleared first, so 563 sees this step's completion.
      MoveDoneReceived = 0;
      SendAcked(Line(kSteps[axis & 3], kFastJogProfile + axis, step));
      ManuellZustand = 562;
      break;
    }
    case 562:
      if (!ReplyReceived) break;
      SendAcked("@X\r");
      ManuellZustand = 563;
      break;
    case 563:
      if (!ReplyReceived) break;
      // A step is done only when no axis moves and the move-done report has come; until then the
      // axis is polled and @X is asked again.
      if (AxesMoving || !MoveDoneReceived) {
        PollAxis(axis);
        ManuellZustand = 564;
      } else {
        ManuellZustand = 565;
      }
      break;
    case 564:
      if (!PositionReplyReceived) break;
      ShowManualPosition(axis);
      // ReplyReceived 1 lets 562 ask again without waiting for another reply.
      ReplyReceived = 1;
      ManuellZustand = 562;
      break;
    case 565:
      PollAxis(axis);
      ManuellZustand = 566;
      break;
    case 566:
      if (!PositionReplyReceived) break;
      ShowManualPosition(axis);
      ManuellZustand = 567;
      break;
    case 567:
      if (h.WheelCount != 0) {
        // Within 300 ticks and at a slow wheel, the pile-up is cut: 5 pending counts become 1, so
        // one more step follows.
        if (m.StepStartTick + 300 < Tick || std::abs(h.WheelSpeed) > 20) {
          ManuellZustand = 570;
        } else {
          // Counts that piled up during the step beyond one more are dropped.
          h.WheelCount = std::clamp(h.WheelCount, -1, 1);
          ReplyReceived = 1;
          ManuellZustand = 561;
        }
        // Reaching the soft limit in the turn direction overrides both choices and ends step mode.
        if (AtLimitInDirection()) ManuellZustand = 568;
        if (ManuellZustand == 570) m.MarkTick = Tick - 11;
      } else {
        PollAxis(axis);
        ManuellZustand = 568;
      }
      break;
    case 568:
      if (!PositionReplyReceived) break;
      ShowManualPosition(axis);
      SendAcked("@M1\r");
      ShowMotionState(0);
      m.MarkTick = Tick;
      ManuellZustand = 569;
      break;
    case 569:
      if (ReplyReceived && m.MarkTick + 100 < Tick) {
        EnableManualControls();
        // Counts left at the end are dropped, and the dispatcher 501 takes over directly, without
        // the settle of 500.
        h.WheelCount = 0;
        ManuellZustand = 501;
        ShowHeldHandwheelError();
      }
      break;
    default: break;
  }
}

// The axis velocity follows the measured wheel speed, scaled so that 500 counts per second give
// FollowMax, or FollowSlow when starting from standstill. The mode ends when the axis is at rest.
void ManualMachine::StepFollow() {
  THandwheelInput& h = H();
  THandwheelMotion& m = HandwheelMotion;
  const int axis = ManualJogAxis;
  switch (ManuellZustand) {
    case 570: {
      DisableManualControls();
      SendAcked("@M4\r");
      m.FollowSlow = SlowJog(axis);
      const int32_t fast = FastJog(axis);
      // Example: slow 2000, fast 10000 and Distance 1 give 6000; Distance 2 or 3 gives the fast
      // jog.
      m.FollowMax = h.Distance == 0 ? m.FollowSlow : h.Distance == 1 ? m.FollowSlow + (fast - m.FollowSlow) / 2 : fast;
      ManuellZustand = 571;
      break;
    }
    case 571:
      if (!ReplyReceived) break;
      SendAcked("!G99\r");
      ShowMotionState(1);
      ManuellZustand = 572;
      break;
    case 572: {
      if (!ReplyReceived) break;
      if (h.HRSTOPP) h.WheelSpeed = 0;
      int32_t t = std::clamp(h.WheelSpeed, -500, 500);
      // A slow turn does not start the axis.
      if ((t == 1 || t == -1) && m.FollowSent == 0) t = 0;
      // Example: wheel speed 250 while moving, with FollowMax 6000, gives 3000; from standstill,
      // with FollowSlow 2000, it gives 1000.
      m.FollowTarget =
          static_cast<int32_t>(int64_t{m.FollowSent == 0 ? m.FollowSlow : m.FollowMax} * t / 500);
      if (AtLimitInDirection()) m.FollowTarget = 0;
      HandwheelLimitRamp2();
      if (m.FollowTarget != m.FollowSent && m.MarkTick + 10 < Tick) {
        // From standstill the first change is one ramp slope; while moving, the change grows with
        // the ticks since the last line. Counts are dropped each time a velocity is sent.
        const int64_t change = m.FollowSent == 0 ? AxisRampSlope[axis]
                                                 : int64_t{Tick - m.MarkTick} * AxisRampSlope[axis] / 10;
        m.FollowSent = Toward(m.FollowSent, m.FollowTarget, change);
        SendVelocity(m.FollowSent);
        h.WheelCount = 0;
        m.MarkTick = Tick;
      }
      ManuellZustand = 573;
      break;
    }
    case 573:
      if (!ReplyReceived) break;
      PollAxis(axis);
      ManuellZustand = 574;
      break;
    case 574:
      if (!PositionReplyReceived) break;
      ShowManualPosition(axis);
      SendAcked("@X\r");
      ManuellZustand = 575;
      break;
    case 575:
      // While an axis moves the loop returns to 572; once all axes are at rest the move ends at
      // 580.
      if (ReplyReceived) {
        if (AxesMoving) {
          ReplyReceived = 1;
          ManuellZustand = 572;
        } else {
          h.WheelCount = 0;
          ManuellZustand = 580;
        }
      }
      // A held error raises HRSTOPP, which zeroes the wheel speed in 572 and so ramps the axis to
      // a stop.
      if (HandwheelErrorNo) h.HRSTOPP = 1;
      break;
    case 580:
      SendAcked("@M1\r");
      ShowMotionState(0);
      m.MarkTick = Tick;
      ManuellZustand = 581;
      break;
    case 581:
      if (ReplyReceived && m.MarkTick + 100 < Tick) {
        EnableManualControls();
        // Knob counts and a spindle request gathered during the move are dropped before returning
        // to the dispatcher.
        h.WheelCount = h.SpindleCount = 0;
        h.HRSPINDLERST = 0;
        ManuellZustand = 501;
      }
      ShowHeldHandwheelError();
      break;
    default: break;
  }
}

// One absolute move to the soft limit in the turn direction, polled until the controller reports
// it done.
void ManualMachine::StepLimitApproach() {
  THandwheelInput& h = H();
  const int axis = ManualJogAxis;
  // A stop is taken only in 593, while a position reply is awaited; @B goes out through Send, not
  // SendAcked.
  if (ManuellZustand == 593 && h.HRSTOPP) {
    ProtocolLine("Handrad Ziel Stop");
    h.HRSTOPP = 0;
    Send("@B\r");
  }
  switch (ManuellZustand) {
    case 590: {
      DisableManualControls();
      static const char* const kMoves[3] = {"$E84,X%d\r", "$E85,Y%d\r", "$E86,Z%d\r"};
      // Only X, Y and Z have move lines; 540 enters 590 only for a limited axis.
      const int a = std::clamp(axis, 0, 2);
      ManualCommandBuffers[0] = Line(kMoves[a], HandwheelMotion.Direction ? LimitMax(a) : LimitMin(a));
      MoveDoneReceived = 0;
      SendAcked(ManualCommandBuffers[0]);
      ManuellZustand = 591;
      break;
    }
    case 591:
      if (!ReplyReceived) break;
      SendAcked("@X\r");
      ManuellZustand = 592;
      break;
    case 592:
      if (!ReplyReceived) break;
      PollAxis(axis);
      // Done needs no axis moving and the move-done report; otherwise 593 shows the position and
      // 591 asks again.
      ManuellZustand = !AxesMoving && MoveDoneReceived ? 594 : 593;
      break;
    case 593:
      if (!PositionReplyReceived) break;
      ShowManualPosition(axis);
      ReplyReceived = 1;
      ManuellZustand = 591;
      break;
    case 594:
      if (!PositionReplyReceived) break;
      ShowManualPosition(axis);
      HandwheelMotion.MarkTick = Tick;
      ReplyReceived = 1;
      ManuellZustand = 595;
      break;
    case 595:
      if (ReplyReceived && HandwheelMotion.MarkTick + 100 < Tick) {
        EnableManualControls();
        ManuellZustand = 500;
        ShowHeldHandwheelError();
      }
      break;
    default: break;
  }
}
