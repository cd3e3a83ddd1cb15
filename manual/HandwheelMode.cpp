// Handwheel mode of a manual machine: the wake-up from idle, the settling state 500, the
// dispatcher 501, the spindle knob 505/506 and the finish 599.
#include <algorithm>

#include "app/ErrorDisplay.h"
#include "app/PositionRefresh.h"
#include "app/ProgramGlobals.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "manual/HandwheelInput.h"
#include "manual/ManualMachine.h"
#include "manual/ManualMove.h"
#include "manual/ManualSupport.h"
#include "settings/ParamKeys.h"
#include "ui/aux/ServiceFunctions.h"

using manual::Line;
using manual::Par;

namespace {
// Every handwheel-mode step reads and writes the one shared HandwheelInput through this accessor.
THandwheelInput& H() { return HandwheelInput; }
}  // namespace

// Called while idle. A turn, a selector change or any function key other than stop and
// go-to-reference opens the handwheel page. Without the side panel this also enters the settling
// state 500 at once.
void ManualMachine::HandwheelWake() {
  THandwheelInput& h = H();
  if (!h.Present) return;
  // The side panel leaves the start key to the main window.
  const bool key = h.HRGOTO0 || h.HRSET0 || h.HRSETAX0 || h.HRFEEDRST || h.HRSPINDLERST || h.HRMIST || h.HRSET0Z ||
                   h.HRBLOCK || (!SidePanel && h.HRSTART);
  // A selector counts as changed when it differs from the value last acted upon.
  const bool activity =
      h.WheelCount != 0 || h.Mode != h.ModeSeen || h.Distance != h.DistanceSeen || h.Axis != h.AxisSeen || key;
  if (activity) {
    // -1 matches no selector position, so the next dispatch logs and shows mode, distance and axis
    // once.
    h.ModeSeen = h.DistanceSeen = h.AxisSeen = -1;
    // The waking event only opens handwheel mode.
    h.WheelCount = 0;
    h.HRGOTO0 = h.HRSET0 = h.HRSETAX0 = h.HRFEEDRST = h.HRSPINDLERST = h.HRMIST = h.HRSET0Z = h.HRBLOCK = 0;
    Window().OpenHandwheelPage();
    if (!SidePanel) {
      // MarkTick starts the 350-tick settle of state 500.
      HandwheelMotion.MarkTick = Tick;
      ManuellZustand = 500;
    }
  }
  // The side panel stays in handwheel mode while its page is shown.
  if (SidePanel && Window().HandwheelPageShown()) {
    HandwheelMotion.MarkTick = Tick;
    ManuellZustand = 500;
  }
}

void ManualMachine::StepHandwheel() {
  THandwheelInput& h = H();
  switch (ManuellZustand) {
    case 500:
      // State 500 waits more than 350 ticks after MarkTick. It then drops every count and most
      // flags gathered meanwhile, so only later input is acted on. HRSET0, HRSET0Z, HRSETAX0 and
      // HRFEEDRST survive, and so does HRSTART, but only without the side panel.
      if (HandwheelMotion.MarkTick + 350 < Tick) {
        h.WheelCount = h.FeedCount = h.SpindleCount = 0;
        h.HRGOTOREF = h.HRGOTO0 = h.HRBLOCK = h.HRSTOPP = h.HRSPINDLERST = h.HRMIST = 0;
        if (SidePanel) h.HRSTART = 0;
        // FollowSent 0 makes the next follow move start from standstill.
        HandwheelMotion.FollowSent = 0;
        ManuellZustand = 501;
      }
      break;
    case 501: HandwheelDispatch(); break;
    case 505:
      // State 505 moves the spindle value by 4 per knob detent, within 0..255, taking one detent
      // and sending one acknowledged line per pass; for example, 250 with two detents becomes 254,
      // then 255. With the spindle off or UL at 1, the counts are dropped and ReplyReceived is
      // set, so 506 does not wait for a reply.
      if (!SpindleOn || Par(P::UL) == 1) {
        h.SpindleCount = 0;
        ReplyReceived = 1;
      } else if (h.SpindleCount != 0) {
        if (h.SpindleCount > 0) {
          --h.SpindleCount;
          HandwheelSpindleValue = std::min(HandwheelSpindleValue + 4, 255);
        } else {
          ++h.SpindleCount;
          HandwheelSpindleValue -= 4;
          if (HandwheelSpindleValue <= 0) {
            HandwheelSpindleValue = 0;
            h.HRSPINDLERST = 1;
          }
        }
        StepTimeout(0);
        SendAcked(Line("$D%d\r", HandwheelSpindleValue));
      }
      // MarkTick is renewed on each pass, so 506 waits more than 200 ticks after the last detent
      // and for the last reply before going back to 500.
      HandwheelMotion.MarkTick = Tick;
      if (h.SpindleCount == 0) ManuellZustand = 506;
      break;
    case 506:
      if (HandwheelMotion.MarkTick + 200 < Tick && ReplyReceived) ManuellZustand = 500;
      break;
    case 599: HandwheelFinish(); break;
    default: StepHandwheelMoves(); break;
  }
}

// Shows an error held in HandwheelErrorNo once, as that number plus 200 (3 becomes 203), drops the
// wheel counts and sends handwheel mode to its finish 599; the return value tells whether it did.
bool ManualMachine::ShowHeldHandwheelError() {
  if (HandwheelErrorNo == 0) return false;
  ShowError(HandwheelErrorNo + 200);
  HandwheelErrorNo = 0;
  H().WheelCount = 0;
  ManuellZustand = 599;
  return true;
}

void ManualMachine::HandwheelDispatch() {
  THandwheelInput& h = H();
  // An error held since a move ended is shown now, not only after a later move.
  if (ShowHeldHandwheelError()) return;
  // next collects the state chosen by stop, turn and start or go-to-reference. Later assignments
  // win, so a turn overrides a stop and start or go-to-reference overrides both.
  int32_t next = ManuellZustand;
  if (h.Mode != h.ModeSeen) {
    h.ModeSeen = h.Mode;
    ProtocolLine(h.Mode != 0 ? "Handrad Contmode" : "Handrad Stepmode");
    Window().ShowHandwheelMode(h.Mode);
  }
  if (h.Distance != h.DistanceSeen) {
    ProtocolLine("Handrad Distanz");
    h.DistanceSeen = h.Distance;
    Window().ShowHandwheelDistance(h.Distance);
  }
  if (h.Axis != h.AxisSeen) {
    ProtocolLine("Handrad Achse");
    h.AxisSeen = h.Axis;
    Window().FocusHandwheelAxis(h.Axis);
  }
  if (h.HRSTOPP) {
    ProtocolLine("Handrad Stop");
    h.HRSTOPP = 0;
    next = 599;
  }
  // While the machine is not ready, all counts and flags are dropped so nothing below acts; a stop
  // already taken stays in next.
  if (MachineNotReady()) {
    h.WheelCount = h.FeedCount = h.SpindleCount = 0;
    h.HRGOTOREF = h.HRSTART = h.HRGOTO0 = h.HRBLOCK = h.HRSTOPP = h.HRSPINDLERST = h.HRMIST = h.HRSET0 = h.HRSET0Z =
        h.HRSETAX0 = 0;
  }
  // Continuous mode (Mode not 0) starts at 540, step mode at 560.
  if (h.WheelCount != 0) next = h.Mode != 0 ? 540 : 560;
  if (h.HRGOTOREF || h.HRSTART) {
    next = 599;
    ProtocolLine("Handrad Ref oder Start");
  }
  // The zero-point and move requests change the state themselves; the later checks may
  // still override it.
  ManuellZustand = next;
  const int32_t zeroZ = Par(P::HRTOOLLIFT) == 1 ? 4 : 24;
  // The state is set to 501 around SetZeropoint, and the earlier state comes back only if
  // SetZeropoint left it at 501, so a state it chooses itself stands; the work-offset follow-up
  // always runs afterwards.
  const auto setZero = [this](const char* log, int32_t kind) {
    ProtocolLine(log);
    const int32_t keep = ManuellZustand;
    ManuellZustand = 501;
    SetZeropoint(kind);
    if (ManuellZustand == 501) ManuellZustand = keep;
    HandwheelZeroFollowUp();
  };
  if (h.HRSET0) {
    h.HRSET0 = 0;
    setZero("Handrad Set0", Par(P::HRTOOLLIFT) == 1 ? 0 : 20);
  }
  if (h.HRSET0Z) {
    h.HRSET0Z = 0;
    setZero("Handrad Set0Z", zeroZ);
  }
  if (h.HRSETAX0) {
    h.HRSETAX0 = 0;
    setZero("Handrad SetAx0", h.Axis == 1 ? 3 : h.Axis == 2 ? zeroZ : h.Axis == 3 ? 10 : 2);
  }
  const auto moveTo = [this](int32_t kind) {
    const int32_t keep = ManuellZustand;
    ManuellZustand = 501;
    MoveToZeropoint(kind);
    if (ManuellZustand == 501) ManuellZustand = keep;
  };
  if (h.HRGOTO0) {
    ProtocolLine("Handrad Goto0");
    h.HRGOTO0 = 0;
    // With HRPARK at 1, kind 5 is used whatever the axis; otherwise axis 3 uses 10 and the others
    // 9.
    moveTo(Par(P::HRPARK) == 1 ? 5 : h.Axis == 3 ? 10 : 9);
  }
  if (h.HRMIST) {
    ProtocolLine("Handrad Kühlung");
    Window().ToggleHandwheelOutput(2);
    h.HRMIST = 0;
  }
  if (h.HRSPINDLERST) {
    ProtocolLine("Handrad Spindel");
    h.HRSPINDLERST = 0;
    Window().ToggleHandwheelOutput(1);
    ManuellZustand = 505;
  }
  // 505 runs the spindle knob; a pending knob count leads there too, overriding any move or finish
  // chosen above.
  if (h.SpindleCount != 0) ManuellZustand = 505;
  if (h.HRBLOCK) {
    ProtocolLine("Handrad Surfaceblock");
    h.HRBLOCK = 0;
    moveTo(20);
  }
  // These last checks override everything above: a lost handwheel goes to the finish 599 and a
  // closed page goes straight to 6.
  if (!h.Present) ManuellZustand = 599;
  // The page was closed: handwheel mode ends without its finish.
  if (!Window().HandwheelPageShown()) ManuellZustand = 6;
  // The position displays are refreshed on every dispatch pass.
  ProcessPositionRefresh();
}

// Acts only with USEMULTIPLE0 at 1: it stores the new zero into the work offset and redraws all
// four axis positions.
void ManualMachine::HandwheelZeroFollowUp() {
  if (Par(P::USEMULTIPLE0) != 1) return;
  StoreZeroIntoWorkOffset();
  for (int a = 0; a < 4; ++a) ShowManualPosition(a);
  RefreshAxisDisplays();
}

// Marking the current selectors as seen keeps them from being reported or waking handwheel mode
// again. The side panel ends through EndeMan; otherwise the page is closed and the end button
// pressed. Both paths leave state 6.
void ManualMachine::HandwheelFinish() {
  THandwheelInput& h = H();
  h.WheelCount = h.SpindleCount = 0;
  h.ModeSeen = h.Mode;
  h.DistanceSeen = h.Distance;
  h.AxisSeen = h.Axis;
  if (SidePanel) {
    ManuellZustand = 6;
    EndeMan();
    return;
  }
  Window().CloseHandwheelPage();
  h.HRSTOPP = 0;
  ManuellZustand = 6;
  Window().PressEndButton();
}
