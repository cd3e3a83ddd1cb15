// The probe-plate measuring: the plate top, its X and Y edges, optionally its angle, and
// from them the workpiece zero point, which is only offered until the operator takes it over.
#include <cmath>
#include <cstring>

#include "app/ErrorDisplay.h"
#include "app/ProgramGlobals.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceivePump.h"
#include "core/host/ReceiveState.h"
#include "manual/ManualMachine.h"
#include "manual/ManualSupport.h"
#include "operations/ConnectionFacts.h"
#include "settings/ParamKeys.h"

using manual::Line;
using manual::Par;

namespace {

// Indices into each three-element point of ProbePlatePoints and into MachinePosition.
constexpr int32_t X = 0, Y = 1, Z = 2;

// The height above the plate top between the touches.
int32_t LiftHeight() { return Par(P::TLIFT) >= 1 ? Par(P::TLIFT) : 5000; }

// The step beside the plate, in minus direction, by the offset of its axis.
int32_t SidewaysStep(int param) { return Par(param) > 5000 ? -2 * Par(param) : -10000; }

// How deep below the plate top the edges are touched.
int32_t ProbingDepth() {
  // A nonzero P::ABMESSZ wins; zero counts as unset and falls back to P::ZABOFFS, then to 1500,
  // which states 1023 and 1051 add to the plate top Z.
  if (Par(P::ABMESSZ) != 0) return Par(P::ABMESSZ);
  return Par(P::ZABOFFS) != 0 ? Par(P::ZABOFFS) : 1500;
}

// Adds in 64 bits and narrows the result to 32, so callers can pass an int64_t partial sum such as
// a position plus an offset.
int32_t Sum(int64_t a, int64_t b) { return static_cast<int32_t>(a + b); }

}  // namespace

// A plain move without probing: an optional log line (null skips it), the line kept in command
// buffer 0 and sent, then the jump to next, usually a poll state.
void ManualMachine::PlateLeg(const char* log, const std::string& line, int32_t next) {
  if (log) ProtocolLine(log);
  // Cleared before sending so that a move-done or reply left over from the previous leg is not
  // taken as this leg's.
  MoveDoneReceived = ReplyReceived = PlateMoveDone = 0;
  ManualCommandBuffers[0] = line;
  Send(ManualCommandBuffers[0]);
  ManuellZustand = next;
}

// Starts a probing move; unlike PlateLeg it always logs, calls StepTimeout with 0, and also clears
// Event6Received, the probe-on event that PlateTouchWatch and states 1018 and 1044 look for.
void ManualMachine::PlateProbe(const char* log, const std::string& line, int32_t next) {
  ProtocolLine(log);
  StepTimeout(0);
  Event6Received = MoveDoneReceived = ReplyReceived = PlateMoveDone = 0;
  // The line is copied first so the swap at index 1 changes only the copy, e.g. "$E89,z1000\r" is
  // sent as "$I89,z1000\r".
  ManualCommandBuffers[0] = line;
  // A controller that stops at the probe input itself gets the probing form of the line.
  if (ControllerInputMoves) ManualCommandBuffers[0][1] = 'I';
  Send(ManualCommandBuffers[0]);
  ManuellZustand = next;
}

// One turn of a poll loop: a move-done is latched in PlateMoveDone, which stays set until the next
// PlateLeg or PlateProbe; then the axis is queried, and the paired PlateReply state decides.
void ManualMachine::PlatePoll(int32_t axis, int32_t next) {
  if (MoveDoneReceived) PlateMoveDone = 1;
  StepTimeout(0);
  PollAxis(axis);
  ManuellZustand = next;
}

// Waits for the position reply under the TOP watchdog and shows it, then goes to done once the
// move has finished, or else to back to poll again; e.g. state 1009 goes to 1010, or back to 1008.
void ManualMachine::PlateReply(int32_t axis, int32_t done, int32_t back) {
  if (!PositionReplyReceived) {
    StepTimeout(Par(P::TOP));
    return;
  }
  ShowManualPosition(axis);
  ManuellZustand = PlateMoveDone ? done : back;
}

void ManualMachine::PlateInputCheck(int32_t free) {
  if (!ReplyReceived) {
    StepTimeout(Par(P::TOP));
    return;
  }
  // "@I221," is six characters, so found[6] is the first character of the value; only a reply
  // holding the marker with value '0' lets the run go on.
  const char* found = std::strstr(LastReplyLine(), "@I221,");
  // Any other value, or a reply without the marker, leads to state 1137 and error 13.
  ManuellZustand = found && found[6] == '0' ? free : 1137;
}

// A probe watched for its touch: the probe-on event brakes it and marks the touch, else the
// position is asked for.
void ManualMachine::PlateTouchWatch(int32_t axis, int32_t queried, int32_t braked) {
  if (MoveDoneReceived) PlateMoveDone = 1;
  StepTimeout(0);
  if (Event6Received) {
    Event6Received = ReplyReceived = 0;
    // Event7Received is the touch mark that the following PlateReply reads to tell a touch from a
    // probe that ended without one; callers clear it before each probe.
    Event7Received = 1;
    Send("@B\r");
    ManuellZustand = braked;
  } else {
    PollAxis(axis);
    ManuellZustand = queried;
  }
}

void ManualMachine::ProbePlateGeometry() {
  // theta is PlateAngle in radians, which is zero without angle measuring; r is half of
  // P::TASTABDIA.
  const double theta = static_cast<double>(PlateAngle), r = Par(P::TASTABDIA) * 0.5;
  const double c = std::cos(theta), s = std::sin(theta);
  // points[1] is the touch on the X edge, and points[2] is the first touch on the Y edge.
  const auto& p1 = ProbePlatePoints[1];
  const auto& p2 = ProbePlatePoints[2];
  // The contact points on the X edge and on the Y edge.
  const double ax = p1[X] + r * c, ay = p1[Y] + r * s;
  // Each touch is shifted by r along its probing direction turned by theta: +X becomes (c, s) and
  // +Y becomes (-s, c).
  const double bx = p2[X] - r * s, by = p2[Y] + r * c;
  const double d = std::hypot(bx - ax, by - ay);
  const double alpha = d > 0 ? std::acos(std::fabs(by - ay) / d) : 0;
  // e is AB projected onto the turned Y direction, which is the distance from A to the corner
  // along the X edge.
  const double e = d * std::cos(alpha - theta);
  // The plate corner, and the workpiece zero beside it by the turned offsets.
  const double cx = ax + e * s, cy = ay - e * c;
  const double xo = Par(P::XABOFFS), yo = Par(P::YABOFFS);
  // trunc of value plus 0.5 rounds halves upward for positive coordinates. At theta 0, p1 (10000,
  // 50000), p2 (40000, 20000) and r 1000 give A (11000, 50000), B (40000, 21000), alpha 45
  // degrees, e 29000 and corner (11000, 21000), the same as the plain branch of state 1103.
  ProbePlatePoints[5][X] = static_cast<int32_t>(std::trunc(cx + xo * c - yo * s + 0.5));
  ProbePlatePoints[5][Y] = static_cast<int32_t>(std::trunc(cy + yo * c + xo * s + 0.5));
}

void ManualMachine::PlateResult() {
  // The angle is read back from the window in degrees, as state 1083 showed it; the 25-degree
  // limit applies only when the angle was measured.
  const bool withAngle = Window().PlateWithAngle();
  const double degrees = Window().ReadPlateResult().angle;
  if (withAngle && (degrees > 25 || degrees < -25)) {
    PlateFailure(57);
    return;
  }
  // X and Y are the workpiece zero from points[5]; Z is the plate top recorded in state 1007.
  Window().SetPlateResult(ProbePlatePoints[5][X], ProbePlatePoints[5][Y], ProbePlatePoints[0][Z]);
  Window().ShowPlateTakeOver(true);
  // State 6 is the resting state; the result and every failure end there.
  ManuellZustand = 6;
  ShowMotionState(0);
  EnableManualControls();
}

void ManualMachine::PlateFailure(int32_t error) {
  ShowError(error);
  // The result fields fall back to P::UX, P::UY and P::UZ.
  Window().SetPlateResult(Par(P::UX), Par(P::UY), Par(P::UZ));
  // After a step that left the table the start's look is still shown.
  if (error != 11) Window().ShowPlateTakeOver(false);
  // Error 13 comes from the input check through state 1137, and it leaves the angle shown.
  if (error != 13) {
    Window().PlateFailedWithAngle();
    Window().ShowPlateAngle(0);
  }
  ManuellZustand = 6;
  ShowMotionState(0);
  EnableManualControls();
}

void ManualMachine::StepProbePlate() {
  const int32_t top = Par(P::TOP);
  const int32_t x = MachinePosition[X], y = MachinePosition[Y];
  const int32_t topZ = ProbePlatePoints[0][Z];
  auto& points = ProbePlatePoints;
  switch (ManuellZustand) {
    case 1000:
      // Every point is cleared, so a run without angle finds no points[3] or points[4] left from
      // an earlier run.
      for (auto& p : points) p = {0, 0, 0};
      // points[0] keeps the start XY, to which state 1033 returns after the X edge.
      points[0][X] = x, points[0][Y] = y;
      Window().ShowPlateTakeOver(false);
      if (!Window().PlateWithAngle()) {
        PlateAngle = 0;
        Window().ShowPlateAngle(0);
      }
      StepTimeout(0);
      ReplyReceived = 0;
      Send("@I221\r");
      ManuellZustand = 1001;
      break;
    case 1001: PlateInputCheck(1002); break;
    case 1002:
      Event7Received = 0;
      // Z grows downward here: the probe runs toward +999999, clipped to the soft limits, while
      // lifts use -LiftHeight. Lowercase axis letters go with 0 as the second argument of
      // ClipToSoftLimits; uppercase letters go with 1 and with targets built from stored
      // positions.
      PlateProbe("Antastplatte z-Down tasten", Line("$E89,z%d\r", ClipToSoftLimits(Z, 0, 999999)), 1003);
      break;
    case 1003:
    case 1006:
    case 1017:
    case 1027:
    case 1043:
    case 1055:
    case 1066:
    case 1077:
      // Each of these waits, under the TOP watchdog, for the controller's reply to the line just
      // sent.
      if (!ReplyReceived) {
        StepTimeout(top);
        break;
      }
      // State 1006 follows the brake after a touch and returns to 1004, where the cleared event
      // leads to polling until the move is done.
      ManuellZustand = ManuellZustand == 1006 ? 1004 : ManuellZustand + 1;
      break;
    case 1004: PlateTouchWatch(Z, 1005, 1006); break;
    // A finished move without a touch mark means there was no plate below: error 11 via state
    // 1139.
    case 1005: PlateReply(Z, Event7Received ? 1007 : 1139, 1004); break;
    case 1007:
      // The plate top; later heights are offsets from it, e.g. with a top of 20000, state 1013
      // goes to 19500.
      points[0][Z] = MachinePosition[Z];
      PlateLeg("Antastplatte z-5000 hochfahren", Line("$E82,z%d\r", ClipToSoftLimits(Z, 0, -LiftHeight())), 1008);
      break;
    case 1008:
    case 1014:
    case 1020:
    case 1024:
    case 1040:
    case 1046:
    case 1049:
    case 1052:
    case 1101:
    // Poll states; each is paired with the PlateReply state one above it.
    case 1131: PlatePoll(Z, ManuellZustand + 1); break;
    case 1011:
    case 1031:
    case 1034:
    case 1063:
    case 1073:
    case 1104: PlatePoll(X, ManuellZustand + 1); break;
    case 1037:
    case 1059:
    case 1070:
    case 1081: PlatePoll(Y, ManuellZustand + 1); break;
    case 1009: PlateReply(Z, 1010, 1008); break;
    case 1010:
    case 1036: {
      // A step beside the plate, unless it would start off the table.
      const int32_t axis = ManuellZustand == 1010 ? X : Y;
      // P::ABNX and P::ABNY are the lowest allowed start positions. The step is SidewaysStep, e.g.
      // an offset of 8000 gives -16000 and an offset of 3000 gives -10000.
      if (MachinePosition[axis] <= Par(axis == X ? P::ABNX : P::ABNY)) {
        PlateFailure(11);
        break;
      }
      PlateLeg(axis == X ? "Antastplatte x- -2*OffsetX schnell" : "Antastplatte y- -2*OffsetY schnell",
               Line(axis == X ? "$E80,x%d\r" : "$E81,y%d\r",
                    ClipToSoftLimits(axis, 0, SidewaysStep(axis == X ? P::XABOFFS : P::YABOFFS))),
               ManuellZustand + 1);
      break;
    }
    case 1012: PlateReply(X, 1013, 1011); break;
    case 1013:
    case 1039:
      PlateLeg("Antastplatte z+ 4,5mm schnell", Line("$E82,Z%d\r", ClipToSoftLimits(Z, 1, Sum(topZ, -500))),
               ManuellZustand + 1);
      break;
    case 1015: PlateReply(Z, 1016, 1014); break;
    case 1016:
    // A short probe of 1000 downward checks whether the plate is still beneath.
    case 1042: PlateProbe("Antastplatte z-Down 1mm tasten", "$E89,z1000\r", ManuellZustand + 1); break;
    case 1018:
    case 1044:
      // A touch here: the probe is still over the plate.
      if (MoveDoneReceived) PlateMoveDone = 1;
      if (Event6Received) {
        Event6Received = ReplyReceived = 0;
        Send("@B\r");
        // Skips one state: 1020 or 1046 polls after the brake, and 1021 or 1047 then leads to the
        // retry.
        ManuellZustand += 2;
      } else {
        StepTimeout(0);
        PollAxis(Z);
        ManuellZustand += 1;
      }
      break;
    case 1019: PlateReply(Z, 1023, 1018); break;
    case 1045: PlateReply(Z, 1051, 1044); break;
    case 1021: PlateReply(Z, 1022, 1020); break;
    case 1047: PlateReply(Z, 1048, 1046); break;
    case 1022:
    case 1048:
      ProtocolLine("Antastplatte Taster hier nicht erwartet");
      PlateLeg("Antastplatte Z- hochfahren",
               Line("$E82,Z%d\r", ClipToSoftLimits(Z, 1, Sum(topZ, ManuellZustand == 1022 ? -LiftHeight() : -5000))),
               ManuellZustand == 1022 ? 1008 : 1049);
      break;
    case 1050: PlateReply(Z, 1036, 1049); break;
    case 1023:
    case 1051:
      PlateLeg("Antastplatte Z+ auf Tasthöhe fahren", Line("$E82,Z%d\r", ClipToSoftLimits(Z, 1, Sum(topZ, ProbingDepth()))),
               ManuellZustand + 1);
      break;
    case 1025:
    case 1053:
    case 1064: {
      // State 1064 follows the 10000 X step; the other two follow a Z move.
      const int32_t axis = ManuellZustand == 1064 ? X : Z;
      if (!PositionReplyReceived) {
        StepTimeout(top);
        break;
      }
      ShowManualPosition(axis);
      if (!PlateMoveDone) {
        ManuellZustand -= 1;
        break;
      }
      ReplyReceived = 0;
      // Each edge probe is preceded by the same input check as the start.
      Send("@I221\r");
      ManuellZustand += 1;
      break;
    }
    case 1026: PlateInputCheck(1136); break;
    case 1054: PlateInputCheck(1135); break;
    case 1065: PlateInputCheck(1134); break;
    case 1076: PlateInputCheck(1133); break;
    case 1136:
      Event7Received = 0;
      PlateProbe("Antastplatte x+ tasten", "$E89,x999999\r", 1027);
      break;
    case 1135:
    case 1134:
    case 1133:
      Event7Received = 0;
      PlateProbe("Antastplatte y+ tasten", "$E89,y999999\r",
                 ManuellZustand == 1135 ? 1055 : ManuellZustand == 1134 ? 1066 : 1077);
      break;
    // Against an edge the reply state goes on with the last position reply after a brake.
    case 1028: PlateTouchWatch(X, 1029, 1029); break;
    case 1056:
    case 1067:
    case 1078: PlateTouchWatch(Y, ManuellZustand + 1, ManuellZustand + 1); break;
    // An edge probe that ended without touching found no edge.
    case 1029: PlateReply(X, Event7Received ? 1030 : 1139, 1028); break;
    case 1057:
    case 1068:
    case 1079: PlateReply(Y, Event7Received ? ManuellZustand + 1 : 1139, ManuellZustand - 1); break;
    case 1030:
      points[1][X] = x, points[1][Y] = y;
      PlateLeg("Antastplatte x-2000 freifahren", Line("$E80,x%d\r", ClipToSoftLimits(X, 0, -2000)), 1031);
      break;
    case 1032: PlateReply(X, 1130, 1031); break;
    case 1130:
    case 1100:
      PlateLeg("Antastplatte Z- hochfahren", Line("$E82,Z%d\r", ClipToSoftLimits(Z, 1, Sum(topZ, -LiftHeight()))),
               ManuellZustand + 1);
      break;
    case 1132: PlateReply(Z, 1033, 1131); break;
    // Back to the start X, so the Y edge is approached from the same place.
    case 1033: PlateLeg("Antastplatte x+ Ausgangspunkt anfahren", Line("$E80,X%d\r", points[0][X]), 1034); break;
    case 1035: PlateReply(X, 1036, 1034); break;
    case 1038: PlateReply(Y, 1039, 1037); break;
    case 1041: PlateReply(Z, 1042, 1040); break;
    case 1058:
    case 1069:
      // points[2] is the first Y touch, and points[3] is the one 10000 further along X.
      points[ManuellZustand == 1058 ? 2 : 3][X] = x, points[ManuellZustand == 1058 ? 2 : 3][Y] = y;
      PlateLeg("Antastplatte y-5000 freifahren", Line("$E81,y%d\r", ClipToSoftLimits(Y, 0, -5000)),
               ManuellZustand + 1);
      break;
    case 1060: PlateReply(Y, 1061, 1059); break;
    // Without angle measuring, the extra Y touches are skipped and the run lifts in state 1100.
    case 1061: ManuellZustand = Window().PlateWithAngle() ? 1062 : 1100; break;
    case 1062:
      if (x >= Par(P::ABMX)) {
        PlateFailure(11);
        break;
      }
      PlateLeg("Antastplatte X+ um 10mm fahren", Line("$E80,x%d\r", ClipToSoftLimits(X, 0, 10000)), 1063);
      break;
    case 1071: PlateReply(Y, 1072, 1070); break;
    case 1072: {
      // dx aims at 9/10 of P::ATKANTENL beyond the X edge touch: with ATKANTENL 50000,
      // points[1][X] 11000 and x 21000, dx is 45000 + 11000 - 21000 = 35000.
      const int64_t dx = static_cast<int64_t>(Par(P::ATKANTENL)) * 9 / 10 + points[1][X] - x;
      // The rise over the 10-mm step, scaled to the run along the edge; 64 bits, as a long
      // edge and a few millimetres of rise overflow 32.
      const int64_t dy = (static_cast<int64_t>(points[3][Y]) - points[2][Y]) * dx / 10000;
      // A rise of 200 between points[2] and points[3] gives dy = 200 * 35000 / 10000 = 700, which
      // keeps the move parallel to the edge.
      PositionReplyReceived = 0;
      PlateLeg("Antastplatte x+ entlangfahren",
               Line("$E80,x%d,y%d\r", ClipToSoftLimits(X, 0, static_cast<int32_t>(dx)),
                    ClipToSoftLimits(Y, 0, static_cast<int32_t>(dy))),
               1073);
      break;
    }
    case 1074:
    case 1105:
      if (!PositionReplyReceived) {
        StepTimeout(top);
        break;
      }
      ShowManualPosition(X);
      StepTimeout(0);
      PollAxis(Y);
      ManuellZustand += 1;
      break;
    case 1075:
      if (!PositionReplyReceived) {
        StepTimeout(top);
        break;
      }
      ShowManualPosition(Y);
      if (!PlateMoveDone) {
        // While the move runs, the loop returns to the X poll, so both axes are polled again.
        ManuellZustand = 1073;
        break;
      }
      ReplyReceived = 0;
      Send("@I221\r");
      ManuellZustand = 1076;
      break;
    case 1080:
      points[4][X] = x, points[4][Y] = y;
      PlateLeg("Antastplatte y-2000 freifahren", Line("$E81,y%d\r", ClipToSoftLimits(Y, 0, -2000)), 1081);
      break;
    case 1082: PlateReply(Y, 1083, 1081); break;
    case 1083: {
      const int64_t rise = static_cast<int64_t>(points[4][Y]) - points[2][Y];
      const int64_t run = static_cast<int64_t>(points[4][X]) - points[2][X];
      // Without a run along the edge no angle can be measured; a square plate has none.
      if (run == 0) {
        PlateFailure(57);
        break;
      }
      // The arctangent of rise over run, in long double; e.g. rise 700 and run 45000 give about
      // 0.01555 radians. A zero rise skips atan.
      PlateAngle = rise == 0 ? 0.0L : std::atan(static_cast<long double>(rise) / static_cast<long double>(run));
      // Shown in degrees, about 0.891 for that example, and read back by PlateResult.
      Window().ShowPlateAngle(static_cast<double>(PlateAngle * 180.0L / 3.14159265358979323846264338327950288L));
      ManuellZustand = 1100;
      break;
    }
    case 1102: PlateReply(Z, 1103, 1101); break;
    case 1103:
      if (Window().PlateWithAngle()) {
        ProbePlateGeometry();
      } else {
        // Integer half of P::TASTABDIA; without angle, each touch is offset by it plus the axis
        // offset, with no turning.
        const int32_t half = Par(P::TASTABDIA) / 2;
        points[5][X] = Sum(static_cast<int64_t>(points[1][X]) + Par(P::XABOFFS), half);
        points[5][Y] = Sum(static_cast<int64_t>(points[2][Y]) + Par(P::YABOFFS), half);
      }
      PlateLeg("Antastplatte XY Hilfspunkt5 anfahren", Line("$E80,X%d,Y%d\r", points[5][X], points[5][Y]), 1104);
      break;
    case 1106: PlateReply(Y, 1107, 1104); break;
    case 1107: PlateResult(); break;
    // The failure states map to errors: 1137 to 13 from the input check, 1138 to 57, and 1139 to
    // 11.
    case 1137: PlateFailure(13); break;
    case 1138: PlateFailure(57); break;
    case 1139: PlateFailure(11); break;
    default: break;
  }
}
