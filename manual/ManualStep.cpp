/*
 * Runs ManualMachine on each call of Step: StepState dispatches on ManuellZustand ranges to the
 * sequence handlers, a newly not-ready machine then becomes error 14, and controller errors are
 * handled. On the side panel Step runs SidePanelFrame instead. State 0 is SetUp, 1 and 2 send the
 * speed-profile queue built by BuildProfileQueue, 3 and 4 send @M1 and push ZsCommand, 5 shows the
 * positions and 6 is Idle. StepTimeout is the shared watchdog of all waits, and the single-axis
 * jog (7–21, 25, 26) lives here too.
 */
#include <algorithm>
#include <cstdlib>

#include "app/ErrorDisplay.h"
#include "app/PositionDisplay.h"
#include "app/PositionRefresh.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/SoftLimits.h"
#include "app/ToolLengthRoutines.h"
#include "app/UnitArithmetic.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "manual/ManualMachine.h"
#include "manual/ManualMove.h"
#include "manual/ManualSupport.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"
#include "operations/TeachIn.h"
#include "platform/NumLock.h"
#include "settings/ParamFiles.h"
#include "settings/ParamKeys.h"
#include "settings/PrintMode.h"
#include "settings/RegistryValues.h"
#include "ui/aux/PosInfo.h"
#include "ui/main/Quorvex.h"

using manual::Line;
using manual::Par;
using manual::StoppingError;

// The member of ParamReloadFlags that the manual machines consume.
constexpr int kManualReloadFlag = 2;

namespace {

// Speed profile and its speed parameter, as state 0 sends them.
struct ProfileSpeed {
  int32_t profile;
  int param;
};
constexpr ProfileSpeed kProfileSpeeds[] = {{80, P::GM1X}, {81, P::GM1Y},  {82, P::GM1Z}, {83, P::X4GM1}, {84, P::GM2X},
                                           {85, P::GM2Y}, {86, P::GM2Z}, {87, P::X4GM2}, {89, P::GABX}};

// States whose wait may have a move running: a time-out there brakes the axes.
bool MoveMayRun(int32_t state) {
  return (state >= 7 && state <= 20) || (state >= 25 && state <= 26) || (state >= 33 && state <= 37) ||
         (state >= 41 && state <= 65) || (state >= 80 && state <= 96) || (state >= 1000 && state <= 1139) ||
         (state >= 2032 && state <= 2044);
}

}  // namespace

void ManualMachine::Send(const std::string& line) { TQuorvex::ControllerChannel.SendString(line.c_str()); }

// Out-of-range axes, such as the diagonal's -1, poll X. The reply flag is cleared first so that a
// reply that came earlier cannot end the wait that follows.
void ManualMachine::PollAxis(int32_t axis) {
  static const char* const kQueries[4] = {"@PX\r", "@PY\r", "@PZ\r", "@PU\r"};
  PositionReplyReceived = 0;
  Send(kQueries[axis >= 0 && axis <= 3 ? axis : 0]);
}

// The query is kept in ManualCommandBuffers[0], overwriting the move line there.
void ManualMachine::PollLeg(const char* query) {
  ManualCommandBuffers[0] = query;
  PositionReplyReceived = 0;
  Send(ManualCommandBuffers[0]);
}

// Rearms on limit 0 or when the state differs from the watched one, so a wait counts from its own
// first call. Otherwise it expires once more than limit ticks have passed: armed at tick 1000 with
// limit 300, tick 1300 still waits and tick 1301 expires.
void ManualMachine::StepTimeout(int32_t limit) {
  if (limit == 0 || ManuellZustand != WatchedState) {
    WatchedState = ManuellZustand;
    WatchTick = Tick;
    return;
  }
  if (WatchTick + limit >= Tick) return;
  // The watchdog ends the wait; a move it leaves running would go on while idle is shown.
  if (MoveMayRun(ManuellZustand)) Send("@B\r");
  // The softstick's velocity would stay in force in direct-command mode.
  if (ManuellZustand >= 200 && ManuellZustand <= 214) Send("@B\r"), Send("@M1\r");
  // On expiry the sequence always drops to idle and shows error 100.
  ManuellZustand = 6;
  ShowError(100);
}

void ManualMachine::Reset(int32_t trace) {
  // With trace set, a reset from a running state is logged with its state number.
  if (trace && ManuellZustand != 0) ProtocolStarLine("*** MANUELLFAHRT mzustand = %d", ManuellZustand);
  ManuellZustand = 0;
}

int32_t ManualMachine::Step() {
  if (SidePanel) {
    SidePanelFrame();
    return ManuellZustand;
  }
  // With P::NNL at 0, NumLock is forced on in every state except set-up.
  if (Par(P::NNL) == 0 && ManuellZustand > 0 && !NumLockOn()) SetNumLock(true);
  StepState();
  const uint8_t notReady = MachineNotReady() ? 1 : 0;
  // Only the change to not-ready raises error 14, so a machine that stays not ready adds no
  // further errors.
  if (!LastMachineNotReady && notReady) ControllerErrorNo = 14;
  LastMachineNotReady = notReady;
  if (ControllerErrorNo != 0)
    ErrorFrame();
  else
    TeachInErrorShown = 0;
  return ManuellZustand;
}

void ManualMachine::ErrorFrame() {
  const int32_t n = ControllerErrorNo;
  // In teach mode the error is not cleared, so the same number is kept from being handled again on
  // every call.
  if (ManualTeachMode && n == TeachInErrorShown) return;
  // Stopping errors end manual mode, but in handwheel states 500–599 they are stored in
  // HandwheelErrorNo instead. Other errors are only shown, offset by 200: controller error 5
  // becomes message 205.
  if (StoppingError(n)) {
    Window().RearmReferenceOffer();
    if (ManuellZustand >= 500 && ManuellZustand <= 599)
      HandwheelErrorNo = n;
    else
      LeaveOnError(n);
  } else {
    ShowError(n + 200);
  }
  if (ManualTeachMode)
    TeachInErrorShown = n;
  else
    ControllerErrorNo = 0;
}

// Ends manual mode after a stopping error: it sends @X, shows the message, sets state 0, pops the
// pushed program state, closes the manual UI, switches the outputs off and marks the reference
// lost.
void ManualMachine::LeaveOnError(int32_t error) {
  Send("@X\r");
  ShowError(error + 200);
  ManuellZustand = 0;
  ZustandOp(POP, 0);
  if (Window().ManualUiIsDialog()) EnableManualControls();
  Window().CloseManualUi();
  SwitchManualOutputs(0);
  MachineHomed = 0;
  Window().ReferenceLost();
  ReferenceMonitorOn = 0;
  PositionDisplayShown = SavedPositionDisplayShown;
}

void ManualMachine::StepState() {
  const int32_t s = ManuellZustand;
  if (s <= 6) {
    if (s == 0) SetUp();
    if (s == 6) Idle();
    if (s >= 1 && s <= 5) {
      switch (s) {
        case 1:
          // State 1 waits while the dialog that SetUp arranged is still to be shown.
          if (DialogShowPending) break;
          ReplyReceived = 0;
          // The index is clamped to the queue, so even a bad index sends an existing entry.
          Send(ManualCommandQueue[std::clamp(ManualQueueIndex, 0, kManualQueueLength - 1)]);
          StepTimeout(0);
          ManuellZustand = 2;
          break;
        case 2:
          if (ReplyReceived) {
            ++ManualQueueIndex;
            // The queue ends at its first empty entry or at its end, and @M1 then follows in state
            // 3.
            ManuellZustand =
                ManualQueueIndex < kManualQueueLength && !ManualCommandQueue[ManualQueueIndex].empty() ? 1 : 3;
          } else {
            StepTimeout(Par(P::TOP));
          }
          break;
        case 3:
          StepTimeout(0);
          ReplyReceived = 0;
          Send("@M1\r");
          KeepAliveTick = Tick;
          ManuellZustand = 4;
          break;
        case 4:
          if (ReplyReceived) {
            ReplyReceived = 0;
            ManuellZustand = 5;
            // The @M1 reply pushes ZsCommand with CommandOp 13; the side panel's state 40 waits
            // while CurrentZustand is ZsCommand.
            CommandOp = 13;
            ZustandOp(PUSH, ZsCommand);
          } else {
            StepTimeout(Par(P::TOP));
          }
          break;
        case 5:
          for (int a = 0; a < 4; ++a) ShowManualPosition(a);
          ManuellZustand = 6;
          break;
        default: break;
      }
    }
    return;
  }
  // Up to state 26, states 22–24 are the offline simulation and the rest (7–21, 25, 26) are the
  // single-axis jog.
  if (s <= 26) {
    if (s >= 22 && s <= 24)
      StepOffline();
    else
      StepSingleAxis();
    return;
  }
  if (s >= 30 && s <= 38) {
    StepProbeBlock();
    return;
  }
  // State 2045 belongs to the probe block even though it sits beside the sensor approach's
  // 2032–2044.
  if (s == 2045) {
    StepProbeBlock();
    return;
  }
  if (s >= 40 && s <= 66) {
    StepLegs();
    return;
  }
  if (s >= 70 && s <= 74) {
    StepOffline();
    return;
  }
  // The remaining ranges do not overlap, so at most one of these handlers runs.
  if (s >= 80 && s <= 96) StepDiagonal();
  if (s >= 200 && s <= 214) StepSoftstick();
  if (s >= 300 && s <= 332) StepTargetedMove();
  if (s >= 400 && s <= 425) StepEdgeFinder();
  if (s >= 1000 && s <= 1139) StepProbePlate();
  if (s >= 2032 && s <= 2044) StepSensorApproach();
  if (s >= 500 && s <= 599) StepHandwheel();
}

// State 0 prepares a manual session and picks the next state: 1 when the profiles must be sent
// again (parameters reloaded or 3D printing active), else 3. When offline it goes to 74 instead.
void ManualMachine::SetUp() {
  if (SidePanel) {
    // The first pass puts the raster to endless; later passes keep the operator's choice.
    if (!RasterInitialised) {
      FillJogRaster();
      JogRasterIndex = 0;
      Window().ShowRaster(0);
      RasterInitialised = 1;
    }
    LastShownPosition = {-999999, -999999, -999999, -999999};
    HandwheelErrorNo = ProbeBlockKind = HandwheelSpindleValue = 0;
    TargetedMoveBoxShown = 0;
    ManualControlsEnabled = 1;
  } else {
    InvalidatePositionCache();
  }
  LastMachineNotReady = MachineNotReady() ? 1 : 0;
  // Soft limits take P::MBC only when the machine is homed, reference monitoring is on and the
  // controller is online; otherwise they are 0.
  SoftLimitsActive = MachineHomed && ReferenceMonitorOn && !ControllerOffline ? Par(P::MBC) : 0;
  JogReleased = 1;
  if (Par(P::NNL) == 0) SavedNumLock = NumLockOn() ? 1 : 0;
  if (ToolMeasuringOn && Par(P::WLENA)) UpdateRefToolLength();
  // The side panel's outputs stay as they are: the left panel's boxes still show them.
  if (!SidePanel) SpindleOn = CoolantOn = 0;
  StepTimeout(0);
  BrakeRequested = 0;
  ShowJogLabels();
  if (Par(P::DREH360)) {
    RotaryLimitLow = -static_cast<double>(Par(P::X4OFF));
    RotaryLimitHigh = static_cast<double>(Par(P::X4AN)) - Par(P::X4OFF);
  }
  if (!SidePanel) Window().ShowRaster(JogRasterIndex);
  Window().ShowEndlessReset(Par(P::ENDLESSRST) == 1);
  // The position display flag is saved and cleared for the session; LeaveOnError and the end of a
  // side-panel leg sequence restore it.
  SavedPositionDisplayShown = PositionDisplayShown;
  PositionDisplayShown = 0;
  for (int a = 0; a < 4; ++a) ShowManualPosition(a);
  ReplyReceived = 0;
  HomingDoneReceived = 0;
  static const char kLetters[] = "UVWABCE";
  // P::X4PROG, clamped to 0–6, picks the fourth-axis letter, so 3 shows 'A'.
  Window().ShowFourthAxis(FourthAxisOn != 0, kLetters[std::clamp(Par(P::X4PROG), 0, 6)]);
  if (ParamReloadFlags[kManualReloadFlag] || Printing3DActive) {
    BuildProfileQueue();
    ParamReloadFlags[kManualReloadFlag] = 0;
    ManuellZustand = 1;
  } else {
    ManuellZustand = 3;
  }
  // Offline the profile queue and @M1 are skipped, and the simulation's end state 74 takes over.
  if (ControllerOffline) ManuellZustand = 74;
  ControllerErrorNo = 0;
  DialogShowPending = Window().OpenManualUi() ? 1 : 0;
}

// Fills the queue that states 1 and 2 send: @M0 first, then a #G line for each profile whose speed
// has changed since it was last queued. Example: if only P::GM1Z changed, the queue holds @M0 and
// then #G82 with its value, and sending stops at the first empty entry.
void ManualMachine::BuildProfileQueue() {
  for (std::string& line : ManualCommandQueue) line.clear();
  int i = 0;
  ManualCommandQueue[i++] = "@M0\r";
  // The last speed sent for a profile is kept beside its parameter, so only changes go out.
  for (const ProfileSpeed& p : kProfileSpeeds)
    if (ParamTable[p.param].value != ParamTable[p.param].sentValue)
      ManualCommandQueue[i++] = Line("#G%d,%d\r", p.profile, Par(p.param));
  for (const ProfileSpeed& p : kProfileSpeeds) ParamTable[p.param].sentValue = ParamTable[p.param].value;
  if (RotaryAxisOn && Par(P::RAENA)) {
    UpdateRotaryAxisFactor();
    ManualCommandQueue[i++] = Line("#NU,%d\r", Par(P::X4AN));
  }
  if (Printing3DActive) ManualCommandQueue[i++] = "#PU,0\r";
  ManualQueueIndex = 0;
}

void ManualMachine::Idle() {
  // With P::RAVENTO set, a $L87,u1 line goes out every 5000 ticks while idle, with the move and
  // reply flags cleared first.
  if (Par(P::RAVENTO) && KeepAliveTick + 5000 < Tick) {
    KeepAliveTick = Tick;
    MoveDoneReceived = 0;
    ReplyReceived = 0;
    Send("$L87,u1\r");
  }
  // Each position reply in idle is shown, and all four positions are written to the registry
  // values.
  if (PositionReplyReceived) {
    PositionReplyReceived = 0;
    ShowManualPosition(ManualJogAxis);
    RegWriteValue(RegValueId::Pos_X, MachinePosition[0], 0, nullptr);
    RegWriteValue(RegValueId::Pos_Y, MachinePosition[1], 0, nullptr);
    RegWriteValue(RegValueId::Pos_Z, MachinePosition[2], 0, nullptr);
    RegWriteValue(RegValueId::Pos_4, MachinePosition[3], 0, nullptr);
  }
  ProcessPositionRefresh();
  // The side panel runs handwheel mode only in the classic design.
  if (!(SidePanel && TouchUiActive)) HandwheelWake();
}

bool ManualMachine::HeldButtonLost() { return Window().HeldJogButtonLostFocus(); }

void ManualMachine::RasterBackToEndless() {
  if (Par(P::ENDLESSRST) == 0) return;
  SetJogRaster(0);
  Window().RasterToEndless();
}

// Jogs one axis in the same way as the diagonal. States 18–21 make a single step from
// ManualCommandBuffers[0]. If the jog is still held after P::EZ, 12–15 run a continuous move from
// buffer 1, polled until done, and 16 and 17 read the final position and return to idle. State 25
// starts the continuous move at once with the wait cursor, and 7 and 8 brake.
void ManualMachine::StepSingleAxis() {
  const int32_t top = Par(P::TOP);
  switch (ManuellZustand) {
    case 18:
      ShowMotionState(1);
      MoveDoneReceived = ReplyReceived = 0;
      Send(ManualCommandBuffers[0]);
      StepTimeout(0);
      ManuellZustand = 19;
      break;
    case 19:
      if (MoveDoneReceived) {
        PollAxis(ManualJogAxis);
        StepTimeout(0);
        ShowMotionState(0);
        ManuellZustand = 20;
      } else {
        StepTimeout(2000);
      }
      break;
    case 20:
      if (PositionReplyReceived) {
        ShowManualPosition(ManualJogAxis);
        LeadInTick = Tick;
        ManuellZustand = 21;
      } else {
        StepTimeout(top);
      }
      break;
    case 21:
      if (JogReleased)
        ManuellZustand = 6;
      else if (LeadInTick + Par(P::EZ) < Tick)
        ManuellZustand = 12;
      break;
    case 12:
      StepTimeout(0);
      MoveDoneReceived = ReplyReceived = 0;
      Send(ManualCommandBuffers[1]);
      ShowMotionState(1);
      DisableManualControls();
      ManuellZustand = 13;
      break;
    case 13:
    case 26:
      if (ReplyReceived) {
        ReplyReceived = 0;
        ManuellZustand = 14;
      } else {
        StepTimeout(top);
      }
      break;
    case 14:
      PollAxis(ManualJogAxis);
      StepTimeout(0);
      ManuellZustand = 15;
      break;
    case 15: {
      bool waited = true;
      if (PositionReplyReceived) {
        waited = false;
        ShowManualPosition(ManualJogAxis);
        ManuellZustand = 14;
        // A held button that has lost focus stops the move, and the stop is then awaited through
        // the same polling loop.
        if (HeldButtonLost()) {
          if (!SidePanel) ProtocolLine("STopMan in MPOSABFRAGENWARTEN");
          StopMan();
        }
      }
      if (MoveDoneReceived) {
        waited = false;
        RasterBackToEndless();
        ManuellZustand = 16;
      }
      if (waited) StepTimeout(top);
      break;
    }
    case 16:
      StepTimeout(0);
      ShowMotionState(0);
      Window().SetWaitCursor(false);
      Window().ClearJogHeld();
      EnableManualControls();
      PollAxis(ManualJogAxis);
      BrakeRequested = 0;
      ManuellZustand = 17;
      break;
    case 17:
      if (PositionReplyReceived) {
        ShowManualPosition(ManualJogAxis);
        ManuellZustand = 6;
      } else {
        StepTimeout(top);
      }
      break;
    case 25:
      StepTimeout(0);
      MoveDoneReceived = ReplyReceived = PositionReplyReceived = 0;
      Send(ManualCommandBuffers[1]);
      ShowMotionState(1);
      DisableManualControls();
      Window().SetWaitCursor(true);
      ManuellZustand = 26;
      break;
    case 7:
      ReplyReceived = 0;
      Send("@B\r");
      StepTimeout(0);
      Window().ClearJogHeld();
      ManuellZustand = 8;
      break;
    case 8:
      // After the brake reply a diagonal jog (axis -1) resumes the diagonal polling at 86 and a
      // single-axis jog resumes at 14, so the stop is awaited as a normal move end.
      if (ReplyReceived)
        ManuellZustand = ManualJogAxis == -1 ? 86 : 14;
      else
        StepTimeout(top);
      break;
    default: break;
  }
}
