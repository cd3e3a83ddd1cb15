// The approach of a tool-length sensor that stands at a fixed place: up to the safe height,
// across to the sensor and down onto it, before the probing move of state 2045.
#include "app/ProgramGlobals.h"
#include "core/host/ReceiveState.h"
#include "manual/HandwheelInput.h"
#include "manual/ManualMachine.h"
#include "manual/ManualSupport.h"
#include "operations/ConnectionFacts.h"
#include "settings/ParamKeys.h"

using manual::Line;
using manual::Par;

namespace {

// The slow profiles while the open guard forbids fast moves.
bool SlowLegs() { return GuardOpen && Par(P::HAUBESCHNELL) == 0; }

}  // namespace

void ManualMachine::SensorQuery(int32_t next) {
  std::string& query = ManualCommandBuffers[3];
  if (ManuellZustand == 2036)
    // The XY leg asks for X and Y in turn; after its move line it starts with X.
    query = query.size() > 2 && query[2] == 'X' ? "@PY\r" : "@PX\r";
  else
    query = "@PZ\r";
  Send(query);
  StepTimeout(0);
  PositionReplyReceived = 0;
  SensorPollTick = Tick;
  ManuellZustand = next;
}

void ManualMachine::SensorReply(int32_t query, int32_t end, bool brakeAgain) {
  if (PositionReplyReceived) {
    if (query == 2036) {
      ShowManualPosition(1);
      ShowManualPosition(0);
    } else {
      ShowManualPosition(2);
    }
    if (HandwheelInput.Present && HandwheelInput.HRSTOPP) {
      // The stop key ends the approach: the leg is braked and no further move follows.
      HandwheelInput.HRSTOPP = 0;
      ReplyReceived = 0;
      ManualJogAxis = query == 2036 ? 0 : 2;
      BrakeRequested = 1;
      ManuellZustand = 7;
      return;
    }
    ManuellZustand = MoveDoneReceived ? end : query;
    return;
  }
  if (SensorPollTick + 250 >= Tick) return;
  if (SensorPollRetries == 0) {
    SensorPollRetries = 1;
    ManuellZustand = query;
    return;
  }
  Send("@B\r");
  if (brakeAgain)
    ManuellZustand = query;
  else
    StepTimeout(Par(P::TOP));
}

void ManualMachine::StepSensorApproach() {
  const int32_t top = Par(P::TOP);
  // A confirming query's reply; false while it is awaited (the watchdog runs).
  const auto replied = [&]() {
    if (PositionReplyReceived) return true;
    StepTimeout(top);
    return false;
  };
  const auto confirm = [this](int32_t axis, int32_t next) {
    StepTimeout(0);
    PollAxis(axis);
    ManuellZustand = next;
  };
  const auto leg = [this](const std::string& line, int32_t next) {
    MoveDoneReceived = Event6Received = ReplyReceived = PositionReplyReceived = 0;
    ManualCommandBuffers[3] = line;
    Send(ManualCommandBuffers[3]);
    SensorPollRetries = 0;
    ManuellZustand = next;
  };
  switch (ManuellZustand) {
    case 2032:
    case 2036:
    case 2041: SensorQuery(ManuellZustand + 1); break;
    case 2033: SensorReply(2032, 2034, false); break;
    case 2037: SensorReply(2036, 2038, false); break;
    case 2042: SensorReply(2041, 2043, true); break;
    case 2034:
    case 2043: confirm(2, ManuellZustand + 1); break;
    case 2038: confirm(0, 2039); break;
    case 2035:
      if (!replied()) break;
      ShowManualPosition(2);
      leg(Line("$E%d,X%d,Y%d\r", SlowLegs() ? 84 : 80, Par(P::WLENX), Par(P::WLENY)), 2036);
      break;
    case 2039:
      if (!replied()) break;
      ShowManualPosition(0);
      confirm(1, 2040);
      break;
    case 2040:
      if (!replied()) break;
      ShowManualPosition(1);
      leg(Line("$E%d,Z%d\r", SlowLegs() ? 86 : 82, Par(P::WLENZ)), 2041);
      break;
    case 2044:
      if (!replied()) break;
      ShowManualPosition(2);
      ManuellZustand = 2045;
      break;
    default: break;
  }
}
