/*
 * Drives the longer manual sequences of ManualMachine, each a group of ManuellZustand values: the
 * offline simulation (22–24, 70–74), the probe-block measuring (30–38, 2045), the three-leg move
 * from ManualCommandBuffers (40–66) and the diagonal jog (80–96). Each call does one state's work
 * and makes at most one transition. A sending state clears the reply flags, sends a controller
 * line and rearms the watchdog with StepTimeout(0). The waiting state after it checks the flags
 * that the receive side sets and calls StepTimeout(Par(P::TOP)) while nothing has come, so a
 * silent controller ends the sequence through the watchdog. The moving sequences end in idle state
 * 6, and the offline simulation ends in 74.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "app/ErrorDisplay.h"
#include "app/PositionDisplay.h"
#include "app/PositionRefresh.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/WorkOffsets.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceivePump.h"
#include "core/host/ReceiveState.h"
#include "manual/ManualMachine.h"
#include "manual/ManualSupport.h"
#include "operations/ConnectionFacts.h"
#include "run/JobRun.h"
#include "ui/aux/PosInfo.h"
#include "settings/ParamKeys.h"
#include "ui/main/Quorvex.h"

using manual::Line;
using manual::Par;
using manual::WriteParam;

// The offline simulation: positions move in MachinePosition by itself.

void ManualMachine::OfflineDisplay(int32_t axis) {
  if (Window().OfflineDisplayInPositionWindow())
    UpdatePositionDisplay(axis, MachinePosition[axis]);
  else
    ShowManualPosition(axis);
}

// Moves one simulated axis at most step units toward OfflineTarget and reports whether it has
// arrived. The difference is taken in 64 bits so that far-apart values cannot overflow. Example:
// position 100, target 230 and step 50 give 150, then 200, then 230, where it returns true.
bool ManualMachine::OfflineMoveAxis(int32_t axis, int32_t step) {
  const int64_t position = MachinePosition[axis], target = OfflineTarget[axis];
  const int64_t d = std::clamp<int64_t>(target - position, -step, step);
  MachinePosition[axis] = static_cast<int32_t>(position + d);
  return MachinePosition[axis] == OfflineTarget[axis];
}

// While the controller is offline the positions change only here, by a fixed step per call, so the
// simulated speed follows how often Step is called.
void ManualMachine::StepOffline() {
  // The side panel shows the simulated positions at every step.
  const auto displayDue = [this](int32_t threshold) {
    // Without the side panel a refresh is due only once threshold ticks have passed since the last
    // one, and a due refresh restarts that count.
    if (SidePanel) return true;
    if (Tick - DisplayRefreshTick < threshold) return false;
    DisplayRefreshTick = Tick;
    return true;
  };
  // creep moves the jogged axis by step in the direction the Offline*Plus flags give, or moves X
  // and Y together when ManualJogAxis is -1 (the diagonal); the clamp keeps a stray axis number
  // inside the four positions.
  const auto creep = [this](int32_t step) {
    if (ManualJogAxis == -1) {
      MachinePosition[0] += OfflineDiagXPlus ? step : -step;
      MachinePosition[1] += OfflineDiagYPlus ? step : -step;
    } else {
      const int axis = std::clamp(ManualJogAxis, 0, 3);
      MachinePosition[axis] += OfflineJogPlus ? step : -step;
    }
  };
  const auto displayMoved = [this]() {
    if (ManualJogAxis == -1) {
      OfflineDisplay(0);
      OfflineDisplay(1);
    } else {
      OfflineDisplay(std::clamp(ManualJogAxis, 0, 3));
    }
  };
  switch (ManuellZustand) {
    // This copies a real jog: one single step at once, then continuous creeping in state 24 after
    // the lead-in time P::EZ.
    case 22:
      creep(1);
      displayMoved();
      LeadInTick = Tick;
      ManuellZustand = 23;
      break;
    case 23:
      if (LeadInTick + Par(P::EZ) < Tick) {
        // Starting the refresh count 160 ticks ahead delays the first display of the creep: with
        // Tick at 1000, displayDue(151) first holds at tick 1311.
        DisplayRefreshTick = Tick + 160;
        ManuellZustand = 24;
      }
      break;
    case 24:
      // The motion state is redrawn only when the moving mark has changed, when the machine is not
      // ready, or on the side panel.
      if (SidePanel || LastMotionShown != AxesMoving || MachineNotReady()) {
        LastMotionShown = AxesMoving;
        ShowMotionState(1);
      }
      EndButtonDisabled = 1;
      Window().SetEndButtonEnabled(false);
      // OfflineFastStep picks 50 units per call instead of 1.
      creep(OfflineFastStep ? 50 : 1);
      if (displayDue(151)) displayMoved();
      break;
    // State 70 lifts Z and leads to the XY leg 71, and state 72 lowers Z after that leg; lowering
    // chooses which direction counts as a Z move.
    case 70:
    case 72: {
      EndButtonDisabled = 1;
      Window().SetEndButtonEnabled(false);
      ShowMotionState(1);
      Window().EnableDialog();
      const bool lowering = ManuellZustand == 72;
      // Z first upwards (falling values), the XY leg, then Z downwards, then the fourth axis.
      const bool moves = lowering ? OfflineTarget[2] > MachinePosition[2] : OfflineTarget[2] < MachinePosition[2];
      if (moves) {
        OfflineMoveAxis(2, 50);
        if (displayDue(151)) OfflineDisplay(2);
      }
      // The leg also counts as done when Z already stands on the far side of the target for this
      // direction, so such a leg passes through at once. The test follows the move, so reaching
      // the target advances the state in the same call.
      const bool done =
          MachinePosition[2] == OfflineTarget[2] ||
          !(lowering ? OfflineTarget[2] > MachinePosition[2] : OfflineTarget[2] < MachinePosition[2]);
      if (done) ManuellZustand = lowering ? (FourthAxisOn || !moves ? 73 : 74) : 71;
      break;
    }
    case 71: {
      // Both axes are stepped before the test, so X and Y travel together, and the leg ends only
      // when both have arrived.
      const bool x = OfflineMoveAxis(0, 50);
      const bool y = OfflineMoveAxis(1, 50);
      if (displayDue(151)) {
        OfflineDisplay(0);
        OfflineDisplay(1);
      }
      if (x && y) ManuellZustand = 72;
      break;
    }
    case 73:
      if (OfflineMoveAxis(3, 50)) ManuellZustand = 74;
      if (displayDue(151)) OfflineDisplay(3);
      break;
    case 74:
      // The end button is enabled again once, or on every call on the side panel.
      if (EndButtonDisabled || SidePanel) {
        EndButtonDisabled = 0;
        Window().SetEndButtonEnabled(true);
      }
      // Shown idle until the moving mark is gone, also after a jog that showed it moving.
      if (SidePanel || LastMotionShown != AxesMoving || AxesMoving || MachineNotReady()) {
        LastMotionShown = AxesMoving;
        ShowMotionState(0);
      }
      break;
    default: break;
  }
}

// Queries @I221 and picks a path from its reply: an approach move that waits for the touch, or a
// direct read of Z. It then reads the final Z and hands it to EvaluateProbeBlock.
void ManualMachine::StepProbeBlock() {
  const int32_t top = Par(P::TOP);
  switch (ManuellZustand) {
    case 30:
      StepTimeout(0);
      ReplyReceived = 0;
      // A touched mark left from an earlier probe must not count for this one.
      Event7Received = 0;
      Send("@I221\r");
      ManuellZustand = 31;
      break;
    case 31:
      // The character after "@I221," picks the path: with a reply of "@I221,0" the approach
      // follows (32), and any other character skips the move and only reads Z (36). A reply
      // without that text ends in 66.
      if (ReplyReceived) {
        const char* line = LastReplyLine();
        const char* found = std::strstr(line, "@I221,");
        if (!found)
          ManuellZustand = 66;
        else
          ManuellZustand = found[6] == '0' ? 32 : 36;
      } else {
        StepTimeout(top);
      }
      break;
    case 32:
      // Without P::TASTFIX the approach line prepared in ManualCommandBuffers[0] is sent (2045).
      // With it, a $E line to P::REFPOSZ goes out and StepSensorApproach takes over at 2032.
      if (!Par(P::TASTFIX)) {
        ManuellZustand = 2045;
        break;
      }
      StepTimeout(0);
      ShowMotionState(1);
      DisableManualControls();
      MoveDoneReceived = Event6Received = ReplyReceived = PositionReplyReceived = 0;
      // Profile 86 (the P::GM2Z speed in kProfileSpeeds) is used when the guard is open and
      // P::HAUBESCHNELL is 0; otherwise profile 82 (P::GM1Z) is used.
      ManualCommandBuffers[3] =
          Line("$E%d,Z%d\r", GuardOpen && Par(P::HAUBESCHNELL) == 0 ? 86 : 82, Par(P::REFPOSZ));
      Send(ManualCommandBuffers[3]);
      SensorPollRetries = 0;
      ManuellZustand = 2032;
      break;
    case 2045: {
      StepTimeout(0);
      ShowMotionState(1);
      DisableManualControls();
      MoveDoneReceived = Event7Received = Event6Received = ReplyReceived = PositionReplyReceived = 0;
      // This is a copy, so with ControllerInputMoves only the sent line has 'I' as its second
      // character, while the buffer stays as prepared.
      std::string approach = ManualCommandBuffers[0];
      if (ControllerInputMoves && approach.size() > 1) approach[1] = 'I';
      Send(approach);
      ManuellZustand = 33;
      break;
    }
    case 33:
      if (ReplyReceived) {
        ReplyReceived = 0;
        ManuellZustand = 34;
      } else {
        StepTimeout(top);
      }
      // The side panel counts its retries over the whole probe move.
      if (!SidePanel) SensorPollRetries = 0;
      break;
    case 34:
      // PollLeg stores the query in ManualCommandBuffers[0], so the approach line there is gone
      // from here on.
      PollLeg("@PZ\r");
      StepTimeout(0);
      SensorPollTick = Tick;
      ManuellZustand = 35;
      break;
    // All flags that came in since the last call are checked, and a later match overrides next:
    // move done beats event 6, which beats a position reply. A first poll time-out then sets 34
    // over all of them.
    case 35: {
      int32_t next = 35;
      if (PositionReplyReceived) {
        PositionReplyReceived = 0;
        ShowManualPosition(2);
        next = 34;
      }
      // Event 6 stops the move with @B and counts as the touch, so EvaluateProbeBlock will store a
      // value; the wait goes back to 33 for the reply to @B.
      if (Event6Received) {
        Event6Received = 0;
        ReplyReceived = 0;
        Event7Received = 1;
        Send("@B\r");
        next = 33;
      }
      // A finished move without a touch shows error 106. Z is still read and evaluated, but then
      // nothing is stored.
      if (MoveDoneReceived) {
        next = 36;
        if (!Event7Received) {
          ShowError(106);
          LeadInTick = Tick;
        }
      }
      // If a position reply is missing for 250 ticks, Z is polled once more. The second miss sends
      // @B and leaves the wait to StepTimeout.
      if (SensorPollTick + 250 < Tick) {
        if (SensorPollRetries == 0) {
          next = 34;
          ++SensorPollRetries;
        } else {
          Send("@B\r");
          ManuellZustand = next;
          StepTimeout(top);
          return;
        }
      }
      ManuellZustand = next;
      break;
    }
    case 36:
      StepTimeout(0);
      PollLeg("@PZ\r");
      ManuellZustand = 37;
      break;
    case 37:
      if (PositionReplyReceived) {
        ShowManualPosition(2);
        ManuellZustand = 38;
      } else {
        StepTimeout(top);
      }
      break;
    case 38:
      EvaluateProbeBlock();
      MoveToZeropoint(8);
      // A refused lift (the guard is open) ends the sequence instead of evaluating again.
      if (ManuellZustand == 38) ManuellZustand = 66;
      break;
    default: break;
  }
}

// Turns the touched Z into a parameter chosen by ProbeBlockKind: 20 sets P::UZ, 21 sets P::MZ and
// 22 sets the job tool's P::WT entry, each from z + P::SURBL. Example: z -42000 with P::SURBL
// 30000 gives -12000. Kind 22 also subtracts P::UZ, so with P::UZ at -12000 a touch at -40000
// stores 2000.
void ManualMachine::EvaluateProbeBlock() {
  if (!Event7Received) {
    ProtocolLine("Keine Position gespeichert");
    return;
  }
  const int64_t z = MachinePosition[2];
  switch (ProbeBlockKind) {
    case 20:
      WriteParam(P::UZ, z + Par(P::SURBL));
      PositionRefreshRequest = 1;
      if (Par(P::TASTFIX)) {
        // P::ABMZ takes P::UZ before the P::MADICKE reduction below, so it keeps the unreduced
        // value.
        if (Par(P::SETMAXZ)) {
          WriteParam(P::ABMZ, Par(P::UZ));
          ParamsModified = 1;
        }
        if (Par(P::USETFMAT) && Par(P::MADICKE) != 0) WriteParam(P::UZ, static_cast<int64_t>(Par(P::UZ)) - Par(P::MADICKE));
      }
      StoreZeroIntoWorkOffset();
      for (int a = 0; a < 4; ++a) ShowManualPosition(a);
      TakeReferenceTool();
      ApplyBlockSurface();
      break;
    case 21: WriteParam(P::MZ, z + Par(P::SURBL)); break;
    case 22:
      // Only job tools 1 to 10 have an entry; tool 3 writes P::WT1 + 2.
      if (JobTool >= 1 && JobTool <= 10) WriteParam(P::WT1 + JobTool - 1, z + Par(P::SURBL) - Par(P::UZ));
      break;
    default: break;
  }
}

// Runs up to three legs from ManualCommandBuffers: buffer 0 moves Z (41–45), buffer 1 moves X and
// Y (47–55), and buffer 2 moves Z or U (57–65). An empty buffer skips its leg, and 66 returns to
// idle. Each leg waits for the reply, polls its axes until move done is seen, then polls once more
// for the final position.
void ManualMachine::StepLegs() {
  const int32_t top = Par(P::TOP);
  const bool p = PositionReplyReceived != 0;
  // A wait: on the position reply show the axis and go on, else the watchdog.
  const auto shown = [&](int32_t axis, int32_t next) {
    if (!p) {
      StepTimeout(top);
      return;
    }
    ShowManualPosition(axis);
    ManuellZustand = next;
  };
  // Clearing the flags before sending stops replies from an earlier leg from ending this leg's
  // waits. ManualJogAxis takes the leg's axis, which is -1 for X and Y together.
  const auto sendLeg = [this](const std::string& leg, int32_t axis, int32_t next) {
    StepTimeout(0);
    MoveDoneReceived = ReplyReceived = PositionReplyReceived = 0;
    Send(leg);
    ManualJogAxis = axis;
    ManuellZustand = next;
  };
  switch (ManuellZustand) {
    case 40:
      if (SidePanel) {
        // Taken only while set: a second waiting pass must not lose the flag it took.
        if (PositionDisplayShown) SavedPositionDisplayShown = PositionDisplayShown;
        PositionDisplayShown = 0;
        // A zero point just set must reach the displays before the move reads it.
        if (PositionRefreshRequest || CurrentZustand == ZsCommand) break;
      }
      StepTimeout(0);
      ShowMotionState(1);
      DisableManualControls();
      // Buffer 0 is read only here, before the first PollLeg overwrites it with a query.
      if (!ManualCommandBuffers[0].empty())
        sendLeg(ManualCommandBuffers[0], 2, 41);
      else
        ManuellZustand = 46;
      break;
    case 41:
    case 47:
    case 57:
      if (!ReplyReceived) {
        StepTimeout(top);
        break;
      }
      ReplyReceived = 0;
      if (ManuellZustand == 41) ManuellZustand = 42;
      else if (ManuellZustand == 47) ManuellZustand = 48;
      else ManuellZustand = ManualCommandBuffers[2].find('u') != std::string::npos ? 62 : 58;
      break;
    case 42:
    case 58:
    case 60:
      PollLeg("@PZ\r");
      StepTimeout(0);
      ++ManuellZustand;
      break;
    case 43:
    case 59:
      // State 43 goes on to the final poll 44 once the move is done and otherwise back to 42;
      // state 59 goes to 60 or 58 in the same way.
      shown(2, MoveDoneReceived ? ManuellZustand + 1 : ManuellZustand - 1);
      break;
    case 44:
      StepTimeout(0);
      PollLeg("@PZ\r");
      ManuellZustand = 45;
      break;
    case 45: shown(2, 46); break;
    case 46:
      if (!ManualCommandBuffers[1].empty())
        sendLeg(ManualCommandBuffers[1], -1, 47);
      else
        ManuellZustand = 56;
      break;
    case 48:
    case 52:
      PollLeg("@PX\r");
      ++ManuellZustand;
      break;
    case 50:
    case 54:
    case 62:
    case 64:
      // Y is polled in states 50 and 54 and U in 62 and 64, each moving on to the odd state that
      // shows the reply.
      PollLeg(ManuellZustand >= 62 ? "@PU\r" : "@PY\r");
      if (ManuellZustand >= 62) StepTimeout(0);
      ++ManuellZustand;
      break;
    // While the move runs, the XY leg alternates X and Y polls (48–51); once it is done it jumps
    // to the final X and Y reads in 52–55.
    case 49: shown(0, MoveDoneReceived ? 52 : 50); break;
    case 51: shown(1, MoveDoneReceived ? 52 : 48); break;
    case 53: shown(0, 54); break;
    case 55: shown(1, 56); break;
    case 56:
      if (!ManualCommandBuffers[2].empty())
        sendLeg(ManualCommandBuffers[2], 2, 57);
      else
        ManuellZustand = 66;
      break;
    case 61: shown(2, 66); break;
    case 63: shown(3, MoveDoneReceived ? 64 : 62); break;
    case 65: shown(3, 66); break;
    case 66:
      // This is the end of every leg sequence and is also reached from the probe block: the
      // controls come back and the side panel's display flag is restored.
      ToolLiftRunning = 0;
      Window().ClearJogHeld();
      ShowMotionState(0);
      EnableManualControls();
      if (SidePanel) PositionDisplayShown = SavedPositionDisplayShown;
      ManuellZustand = 6;
      break;
    default: break;
  }
}

// Jogs X and Y together. States 80–82 and 96 make one step from ManualCommandBuffers[0] and show
// both axes. If the jog is still held after P::EZ, 84 starts the continuous move from buffer 1,
// and 86, 87 and 95 poll X and Y until it is done. States 88 to 94 then read all four axes and
// return to idle; 90 is the continuous start with the wait cursor.
void ManualMachine::StepDiagonal() {
  const int32_t top = Par(P::TOP);
  const bool p = PositionReplyReceived != 0;
  switch (ManuellZustand) {
    case 80:
      ShowMotionState(1);
      MoveDoneReceived = ReplyReceived = 0;
      Send(ManualCommandBuffers[0]);
      StepTimeout(0);
      ManuellZustand = 81;
      break;
    case 81:
      if (!MoveDoneReceived) {
        // The single step has a fixed limit of 2000 ticks instead of P::TOP.
        StepTimeout(2000);
        break;
      }
      PollAxis(0);
      StepTimeout(0);
      ShowMotionState(0);
      ManuellZustand = 82;
      break;
    case 96:
      if (!p) {
        StepTimeout(top);
        break;
      }
      ShowManualPosition(1);
      LeadInTick = Tick;
      ManuellZustand = 83;
      break;
    case 83:
      // If the jog is released during the lead-in, it ends after its single step.
      if (JogReleased)
        ManuellZustand = 6;
      else if (LeadInTick + Par(P::EZ) < Tick)
        ManuellZustand = 84;
      break;
    case 84:
    case 90:
      StepTimeout(0);
      MoveDoneReceived = ReplyReceived = 0;
      if (ManuellZustand == 90) PositionReplyReceived = 0;
      Send(ManualCommandBuffers[1]);
      ShowMotionState(1);
      DisableManualControls();
      if (ManuellZustand == 90) Window().SetWaitCursor(true);
      ManuellZustand = ManuellZustand == 90 ? 91 : 85;
      break;
    case 85:
    case 91:
      if (!ReplyReceived) {
        StepTimeout(top);
        break;
      }
      ReplyReceived = 0;
      ManuellZustand = 86;
      break;
    case 86:
      PollAxis(0);
      StepTimeout(0);
      ManuellZustand = 87;
      break;
    case 82:
    case 87:
      if (!p) {
        StepTimeout(top);
        break;
      }
      ShowManualPosition(0);
      PollAxis(1);
      StepTimeout(0);
      if (ManuellZustand == 82) ShowMotionState(0);
      ManuellZustand = ManuellZustand == 82 ? 96 : 95;
      break;
    case 95: {
      bool waited = true;
      // A position reply loops back to the X poll, and the move is stopped if the held button has
      // lost focus. Move done overrides that loop, returning the raster to endless when
      // P::ENDLESSRST allows, and ends with 88.
      if (p) {
        waited = false;
        ShowManualPosition(1);
        ManuellZustand = 86;
        if (HeldButtonLost()) StopMan();
      }
      if (MoveDoneReceived) {
        waited = false;
        RasterBackToEndless();
        ManuellZustand = 88;
      }
      if (waited) StepTimeout(top);
      break;
    }
    case 88:
      StepTimeout(0);
      ShowMotionState(0);
      Window().SetWaitCursor(false);
      EnableManualControls();
      PollAxis(0);
      BrakeRequested = 0;
      ManuellZustand = 89;
      break;
    case 89:
    case 92:
    case 93: {
      if (!p) {
        StepTimeout(top);
        break;
      }
      // States 89, 92 and 93 show X, Y and Z in turn and poll the next axis; 94 shows U and ends.
      const int32_t shownAxis = ManuellZustand == 89 ? 0 : ManuellZustand == 92 ? 1 : 2;
      ShowManualPosition(shownAxis);
      StepTimeout(0);
      PollAxis(shownAxis + 1);
      ManuellZustand = ManuellZustand == 89 ? 92 : ManuellZustand == 92 ? 93 : 94;
      break;
    }
    case 94:
      if (!p) {
        StepTimeout(top);
        break;
      }
      ShowManualPosition(3);
      ManuellZustand = 6;
      break;
    default: break;
  }
}
