// Loop B, the record loop of the MultiCAM formats: the job carries its own axis speeds and
// spindle words, and its Z moves travel with X and Y at one 3D path speed.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "app/ProgramGlobals.h"
#include "app/SpindleOutput.h"
#include "app/ToolLengthRoutines.h"
#include "app/UnitArithmetic.h"
#include "job/JobLoadFlags.h"
#include "job/JobRecords.h"
#include "job/SurfaceMapCorrection.h"
#include "operations/ConnectionFacts.h"
#include "run/JobOutputs.h"
#include "run/JobRun.h"
#include "run/JobRunFrame.h"
#include "run/LoopSteps.h"
#include "run/PathSpeed.h"
#include "run/RunLines.h"
#include "run/StepFeeder.h"
#include "run/ThcMacroLists.h"
#include "settings/ParamKeys.h"

namespace {
MachineStep& S() { return JobStep; }
long L(int32_t v) { return static_cast<long>(v); }

void TakeSpeeds() {
  // With GI every axis takes the active tool's WV1. Otherwise each job speed is converted and
  // capped by GMX, GMY or GMZ.
  if (Pv(P::GI)) {
    AxisSpeedX = AxisSpeedY = AxisSpeedZ = ToolPv(P::WV1, ActiveTool);
  } else {
    const int32_t given[3] = {S().StepX, S().StepY, S().StepZ};
    const unsigned limit[3] = {P::GMX, P::GMY, P::GMZ};
    int32_t* const speed[3] = {&AxisSpeedX, &AxisSpeedY, &AxisSpeedZ};
    for (int a = 0; a < 3; ++a) {
      const int32_t v = std::min(static_cast<int32_t>(std::trunc(SpeedFromDisplayUnit(given[a]))), Pv(limit[a]));
      // A result of zero or below keeps the previous speed.
      if (v > 0) *speed[a] = v;
    }
  }
  ReloadToolFeedProfiles();
}

void TakeSpindle() {
  if (Pv(P::DI)) return;
  const int32_t v = std::min(SpindleSpeedToOutput(S().StepX), 255);
  // Only a changed value is sent, and the run then waits for the spindle.
  if (v == SpindleValue) return;
  RunSend("D%d\r", v);
  SpindleValue = v;
  WaitForSpindle();
}

void Fetch() {
  // Without a step FetchPlotRecord has already set the state.
  if (!FetchPlotRecord(200)) return;
  switch (S().StepType) {
    case JrMacroCall: FireMacro(26 + S().StepX); break;
    case JrFeedRates: TakeSpeeds(); break;
    case JrPower: TakeSpindle(); break;
    case JrOutput: SendOutputRecord(INT32_MAX); break;
    // Covers wait, dwell and dispensing-off; other record types send nothing here.
    default: SendWaitRecord(29999); break;
  }
  LeaveFetch(203, 200);
}

// The lift of a MultiCAM job is in its own Z moves: only the outputs and waits go out here.
void Lift() {
  plzustand = 204;
  // Only the step that lifts a lowered tool sends anything; the state is already set to 204.
  if (!S().StepToolUp || ToolIsUp) return;
  SendLiftStart(true);
  SendLiftWaits();
  SetJobOutput(-4, 1, 1);
  ProfilePending = 1;
  FireMacro(10);
}

void ToolChangeMacro() {
  // Macro 11 fires for a new tool when WW is neither 0 nor 3 and either the tool is above 0 or the
  // changer is on.
  if (Pv(P::WW) != 0 && Pv(P::WW) != 3 && JobTool != ActiveTool && (JobTool > 0 || ToolChangerOn)) FireMacro(11);
  plzustand = 205;
}

void DecideMultiCamToolChange() { DecideToolChange(RecordLoop::MultiCam); }

void ToolMacro() {
  plzustand = 207;
  if ((JobTool != ActiveTool || ToolMacroRequest) && StepHasTarget() && Pv(P::WW) != 0) FireToolMacro();
}

void Offset() {
  OffsetStep();
  // Macro 7 runs before a step that lowers a raised tool.
  if (!S().StepToolUp && ToolIsUp) FireMacro(7);
  plzustand = 208;
}

void ToolAndPlunge() {
  ShowStepTool(RecordLoop::MultiCam);
  // With GI the speeds follow the new job tool, not the active one.
  if (Pv(P::GI)) AxisSpeedX = AxisSpeedY = AxisSpeedZ = ToolPv(P::WV1, JobTool);
  plzustand = 209;
  if (!S().StepToolUp && ToolIsUp) {
    SetJobOutput(2, 1, 1);
    RunSend("C08\r");
    RunSend("W10\r");
    SendPlungeWaits();
    DosingAtPlunge();
    FirePlungeMacro();
  }
  // Updated after the plunge check, which depends on the old value.
  ToolIsUp = S().StepToolUp;
}

void SendPathSpeed(int32_t profile, int32_t s) {
  RunSend("G%d,%ld\r", profile, L(s));
  // VectorSpeed3D caches the last sent speed so equal speeds are not resent.
  VectorSpeed3D = s;
}

void ZOnlyMove(int32_t z) {
  if (S().StepToolUp) {
    RunSend("V3,Z%ld\r", L(ToolLengthCorrectedZ(z)));
    // Zeroing the cache makes the next work move send its speed again.
    VectorSpeed3D = 0;
  } else {
    if (AxisSpeedZ != VectorSpeed3D) SendPathSpeed(41, AxisSpeedZ);
    RunSend("V41,Z%ld\r", L(ToolLengthCorrectedZ(z)));
  }
  ++MovesSinceSync;
  LastZ = z;
}

void RapidMove(int32_t z, int32_t dx, int32_t dy, int32_t dz) {
  const bool flat = S().StepType == JrMove2D;
  // A 2D step leaves dz out of the speed and sends no Z.
  const int32_t s = VectorSpeed(std::abs(dx), std::abs(dy), flat ? 0 : std::abs(dz), Pv(P::GMX), Pv(P::GMY),
                                Pv(P::GMZ), Pv(P::GEX), Pv(P::GEY), Pv(P::GEZ));
  if (s != VectorSpeed3D) SendPathSpeed(41, s);
  if (flat)
    RunSend("V41,X%ld,Y%ld\r", L(S().StepX), L(S().StepY));
  else
    RunSend("V41,X%ld,Y%ld,Z%ld\r", L(S().StepX), L(S().StepY), L(ToolLengthCorrectedZ(z)));
}

void WorkMove(int32_t dx, int32_t dy, int32_t dz) {
  const int32_t s = VectorSpeed(std::abs(dx), std::abs(dy), std::abs(dz), Pv(P::GMX), Pv(P::GMY), Pv(P::GMZ),
                                AxisSpeedX, AxisSpeedY, AxisSpeedZ);
  const bool withZ = S().StepType != JrMove2D && dz != 0;
  // A new speed or a pending profile starts a "V" line with the tool's profile; otherwise a bare
  // relative line continues the current path.
  if (s != VectorSpeed3D || ProfilePending) {
    SendPathSpeed(JobTool + 200, s);
    if (withZ)
      RunSend("V%d,x%ld,y%ld,z%ld\r", JobTool + 200, L(dx), L(dy), L(dz));
    else
      RunSend("V%d,x%ld,y%ld\r", JobTool + 200, L(dx), L(dy));
  } else if (withZ) {
    RunSend("x%ld,y%ld,z%ld\r", L(dx), L(dy), L(dz));
  } else {
    RunSend("x%ld,y%ld\r", L(dx), L(dy));
  }
  ProfilePending = 0;
}

void Move() {
  if (ZeroZChange != 0) {
    // Shifts Z by the difference between UZ and ZeroZChange, once.
    S().StepZ += Pv(P::UZ) - ZeroZChange;
    ZeroZChange = 0;
  }
  plzustand = 211;
  if (RotaryAxisOn && Pv(P::UR)) {
    RotaryAxisMove(S().StepX - LastX, S().StepY - LastY, 211);
    return;
  }
  if (S().StepType == JrArcStart) {
    plzustand = 210;
    return;
  }
  int32_t z = S().StepZ;
  const int32_t safe = ToolLengthCorrectedZ(Pv(P::UZ) + JobOffset[2]);
  // On a lift step whose target Z is greater than LastZ, while LastZ is below the safe height, Z
  // goes first: to the target if it is below the safe height, else to the clipped safe height. For
  // example, with LastZ 0, z 5000 and safe 3000, "V3,Z3000" is sent.
  if (S().StepToolUp && LastZ < z && LastZ < safe) {
    if (z < safe) {
      RunSend("V3,Z%ld\r", L(z));
      LastZ = z;
    } else {
      RunSend("V3,Z%ld\r", L(ClipZToWorkpiece(safe)));
      LastZ = safe;
    }
    VectorSpeed3D = 0;
  }
  // The surface map correction at the step's X/Y is subtracted before the workpiece clip.
  if (SurfaceCorrectionOn && SurfaceMapLoaded) z -= SurfaceMapCorrection(S().StepX, S().StepY);
  z = ClipZToWorkpiece(z);
  if (!StepHasTarget()) {
    ZOnlyMove(z);
    MotionSent = 1;
    return;
  }
  const int32_t dx = S().StepX - LastX, dy = S().StepY - LastY, dz = z - LastZ;
  if (S().StepToolUp)
    RapidMove(z, dx, dy, dz);
  else if (dx != 0 || dy != 0 || dz != 0)
    WorkMove(dx, dy, dz);
  // Relative moves build on the Z that was sent, so the corrected one is kept; a 2D step
  // leaves Z where it is.
  LastX = S().StepX, LastY = S().StepY;
  if (S().StepType != JrMove2D) LastZ = z;
  ++MovesSinceSync;
  MotionSent = 1;
}

void Arc() {
  // The arc runs at the slower of the X and Y speeds.
  const int32_t s = std::min(AxisSpeedX, AxisSpeedY);
  if (s != VectorSpeed3D) SendPathSpeed(JobTool + 200, s);
  RunSend("K%d,x%ld,y%ld,p%ld\r", JobTool + 200, L(S().StepX), L(S().StepY), L(S().StepZ));
  ProfilePending = 1;
  ++MovesSinceSync;
  plzustand = 211;
  // The arc's following steps are consumed here up to its end record.
  SkipPlotArc();
}
}  // namespace

bool MultiCamLoopState(int32_t s) {
  // State 202 has no counterpart here: the lift macro of loop A is left out.
  using Step = void (*)();
  static constexpr Step kSteps[] = {Fetch, Fetch,    nullptr, Lift, ToolChangeMacro, DecideMultiCamToolChange,
                                    ToolMacro, Offset, ToolAndPlunge, Move, Arc, RunBookkeeping};
  // The table is indexed by s-200: 200 and 201 both fetch, 211 does the bookkeeping, and a null
  // entry or a state outside 200..211 returns false.
  if (s < 200 || s > 211 || !kSteps[s - 200]) return false;
  kSteps[s - 200]();
  return true;
}
