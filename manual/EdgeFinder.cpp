// The edge finder (states 400 to 425): one probe against an edge, then back, Z up and onto
// the edge by half the tip; or four probes in a bore and onto its centre.
#include <cstdlib>
#include <cstring>

#include "app/ErrorDisplay.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceivePump.h"
#include "core/host/ReceiveState.h"
#include "manual/ManualMachine.h"
#include "manual/ManualMove.h"
#include "manual/ManualSupport.h"
#include "operations/ConnectionFacts.h"
#include "settings/ParamKeys.h"

using manual::Line;
using manual::Par;

namespace {

// Kinds 40, 41, 44 and 45 probe along X, the others along Y.
bool ProbesX(int32_t kind) { return kind == 40 || kind == 41 || kind == 44 || kind == 45; }
// Kinds 40, 42, 44 and 46 probe toward plus, the others toward minus.
bool ProbesPlus(int32_t kind) { return kind == 40 || kind == 42 || kind == 44 || kind == 46; }

}  // namespace

// Polls the position on the probe axis with the step timeout cleared.
void ManualMachine::EdgeAxisQuery() {
  PollLeg(ProbesX(ProbeBlockKind) ? "@PX\r" : "@PY\r");
  StepTimeout(0);
}

// Advances ManuellZustand by one state per call, driven by the reply flags the receive side sets.
// acked waits for ReplyReceived and rearms the TOP timeout while it waits.
void ManualMachine::StepEdgeFinder() {
  const int32_t top = Par(P::TOP);
  int32_t& s = ManuellZustand;
  EdgeProbePositions& e = EdgeProbeData;
  const int32_t kind = ProbeBlockKind;
  const auto acked = [&] {
    if (ReplyReceived) return true;
    StepTimeout(top);
    return false;
  };
  const auto showXY = [&] {
    ShowManualPosition(0);
    ShowManualPosition(1);
  };
  switch (s) {
    case 400:
      StepTimeout(0);
      SendAcked("@I221\r");
      s = 401;
      break;
    case 401: {
      if (!acked()) break;
      const char* found = std::strstr(LastReplyLine(), "@I221,");
      // Only a "0" after the reply's "@I221," goes on; any other reply shows error 13, and no
      // reply at all skips the error, both going to the final readout at 423.
      if (found && found[6] == '0') {
        s = 402;
      } else {
        if (found) ShowError(13);
        s = 423;
      }
      break;
    }
    case 402:
      StepTimeout(0);
      SendAcked("@M0\r");
      s = 403;
      break;
    case 403:
      if (!acked()) break;
      // The speed comes from GM2X while GuardOpen is set, otherwise from TASTGES.
      ManualCommandBuffers[0] = Line("#G%d,%d\r", kTargetedMoveProfile, Par(GuardOpen ? P::GM2X : P::TASTGES));
      StepTimeout(0);
      SendAcked(ManualCommandBuffers[0]);
      s = 404;
      break;
    case 404:
      if (!acked()) break;
      SendAcked("@M1\r");
      s = 405;
      break;
    case 405: {
      if (!acked()) break;
      StepTimeout(0);
      ShowMotionState(1);
      DisableManualControls();
      // Clearing the flags before the move stops an earlier reply from being taken for this one.
      MoveDoneReceived = Event6Received = Event7Received = ReplyReceived = PositionReplyReceived = 0;
      e.StartX = MachinePosition[0];
      e.StartY = MachinePosition[1];
      const int32_t axis = ProbesX(kind) ? 0 : 1;
      // Travel is MAXKTAST along the probe axis in the probe's direction, clipped to the soft
      // limits.
      const int32_t travel = ClipToSoftLimits(axis, 0, ProbesPlus(kind) ? Par(P::MAXKTAST) : -Par(P::MAXKTAST));
      ManualCommandBuffers[0] = Line("$E%d,%c%d\r", kTargetedMoveProfile, axis == 0 ? 'x' : 'y', travel);
      // A controller that stops at the probe input itself takes the move as "$I".
      if (ControllerInputMoves) ManualCommandBuffers[0][1] = 'I';
      Send(ManualCommandBuffers[0]);
      s = 406;
      break;
    }
    case 406:
      if (!acked()) break;
      ReplyReceived = 0;
      s = 407;
      break;
    case 407:
      EdgeAxisQuery();
      s = 408;
      break;
    case 408: {
      int32_t next = 408;
      if (PositionReplyReceived) {
        showXY();
        next = 407;
      }
      // Event7Received set means a contact was seen, so the contact position is read; otherwise
      // the travel ran out.
      if (MoveDoneReceived) {
        if (Event7Received) {
          EdgeAxisQuery();
          next = 409;
        } else {
          next = 418;  // the travel ended without a contact
        }
      }
      // The contact brakes the move; the released flag marks that a contact was seen.
      if (Event6Received) {
        Event6Received = 0;
        ReplyReceived = 0;
        Event7Received = 1;
        Send("@B\r");
        next = 406;
      }
      // The timeout is rearmed only while still waiting in 408.
      if (next == 408) StepTimeout(top);
      s = next;
      break;
    }
    case 409: {
      if (!PositionReplyReceived) break;
      StepTimeout(0);
      const int32_t x = MachinePosition[0], y = MachinePosition[1];
      // In a bore each kind keeps its own side: 44 plus X, 45 minus X, 46 plus Y, 47 minus Y.
      if (kind == 44) e.PlusX = x;
      if (kind == 45) e.MinusX = x;
      if (kind == 46) e.PlusY = y;
      if (kind == 47) e.MinusY = y;
      e.ContactX = x;
      e.ContactY = y;
      MoveDoneReceived = 0;
      ReplyReceived = 0;
      // The move back to the start uses profile 80 when X moved, else 81.
      Send(Line("$E%d,X%d,Y%d\r", e.StartX != x ? 80 : 81, e.StartX, e.StartY));
      s = 410;
      break;
    }
    case 410:
      if (acked()) s = 411;
      break;
    case 411:
      EdgeAxisQuery();
      s = 412;
      break;
    case 412:
      if (PositionReplyReceived) {
        showXY();
        s = 411;
      }
      // Once back at the start, EdgeFinderReturn chooses what follows.
      if (MoveDoneReceived) EdgeFinderReturn();
      break;
    // States 413 and above go on in StepEdgeFinderEnd.
    default: StepEdgeFinderEnd(); break;
  }
}

// Back at the start point: the next side of a bore, the centre move, or the lift of an edge.
void ManualMachine::EdgeFinderReturn() {
  EdgeProbePositions& e = EdgeProbeData;
  const int32_t kind = ProbeBlockKind;
  int32_t& s = ManuellZustand;
  // Kinds 44 to 46 probe the next side of the bore, starting again at 400.
  if (kind >= 44 && kind <= 46) {
    ProbeBlockKind = kind + 1;
    s = 400;
    return;
  }
  StepTimeout(0);
  ReplyReceived = 0;
  MoveDoneReceived = 0;
  if (kind == 47) {
    // The sums are made in 64 bits: PlusX 1000 and MinusX -200 give a centre X of 400.
    e.CentreX = static_cast<int32_t>((static_cast<int64_t>(e.PlusX) + e.MinusX) / 2);
    e.CentreY = static_cast<int32_t>((static_cast<int64_t>(e.PlusY) + e.MinusY) / 2);
    const int64_t dx = std::llabs(static_cast<int64_t>(e.CentreX) - MachinePosition[0]);
    const int64_t dy = std::llabs(static_cast<int64_t>(e.CentreY) - MachinePosition[1]);
    // The profile follows the longer leg: 80 when the X distance is larger, else 81.
    Send(Line("$E%d,X%d,Y%d\r", dx > dy ? 80 : 81, e.CentreX, e.CentreY));
    s = 419;
    return;
  }
  // An edge probe moves Z to minus TLIFT, clipped to the soft limits.
  Send(Line("$E82,z%d\r", ClipToSoftLimits(2, 0, -Par(P::TLIFT))));
  s = 413;
}

void ManualMachine::StepEdgeFinderEnd() {
  const int32_t top = Par(P::TOP);
  int32_t& s = ManuellZustand;
  const EdgeProbePositions& e = EdgeProbeData;
  const auto acked = [&] {
    if (ReplyReceived) return true;
    StepTimeout(top);
    return false;
  };
  switch (s) {
    case 413:
      if (acked()) s = 414;
      break;
    case 414:
      PollLeg("@PZ\r");
      StepTimeout(0);
      s = 415;
      break;
    case 415: {
      if (PositionReplyReceived) {
        ShowManualPosition(2);
        s = 414;
      }
      if (!MoveDoneReceived) break;
      StepTimeout(0);
      MoveDoneReceived = 0;
      ReplyReceived = 0;
      // The tip is taken as TASTDIA; a contact at X 5000 with TASTDIA 6000 puts kind 40 at X 8000.
      const int32_t half = Par(P::TASTDIA) / 2;
      switch (ProbeBlockKind) {
        case 40: Send(Line("$E80,X%d\r", e.ContactX + half)); break;
        case 41: Send(Line("$E80,X%d\r", e.ContactX - half)); break;
        case 42: Send(Line("$E81,Y%d\r", e.ContactY + half)); break;
        // Kind 43 and any other kind go to the contact Y less half the tip.
        default: Send(Line("$E81,Y%d\r", e.ContactY - half)); break;
      }
      s = 416;
      break;
    }
    case 416:
      if (acked()) s = 417;
      break;
    case 417:
      EdgeAxisQuery();
      s = 418;
      break;
    case 418:
      if (PositionReplyReceived) {
        ShowManualPosition(0);
        ShowManualPosition(1);
        s = 417;
      }
      if (MoveDoneReceived) s = 423;
      break;
    case 419:
      if (acked()) s = 420;
      break;
    case 420:
      PollLeg("@PX\r");
      StepTimeout(0);
      s = 421;
      break;
    case 421:
    case 422: {
      // X and Y are polled in turn while the centre move runs; a done move ends the polling at
      // once.
      const bool x = s == 421;
      if (PositionReplyReceived) {
        ShowManualPosition(x ? 0 : 1);
        if (x) {
          PollLeg("@PY\r");
          StepTimeout(0);
        }
        s = x ? 422 : 420;
      }
      if (MoveDoneReceived)
        s = 423;
      else
        StepTimeout(top);
      break;
    }
    case 423:
      // The final readout shows X, then Y, and then returns the controls and state 6.
      PollLeg("@PX\r");
      StepTimeout(0);
      s = 424;
      break;
    case 424:
      if (!PositionReplyReceived) {
        StepTimeout(top);
        break;
      }
      ShowManualPosition(0);
      PollLeg("@PY\r");
      StepTimeout(0);
      s = 425;
      break;
    case 425:
      if (!PositionReplyReceived) {
        StepTimeout(top);
        break;
      }
      ShowManualPosition(1);
      ShowMotionState(0);
      EnableManualControls();
      Window().ClearKeepMoveOnRelease();
      s = 6;
      break;
    default: break;
  }
}
