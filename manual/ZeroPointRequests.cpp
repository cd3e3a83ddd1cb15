/*
 * Handles zero-point requests from the manual screen. MoveToZeropoint dispatches by kind to a zero
 * or park move, the targeted move, an edge probe, state 1000 or the probe block. Each preparer
 * fills ManualCommandBuffers and sets ManuellZustand so the state machine sends the lines.
 * SetZeropoint writes the machine position into zero, park, tool or workpiece-area parameters,
 * subtracting the device offset in X and Y. It ends with ZeroPointEnd, which refreshes positions
 * and may push command 25. Requests are accepted only in the listed states, and writes are refused
 * to a level-0 operator while user levels are on.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/ErrorDisplay.h"
#include "app/PositionDisplay.h"
#include "app/PositionRefresh.h"
#include "app/ProgramStateStack.h"
#include "app/SoftLimits.h"
#include "app/SpindleOutput.h"
#include "app/ToolLengthRoutines.h"
#include "app/UnitArithmetic.h"
#include "app/WorkOffsets.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "job/JobLoadFlags.h"
#include "manual/ManualMachine.h"
#include "manual/ManualSupport.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"
#include "run/JobRun.h"
#include "run/RunControl.h"
#include "settings/ParamKeys.h"
#include "settings/UserLevels.h"
#include "ui/main/Quorvex.h"

using manual::Line;
using manual::Par;
using manual::WriteParam;

namespace {

bool ZeroMoveAccepted(int32_t state) { return state == 6 || state == 38 || state == 74 || state == 501; }
// Unlike moves, zero setting is also accepted in 203, the state in which SoftstickPass runs, but
// not in 38.
bool SetZeroAccepted(int32_t state) { return state == 6 || state == 74 || state == 203 || state == 501; }
bool OperatorRefused() { return UserLevelsOn && CurrentUserLevel == 0; }

}  // namespace

void ManualMachine::MoveToZeropoint(int32_t kind) {
  if (!ZeroMoveAccepted(ManuellZustand)) return;
  if (kind < 20) {
    // With the guard open, only the lift (kind 8) gets through, and only when no probe block is
    // pending.
    if (GuardOpen && !(kind == 8 && ProbeBlockKind == 0)) {
      ShowError(12);
      return;
    }
    PrepareZeroMove(kind);
    return;
  }
  if (kind == 30) {
    PrepareTargetedMove();
    return;
  }
  if (kind >= 40 && kind <= 44) {
    static const char* const kLogs[5] = {"MoveEdgeProbeRight", "MoveEdgeProbeLeft", "MoveEdgeProbeUp",
                                         "MoveEdgeProbeDown", "MoveEdgeProbeCenter"};
    ProtocolLine(SidePanel ? std::string("SidePanel - ") + kLogs[kind - 40] : std::string(kLogs[kind - 40]));
    ProbeBlockKind = kind;
    ManuellZustand = 400;
    return;
  }
  if (kind >= 60 && kind <= 64) {
    ManuellZustand = 1000;
    return;
  }
  // Every other kind from 20 up goes to the probe block.
  PrepareProbeBlock(kind);
}

void ManualMachine::PrepareZeroMove(int32_t kind) {
  ManualJogAxis = -1;
  // All deltas are relative to the current machine position, with targets clamped to the machine
  // table.
  const int64_t x = MachinePosition[0], y = MachinePosition[1], z = MachinePosition[2], u = MachinePosition[3];
  const int32_t zeroZ = ToolLengthCorrectedZ(Par(P::UZ));
  const int64_t zeroDx = static_cast<int64_t>(ClampToMachineTable(0, Par(P::UX))) - x;
  const int64_t zeroDy = static_cast<int64_t>(ClampToMachineTable(1, Par(P::UY))) - y;
  const int64_t zeroDz = static_cast<int64_t>(ClampToMachineTable(2, zeroZ)) - z;
  const int64_t parkDx = static_cast<int64_t>(ClampToMachineTable(0, Par(P::PX))) - x;
  const int64_t parkDy = static_cast<int64_t>(ClampToMachineTable(1, Par(P::PY))) - y;
  const int64_t parkDz = static_cast<int64_t>(ClampToMachineTable(2, Par(P::PZ))) - z;
  int64_t safetyDz;
  // With a probe block pending, the lift target is zero Z less SURBL and TLIFT. The lift is at
  // least 5000 upward but goes no higher than REFPOSZ. Example with no clamping: zeroZ 10000,
  // SURBL 3000, TLIFT 2000, z 20000 gives -15000, which stays if REFPOSZ is 0.
  if (ProbeBlockKind >= 20) {
    safetyDz = ClampToMachineTable(2, static_cast<int32_t>(static_cast<int64_t>(zeroZ) - Par(P::SURBL) - Par(P::TLIFT))) - z;
    safetyDz = std::min<int64_t>(safetyDz, -5000);
    safetyDz = std::max<int64_t>(safetyDz, Par(P::REFPOSZ) - z);
  } else {
    safetyDz = ClampToMachineTable(2, static_cast<int32_t>(static_cast<int64_t>(zeroZ) - Par(P::TLIFT))) - z;
  }

  int64_t dx = 0, dy = 0, dz = 0, d4 = 0;
  const char* log = nullptr;
  switch (kind) {
    case 0: log = "MoveToZeropointXYZ", dx = zeroDx, dy = zeroDy, dz = zeroDz; break;
    case 1: log = "MoveToZeropointXY", dx = zeroDx, dy = zeroDy; break;
    case 2: log = "MoveToZeropointX", dx = zeroDx; break;
    case 3: log = "MoveToZeropointY", dy = zeroDy; break;
    case 4: log = "MoveToZeropointZ", dz = zeroDz; break;
    case 5: log = "MoveToParkPositionXYZ", dx = parkDx, dy = parkDy, dz = parkDz; break;
    case 6: log = "MoveToParkPositionXY", dx = parkDx, dy = parkDy; break;
    case 7: log = "MoveToParkPositionZ", dz = parkDz; break;
    case 8:
      // Kind 8 writes no protocol line.
      dz = safetyDz;
      ToolLiftRunning = 1;
      break;
    case 9:
      // Lifts to the safety height over the zero point; once there, lowers onto it.
      dx = zeroDx, dy = zeroDy, dz = safetyDz;
      // The move becomes the plain lowering to zeroDz only when X and Y already match and the
      // safety delta is below 5.
      if (dx == 0 && dy == 0 && dz < 5) dz = zeroDz;
      break;
    case 10: log = "MoveToZeroPoint4", d4 = Par(P::X4U) - u; break;
    case 11: log = "MoveToParkPositionX", dx = parkDx; break;
    case 12: log = "MoveToParkPositionY", dy = parkDy; break;
    default: break;
  }
  if (log) ProtocolLine(log);

  // Clearing the buffers leaves unused steps empty. Buffer 0 holds the lift, 1 the XY move, and 2
  // the lowering or the fourth axis.
  for (std::string& b : ManualCommandBuffers) b.clear();
  // Negative Z is up on every machine (ZAXDIS only turns the display round), so the lift
  // always runs first and the lowering last.
  const int32_t zProfile = GuardOpen && Par(P::HAUBESCHNELL) == 0 ? 86 : 82;
  const auto ll = [](int64_t v) { return static_cast<long long>(v); };
  if (dz < 0) ManualCommandBuffers[0] = Line("$E%d,z%lld\r", zProfile, ll(dz));
  // Example: dx 3000 and dy -5000 select profile 81.
  if (dx != 0 && dy != 0)
    ManualCommandBuffers[1] = Line("$E%d,x%lld,y%lld\r", std::llabs(dx) > std::llabs(dy) ? 80 : 81, ll(dx), ll(dy));
  else if (dx != 0)
    ManualCommandBuffers[1] = Line("$E80,x%lld\r", ll(dx));
  else if (dy != 0)
    ManualCommandBuffers[1] = Line("$E81,y%lld\r", ll(dy));
  if (dz > 0) ManualCommandBuffers[2] = Line("$E%d,z%lld\r", zProfile, ll(dz));
  // Only kind 10 sets d4, and it sets no dz, so buffer 2 is never written twice.
  if (d4 != 0) ManualCommandBuffers[2] = Line("$E83,u%lld\r", ll(d4));

  // ProbeBlockKind is reset once it has shaped safetyDz.
  ProbeBlockKind = 0;
  // Offline, the targets are stored and state 70 follows. Online, state 40 sends the buffers.
  if (ControllerOffline) {
    const int64_t d[4] = {dx, dy, dz, d4};
    for (int i = 0; i < 4; ++i) OfflineTarget[i] = static_cast<int32_t>(MachinePosition[i] + d[i]);
    ManuellZustand = 70;
  } else {
    ManuellZustand = 40;
  }
}

void ManualMachine::PrepareTargetedMove() {
  const ManualWindow::TargetFields f = Window().ReadTargetFields();
  int64_t target[4] = {0, 0, 0, 0};
  if (f.coordinates >= 0 && f.coordinates <= 2) {
    // Field values are converted from display length and multiplied by 1000. Coordinates 1 adds
    // the zero-point parameters, 2 adds the machine position, and 0 takes the fields as they are.
    // Any other value leaves every target at 0.
    for (int i = 0; i < 4; ++i) target[i] = RoundToInt(LengthFromDisplayUnit(f.axis[i]) * 1000.0);
    if (f.coordinates == 1) {
      target[0] += Par(P::UX), target[1] += Par(P::UY), target[2] += Par(P::UZ), target[3] += Par(P::X4U);
    } else if (f.coordinates == 2) {
      for (int i = 0; i < 4; ++i) target[i] += MachinePosition[i];
    }
  }
  // Only X, Y and Z are checked. Each axis's limit key is ABNX + i or ABMX + i.
  if (SoftLimitsActive)
    for (int i = 0; i < 3; ++i)
      if (target[i] < Par(P::ABNX + i) || target[i] > Par(P::ABMX + i)) {
        ShowError(SidePanel ? 11 : 71);
        return;
      }
  // A refused request returns before any buffer is written.
  if (f.feed == 0) {
    ShowError(16);
    return;
  }
  ManualCommandBuffers[1] = Line("$D%d\r", SpindleSpeedToOutput(f.spindle));
  double speed = SpeedFromDisplayUnit(f.feed * 1000.0);
  // With the guard open, speed is capped at the smallest slow speed of X, Y and Z.
  if (GuardOpen)
    for (int n : {P::GM2X, P::GM2Y, P::GM2Z}) speed = std::min(speed, static_cast<double>(Par(n)));
  // StepTargetedMove sends buffer 0 in state 301, buffer 1 as the spindle line in 303, and buffer
  // 2 as the move in 310.
  ManualCommandBuffers[0] = Line("#G%d,%lld\r", kTargetedMoveProfile, static_cast<long long>(std::trunc(speed)));
  ManualCommandBuffers[2] = Line("$E%d,X%lld,Y%lld,Z%lld,U%lld\r", kTargetedMoveProfile, static_cast<long long>(target[0]),
                                 static_cast<long long>(target[1]), static_cast<long long>(target[2]),
                                 static_cast<long long>(target[3]));
  ManuellZustand = 300;
}

void ManualMachine::PrepareProbeBlock(int32_t kind) {
  // Every probe-block kind writes a zero point or a depth; the operator may not.
  if (kind >= 20 && kind <= 22 && OperatorRefused()) {
    Window().ShowNotPermitted();
    return;
  }
  // Without the probe option, the request ends silently.
  if (!ProbeOptionOn) return;
  ProtocolLine("MoveToSurfaceBlock");
  int64_t travel = Par(P::WLENMAXZ);
  // Example: position 50000, WLENMAXZ 80000 and ABMZ 100000 limit travel to 50000.
  if (SoftLimitsActive && MachinePosition[2] + travel > Par(P::ABMZ)) travel = Par(P::ABMZ) - MachinePosition[2];
  ManualCommandBuffers[0] = Line("$E86,z%lld\r", static_cast<long long>(travel));
  ProbeBlockKind = kind;
  ManualJogAxis = 2;
  ManuellZustand = 30;
}

void ManualMachine::SetZeropoint(int32_t kind) {
  // The refusal comes before the state check, so a refused operator always sees the message.
  if (OperatorRefused()) {
    Window().ShowNotPermitted();
    return;
  }
  // Only X and Y take the device offset; Z is written as measured.
  const bool device = Window().DeviceOffsetOn();
  const int64_t ox = device ? Par(P::XNULLOFFS) : 0, oy = device ? Par(P::YNULLOFFS) : 0;
  if (!SetZeroAccepted(ManuellZustand)) return;
  const int64_t x = MachinePosition[0], y = MachinePosition[1], z = MachinePosition[2], u = MachinePosition[3];
  // The stored value always changes, even when an earlier forget left -999999 there.
  const auto forget = [this](std::initializer_list<int> axes) {
    for (int a : axes) LastShownPosition[a] = LastShownPosition[a] == -999999 ? -999998 : -999999;
  };
  switch (kind) {
    case 0:
    case 20:
      ProtocolLine("SetZeropointXYZ");
      WriteParam(P::UX, x - ox), WriteParam(P::UY, y - oy), WriteParam(P::UZ, z);
      forget({0, 1, 2});
      TakeReferenceTool();
      ClearSaved();
      // Kinds 0 and 4 follow up with the lift; 20 and 24 do not. In state 203 that lift is not
      // accepted.
      if (kind == 0) MoveToZeropoint(8);
      PositionRefreshRequest = 1;
      ApplyBlockSurface();
      break;
    case 1:
    case 2:
    case 3:
      ProtocolLine(kind == 1 ? "SetZeropointXY" : kind == 2 ? "SetZeropointX" : "SetZeropointY");
      // Kind 1 writes X and Y, kind 2 only X, and kind 3 only Y.
      if (kind != 3) WriteParam(P::UX, x - ox), forget({0});
      if (kind == 2 && SidePanel) ShowManualPosition(0);
      if (kind != 2) WriteParam(P::UY, y - oy), forget({1});
      ClearSaved();
      PositionRefreshRequest = 1;
      break;
    case 4:
    case 24:
      ProtocolLine("SetZeropointZ");
      WriteParam(P::UZ, z);
      forget({2});
      TakeReferenceTool();
      if (kind == 4) MoveToZeropoint(8);
      PositionRefreshRequest = 1;
      ApplyBlockSurface();
      break;
    case 5:
      ProtocolLine("SetParkPosition");
      WriteParam(P::PX, x - ox), WriteParam(P::PY, y - oy), WriteParam(P::PZ, z);
      break;
    case 8:
      ProtocolLine("SetParkPosition");
      WriteParam(P::PX, x - ox), WriteParam(P::PY, y - oy);
      break;
    case 9: ProtocolLine("SetParkPositionZ"), WriteParam(P::PZ, z); break;
    case 11: ProtocolLine("SetParkPositionX"), WriteParam(P::PX, x - ox); break;
    case 12: ProtocolLine("SetParkPositionY"), WriteParam(P::PY, y - oy); break;
    case 6:
      ProtocolLine("SetZ");
      // The tool's length is stored relative to UZ, and only for tools 1 to 10.
      if (JobTool >= 1 && JobTool <= 10) WriteParam(P::WT1 + JobTool - 1, z - Par(P::UZ));
      ClearSaved();
      break;
    case 7:
      ProtocolLine("SetMaxZ");
      WriteParam(P::MZ, z);
      MoveToZeropoint(8);
      break;
    case 10:
      ProtocolLine("SetZeropoint4");
      WriteParam(P::X4U, u);
      forget({3});
      ClearSaved();
      PositionRefreshRequest = 1;
      break;
    case 13: {
      ProtocolLine("SetWorkpieceArea bl");
      // The lower-left corner moves; the area keeps its size.
      const int64_t nx = x - ox, ny = y - oy;
      // Example: MX 300000, NX 100000 and a new nx of 120000 give MX 320000.
      WriteParam(P::MX, Par(P::MX) + nx - Par(P::NX));
      WriteParam(P::MY, Par(P::MY) + ny - Par(P::NY));
      WriteParam(P::NX, nx), WriteParam(P::NY, ny);
      break;
    }
    case 14:
      ProtocolLine("SetWorkpieceArea ur");
      WriteParam(P::MX, x - ox), WriteParam(P::MY, y - oy);
      break;
    case 21: TakePlateResult(); break;
    default: break;
  }
  // Every kind that passes the state check, including unknown ones, ends here.
  ZeroPointEnd();
}

void ManualMachine::TakePlateResult() {
  const ManualWindow::PlateResult r = Window().ReadPlateResult();
  if (r.withAngle) {
    ProtocolLine("Tastplatte, Übernahem mit Winkel");
    // The angle is stored in truncated hundredths, so 12.345 becomes 1234.
    WriteParam(P::WTAST, static_cast<int64_t>(std::trunc(r.angle * 100.0)));
  } else {
    ProtocolLine("Tastplatte, Übernahem ohne Winkel");
  }
  // Only Z takes ZABOFFS; X and Y are written as read.
  WriteParam(P::UZ, static_cast<int64_t>(r.z) + Par(P::ZABOFFS));
  WriteParam(P::UX, r.x), WriteParam(P::UY, r.y);
  PositionRefreshRequest = 1;
  JobReloadRequest = 1;
  StoreZeroIntoWorkOffset();
  // Only X, Y and Z are forgotten, but all four axes are shown.
  for (int a = 0; a < 3; ++a) LastShownPosition[a] = LastShownPosition[a] == -999999 ? -999998 : -999999;
  for (int a = 0; a < 4; ++a) ShowManualPosition(a);
  TakeReferenceTool();
  ApplyBlockSurface();
  Window().ShowPlateTakenOver(r);
}

void ManualMachine::StoreZeroIntoWorkOffset() {
  // Runs only with USEMULTIPLE0 set.
  if (!Par(P::USEMULTIPLE0)) return;
  ParamsModified = 1;
  // The windows' own fields must not answer the store as an edit.
  uint8_t& storing = SidePanel && Quorvex ? Quorvex->StoringWorkOffset : WorkOffsetUpdating;
  // The flag is set only for the duration of the store call.
  storing = 1;
  StoreWorkOffset(ActiveWorkOffset);
  storing = 0;
  RefreshWorkOffsetFields();
  // The active zero copies are taken after the store, from the written parameters.
  ActiveZeroX = Par(P::UX), ActiveZeroY = Par(P::UY), ActiveZeroZ = Par(P::UZ);
}

void ManualMachine::TakeReferenceTool() {
  // A negative ActiveTool is stored as 0.
  WriteParam(P::WLENR, std::max<int32_t>(ActiveTool, 0));
  UpdateRefToolLength();
}

void ManualMachine::ApplyBlockSurface() {
  const int32_t tool = ActiveTool;
  if (!Par(P::WLNULL) || !Par(P::WLDONE) || tool == 0 || ToolLength(tool) == 0) return;
  // Example: z 40000 and tool length 25000 give SURBL2 15000.
  WriteParam(P::SURBL2, static_cast<int64_t>(MachinePosition[2]) - ToolLength(tool));
}

void ManualMachine::ZeroPointEnd() {
  for (int a = 0; a < 4; ++a) UpdatePositionDisplay(a, MachinePosition[a]);
  for (int a = 0; a < 4; ++a) ShowManualPosition(a);
  ParamsModified = 1;
  // Command 25 runs only when ControllerKeepsZero says so, and is pushed on the state stack.
  if (ControllerKeepsZero()) {
    CommandOp = 25;
    ZustandOp(PUSH, ZsCommand);
  }
  // PositionRefreshRequest is not cleared here.
  if (PositionRefreshRequest && Window().JobLoaded()) Window().RedrawJob();
}
