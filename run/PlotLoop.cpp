// Loop A, the record loop of the plotter formats (HPGL, drill, PostScript, DXF and the own
// format): one machine step after another into job-stream lines.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "app/ProgramGlobals.h"
#include "app/SpindleOutput.h"
#include "app/ToolLengthRoutines.h"
#include "app/UnitArithmetic.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "job/JobLoadFlags.h"
#include "job/JobRecords.h"
#include "job/SurfaceMapCorrection.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"
#include "operations/Macro.h"
#include "run/JobOutputs.h"
#include "run/JobRun.h"
#include "run/JobRunFrame.h"
#include "run/LoopSteps.h"
#include "run/RunLines.h"
#include "run/StepFeeder.h"
#include "run/TangentAngle.h"
#include "run/ThcMacroLists.h"
#include "settings/ParamKeys.h"
#include "ui/params/PagesDlg.h"
#include "ui/params/ToolCount.h"

namespace {
MachineStep& S() { return JobStep; }
// Tangential only when tangential mode, UT and the tool's own tangential flag all hold.
bool Tangential(int32_t tool) { return TangentialOn && Pv(P::UT) && IsTangentialTool(tool); }

void Fetch() {
  // Does nothing more on this pass when FetchPlotRecord yields no step.
  if (!FetchPlotRecord(100)) return;
  if (S().StepType == JrMacroCall) FireMacro(26 + S().StepX);
  // Output records are passed with INT32_MAX; every other step sends a wait record of 29999.
  if (S().StepType == JrOutput)
    SendOutputRecord(INT32_MAX);
  else
    SendWaitRecord(29999);
  LeaveFetch(102, 100);
  // A power step with tool 0 skips state 102's lift macro and goes straight to Lift.
  if (S().StepType == JrPower && JobTool == 0) plzustand = 103;
}

void Lift() {
  // After a seek, a raised step clears ToolIsUp so the lift runs again; the flag holds for one
  // step only.
  if (LiftAfterSeek == 1 && S().StepToolUp == 1) ToolIsUp = 0;
  LiftAfterSeek = 0;
  plzustand = 104;
  if (!S().StepToolUp || ToolIsUp) return;
  SendLiftStart(true);
  const int32_t z = RunLiftHeight(S().StepX, S().StepY, true);
  // Without an active tool the lift uses profile 3, else tool plus 300, so tool 2 sends V302.
  if (ActiveTool < 1)
    RunSend("V3,Z%ld\r", static_cast<long>(z));
  else
    RunSend("V%d,Z%ld\r", ActiveTool + 300, static_cast<long>(z));
  SendLiftWaits();
  ProfilePending = 1;
  SetJobOutput(-4, 1, 1);
  // Until RepeatCount reaches the tool's QVW1, each lift counts up, keeps the tool up, marks feed
  // 2 and returns to state 100 for another pass. With QVW1 2, passes run at counts 0 and 1, and at
  // 2 the count resets and the chain goes on.
  if (ActiveTool >= 1 && ToolPv(P::QVW1, ActiveTool) == RepeatCount) {
    RepeatCount = 0;
  } else if (ActiveTool >= 1) {
    ++RepeatCount;
    ToolIsUp = S().StepToolUp;
    MarkJobFeed(2);
    plzustand = 100;
  }
  FireMacro(10);
}

void ToolMacro() {
  plzustand = 108;
  // Unlike the NC loop, job tools below 1 can still fire the tool macro here.
  if ((JobTool == ActiveTool && !ToolMacroRequest) || !StepHasTarget()) return;
  const int32_t ww = Pv(P::WW);
  if (ww != 0 && (S().StepToolUp != ToolIsUp || ww != 3 || TangentialOn)) {
    // When the tool macro fires, the tangential reference at 107 runs before Offset at 108.
    if (FireToolMacro()) plzustand = 107;
  }
}

void TangentialReference() {
  // The knife's U position becomes the reference angle, position times 2π over X4AN; a position of
  // X4AN/4 gives π/2.
  if (Tangential(JobTool) && Pv(P::X4AN) != 0) {
    TangentLastOutput = MachinePosition[3];
    TangentLastAngle = MachinePosition[3] * 2.0 * M_PI / Pv(P::X4AN);
  }
  plzustand = 108;
}

void Offset() {
  // A step that re-runs the chain in corner state 3 or 4 has already been offset and is not offset
  // again.
  if (StepHasTarget() && TangentCornerState < 3) {
    S().StepX += JobOffset[0];
    S().StepY += JobOffset[1];
    S().StepZ += JobOffset[2];
    S().StepU += JobOffset[3];
  }
  if (!S().StepToolUp && ToolIsUp) FireMacro(7);
  plzustand = 109;
}

int32_t PlungeDepth() {
  const int32_t n = JobTool;
  // Depth is UZ plus the Z offset plus WT1, with WT1 taken back out under ZAXDIS, plus WZK1 per
  // repeat. Repeat 2 adds twice WZK1. Tool-length correction, the surface map and clipping follow.
  int32_t d = Pv(P::UZ) + JobOffset[2] + ToolPv(P::WT1, n);
  if (Pv(P::ZAXDIS)) d -= ToolPv(P::WT1, n);
  d = ToolLengthCorrectedZ(d + ToolPv(P::WZK1, n) * RepeatCount) - SurfaceMapCorrection(S().StepX, S().StepY);
  return ClipZToWorkpiece(d);
}

void PlungeStep() {
  const int32_t ww = Pv(P::WW);
  const bool tangential = Tangential(JobTool);
  const int32_t dx = S().StepX - LastX, dy = S().StepY - LastY;
  // The tangential knife first turns U to the move's direction after a 10 ms wait.
  if (tangential) {
    RunSend("W10\r");
    RunSend("V7,U%ld\r", static_cast<long>(TangentAngle(dx, dy)));
  }
  // The first pass marks feed 1, unless the plunge resumes and MarkJobFeed(3) returns 1.
  if (RepeatCount == 0 && (!ResumePlunge || MarkJobFeed(3) != 1)) MarkJobFeed(1);
  // WW 1, 2 and 4 rapid to the target XY before plunging, unless the plunge resumes.
  if ((ww == 1 || ww == 2 || ww == 4) && (S().StepX != LastX || S().StepY != LastY) && !ResumePlunge) {
    SendRapidXY(S().StepX, S().StepY);
    MotionSent = 1;
    LastX = S().StepX, LastY = S().StepY;
  }
  ResumePlunge = 0;
  // Output 2 is set unless the tangential knife has no XY move.
  if (!(tangential && dx == 0 && dy == 0)) SetJobOutput(2, 0, 1);
  const int32_t d = PlungeDepth();
  // The knife drops to d minus SCHNH and counts as lifted; THC goes to UZ plus offset minus TLIFT.
  // Otherwise Z rapids to the surface, then tool plus 100 plunges to d.
  if (tangential) {
    KnifeLifted = 1;
    RunSend("V3,Z%ld\r", static_cast<long>(ClipZToWorkpiece(d - Pv(P::SCHNH))));
    RunSend("C08\r");
    RunSend("W10\r");
  } else if (ThcActive && ThcOnMacro) {
    RunSend("V3,Z%ld\r", static_cast<long>(ToolLengthCorrectedZ(Pv(P::UZ) + JobOffset[2]) - Pv(P::TLIFT)));
    RunSend("C08\r");
    RunSend("W10\r");
  } else {
    RunSend("V3,Z%ld\r", static_cast<long>(ClipZToWorkpiece(ToolLengthCorrectedZ(
                             Pv(P::UZ) + JobOffset[2] - SurfaceMapCorrection(S().StepX, S().StepY)))));
    RunSend("C08\r");
    RunSend("W10\r");
    RunSend("V%d,Z%ld\r", JobTool + 100, static_cast<long>(d));
  }
  SendPlungeWaits();
  DosingAtPlunge();
  FirePlungeMacro();
}

void ToolAndPlunge() {
  ShowStepTool(RecordLoop::Plot);
  plzustand = 110;
  const bool work = !S().StepToolUp;
  if (work && ToolIsUp) PlungeStep();
  // With the surface map, each work step's Z is recomputed like PlungeDepth, without the ZAXDIS
  // removal and without clipping.
  if (SurfaceCorrectionOn && SurfaceMapLoaded && work)
    S().StepZ = ToolLengthCorrectedZ(Pv(P::UZ) + JobOffset[2] + ToolPv(P::WT1, JobTool) +
                                     ToolPv(P::WZK1, JobTool) * RepeatCount) -
                SurfaceMapCorrection(S().StepX, S().StepY);
  ToolIsUp = S().StepToolUp;
}

// A work move by common rule 5: relative deltas with REL, else absolute targets.
void WorkMove(int32_t dx, int32_t dy) {
  char prefix[16] = "";
  // The profile prefix, such as "V201,", goes only on the first line after a profile change.
  if (ProfilePending) std::snprintf(prefix, sizeof prefix, "V%d,", JobTool + 200);
  if (Pv(P::REL)) {
    // REL names only the axes that moved, so a Y-only move sends just y.
    if (dx != 0 && dy != 0)
      RunSend("%sx%ld,y%ld\r", prefix, static_cast<long>(dx), static_cast<long>(dy));
    else if (dx != 0)
      RunSend("%sx%ld\r", prefix, static_cast<long>(dx));
    else
      RunSend("%sy%ld\r", prefix, static_cast<long>(dy));
  } else {
    RunSend("%sX%ld,Y%ld\r", prefix, static_cast<long>(S().StepX), static_cast<long>(S().StepY));
  }
}

void KnifeDown() {
  // Lowers by SCHNH, relatively, on tool plus 100 with PLENT or on profile 3 otherwise, then sets
  // output 2 and waits WNS.
  if (Pv(P::PLENT))
    RunSend("V%d,z%ld\r", JobTool + 100, static_cast<long>(Pv(P::SCHNH)));
  else
    RunSend("V3,z%ld\r", static_cast<long>(Pv(P::SCHNH)));
  KnifeLifted = 0;
  SetJobOutput(2, 0, 1);
  RunSend("W%ld\r", static_cast<long>(Pv(P::WNS)));
}

void KnifeCut(int32_t dx, int32_t dy, int32_t u) {
  // When the U turn in steps, scaled by the tool speed over X4GS, is shorter than the main axis
  // distance, the first 1/q of the move carries the whole turn. With s2 1000 and s4 250, q is 4.
  const bool xDom = std::abs(dx) >= std::abs(dy);
  const int axis = xDom ? 0 : 1;
  const int32_t s1 = MicronsToSteps(ToolPv(P::WV1, JobTool), axis);
  const int32_t s2 = MicronsToSteps(std::abs(xDom ? dx : dy), axis);
  int32_t s3 = MicronsToSteps(Pv(P::X4GS), 3);
  if (s3 < 1) s3 = 1;
  int64_t s4 = MicronsToSteps(std::abs(u), 3);
  // The factor is integer division, so 25 / 10 scales by 2.
  if (s1 >= s3) s4 = s4 * (s1 / s3);
  if (s4 != 0 && std::llabs(s4) < std::abs(s2)) {
    const int32_t q = static_cast<int32_t>(s2 / s4);
    const int32_t px = LastX + dx / q, py = LastY + dy / q;
    RunSend("V%d,X%ld,Y%ld,U%ld\r", JobTool + 200, static_cast<long>(px), static_cast<long>(py), static_cast<long>(u));
  }
  if (ProfilePending)
    RunSend("V%d,X%ld,Y%ld,U%ld\r", JobTool + 200, static_cast<long>(S().StepX), static_cast<long>(S().StepY),
            static_cast<long>(u));
  else
    RunSend("X%ld,Y%ld,U%ld\r", static_cast<long>(S().StepX), static_cast<long>(S().StepY), static_cast<long>(u));
}

void TangentialMove(int32_t dx, int32_t dy) {
  plzustand = 112;
  // Arc records and steps without a target end at bookkeeping with no output.
  if (S().StepType == JrArcStart || S().StepType == JrArcEnd || !StepHasTarget()) return;
  if (S().StepToolUp) {
    // In corner state 3 this is the same step raised: U optionally turns, the step is lowered,
    // state 4 is set and the chain re-runs from Offset.
    if (TangentCornerState == 3) {
      if (Pv(P::AUSHEBPUPD)) RunSend("V7,U%ld\r", static_cast<long>(TangentAngle(dx, dy)));
      S().StepToolUp = 0;
      TangentCornerState = 4;
      plzustand = 108;
      return;
    }
    // A raised rapid uses profile 2 when Y exceeds X, else profile 1.
    RunSend("V%d,X%ld,Y%ld\r", std::abs(dx) < std::abs(dy) ? 2 : 1, static_cast<long>(S().StepX),
            static_cast<long>(S().StepY));
  } else {
    if (dx == 0 && dy == 0) return;
    const int32_t u = TangentAngle(dx, dy);
    const auto profileLine = [&] {
      RunSend("V%d,X%ld,Y%ld\r", JobTool + 200, static_cast<long>(S().StepX), static_cast<long>(S().StepY));
    };
    // With AUSHEBPUPD, corner state 2 raises the step, sets state 3 and re-enters at 102 to lift.
    // Otherwise the knife lifts if down, turns, lowers and cuts.
    if (TangentCornerState == 2) {
      if (Pv(P::AUSHEBPUPD)) {
        S().StepToolUp = 1;
        TangentCornerState = 3;
        plzustand = 102;
        return;
      }
      RunSend("W10\r");
      if (!KnifeLifted) {
        SetJobOutput(-2, 0, 1);
        RunSend("W%ld\r", static_cast<long>(Pv(P::WNH)));
        RunSend("V3,z%ld\r", static_cast<long>(-Pv(P::SCHNH)));
        KnifeLifted = 1;
      }
      RunSend("V7,U%ld\r", static_cast<long>(u));
      KnifeDown();
      profileLine();
    } else if (TangentCornerState == 1) {
      RunSend("W10\r");
      RunSend("V7,U%ld\r", static_cast<long>(u));
      if (KnifeLifted) KnifeDown();
      profileLine();
    } else if (KnifeLifted) {
      RunSend("V7,U%ld\r", static_cast<long>(u));
      KnifeDown();
      profileLine();
    } else {
      KnifeCut(dx, dy, u);
    }
  }
  ProfilePending = 0;
  LastX = S().StepX, LastY = S().StepY;
  ++MovesSinceSync;
}

void PlainMove(int32_t dx, int32_t dy) {
  MotionSent = 1;
  if (S().StepType == JrArcStart) {
    plzustand = 111;
    return;
  }
  if (S().StepToolUp && StepHasTarget()) {
    SendRapidXY(S().StepX, S().StepY);
    ProfilePending = 1;
    LastX = S().StepX, LastY = S().StepY;
  } else if (!S().StepToolUp && (dx != 0 || dy != 0)) {
    // A nonzero Z target goes on a full profile line with Z; otherwise WorkMove sends it.
    if (S().StepZ != 0)
      RunSend("V%d,X%ld,Y%ld,Z%ld\r", JobTool + 200, static_cast<long>(S().StepX), static_cast<long>(S().StepY),
              static_cast<long>(S().StepZ));
    else
      WorkMove(dx, dy);
    ProfilePending = 0;
    LastX = S().StepX, LastY = S().StepY;
  }
  ++MovesSinceSync;
  plzustand = 112;
}

void Move() {
  if (ZeroZChange != 0) {
    // A pending zero change shifts Z once by UZ minus ZeroZChange. StepZ 0, UZ 200 and change 50
    // give 150.
    S().StepZ += Pv(P::UZ) - ZeroZChange;
    ZeroZChange = 0;
  }
  const int32_t dx = S().StepX - LastX, dy = S().StepY - LastY;
  // The rotary axis with UR takes the move; tangential tools use TangentialMove except for arc
  // records; everything else uses PlainMove.
  if (RotaryAxisOn && Pv(P::UR))
    RotaryAxisMove(dx, dy, 112);
  else if (Tangential(JobTool) && S().StepType != JrArcStart && S().StepType != JrArcEnd)
    TangentialMove(dx, dy);
  else
    PlainMove(dx, dy);
}

void Arc() {
  // Sends the step's X, Y and Z as x, y and p on tool plus 200, then leaves the rest of the arc to
  // SkipPlotArc.
  RunSend("K%d,x%ld,y%ld,p%ld\r", JobTool + 200, static_cast<long>(S().StepX), static_cast<long>(S().StepY),
          static_cast<long>(S().StepZ));
  ProfilePending = 1;
  plzustand = 112;
  SkipPlotArc();
}
}  // namespace

void RunBookkeeping() {
  plzustand = LoopStartState();
  // Too many moves, or over 1000 ticks since the last sync, leads to state 20. The unsigned
  // difference stays right when Tick wraps. An override request or XOFF then takes precedence.
  if (MovesSinceSync > Pv(P::MBS) || static_cast<uint32_t>(Tick - SyncTick) > 1000u) {
    StateTick = Tick;
    plzustand = 20;
  }
  if (JobOverrideRequest != 0) {
    plzustand = 700;
    OverrideReturn = 0;
  } else if (XoffReceived) {
    plzustand = 22;
    StateTick = Tick;
    XoffReceived = 0;
  }
}

bool PlotLoopState(int32_t s) {
  switch (s) {
    case 100: case 101: Fetch(); return true;
    // Does what LiftMacro does in the NC loop, with no tool-change-point check.
    case 102:
      if (S().StepToolUp && !ToolIsUp) FireMacro(ThcActive && ThcOffMacro ? (LastThcMacro = 38) : 9);
      plzustand = 103;
      return true;
    case 103: Lift(); return true;
    case 104:
      // Macro 11 needs WW other than 0 and 3, a tool change, a target, and either a positive tool
      // or motion already sent with a tool changer.
      if (Pv(P::WW) != 0 && Pv(P::WW) != 3 && JobTool != ActiveTool && StepHasTarget() &&
          (JobTool > 0 || (MotionSent == 1 && ToolChangerOn)))
        FireMacro(11);
      plzustand = 105;
      return true;
    case 105: DecideToolChange(RecordLoop::Plot); return true;
    case 106: ToolMacro(); return true;
    case 107: TangentialReference(); return true;
    case 108: Offset(); return true;
    case 109: ToolAndPlunge(); return true;
    case 110: Move(); return true;
    case 111: Arc(); return true;
    case 112: RunBookkeeping(); return true;
    default: return false;
  }
}
