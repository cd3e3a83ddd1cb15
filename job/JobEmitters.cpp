/*
 * Turns reader events into job records: each Emit function applies the mirror and rotation from
 * SPX, SPY and NCDREHEN when JobTransformOn is set, then appends a record with the pen flag and
 * current tool. The move emitters store their point in PendingPoint, which PenUpMove and
 * PenDownMove reuse to write the move that lifts or lowers the pen. 2D and 3D moves made with the
 * pen down grow JobBoundingBox. SelectTool and BeginSubprogram keep the shared tool and pen state
 * that later records carry.
 */
#include "job/JobEmitters.h"

#include "job/JobLoadFlags.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "operations/ConnectionFacts.h"
#include "ui/params/ToolCount.h"

namespace {
int32_t Param(unsigned n) { return ParamTable[n].value; }

void ExtendXY(double x, double y) {
  JobBox& b = JobBoundingBox;
  if (x > b.MaxX) b.MaxX = x;
  if (x < b.MinX) b.MinX = x;
  if (y > b.MaxY) b.MaxY = y;
  if (y < b.MinY) b.MinY = y;
}

void ExtendZ(double z) {
  JobBox& b = JobBoundingBox;
  if (z > b.MaxZ) b.MaxZ = z;
  if (z < b.MinZ) b.MinZ = z;
}

bool AtStartPoint() {
  // The fourth axis U is not compared.
  return PendingPoint.X == StartPoint.X && PendingPoint.Y == StartPoint.Y && PendingPoint.Z == StartPoint.Z;
}

// Tools wrap by the tool count; before the parameters dialog has set it, by WERK30.
int32_t EffectiveToolCount() {
  if (ToolCount > 0) return ToolCount;
  return Param(P::WERK30) ? 30 : 10;
}
}  // namespace

void UpdateJobTransformOn() {
  JobTransformOn = (Param(P::SPX) || Param(P::SPY) || Param(P::NCDREHEN) != 0) ? 1 : 0;
}

void SetJobTransform(double& x, double& y) {
  if (Param(P::SPX)) x = -x;
  if (Param(P::SPY)) y = -y;
  // Mirroring comes first, then the mirrored point is turned; at 90, (1, 0) becomes (0, 1). Angles
  // other than 90, 180 and 270 leave it unturned.
  const double ox = x, oy = y;
  switch (Param(P::NCDREHEN)) {
    case 90: x = -oy, y = ox; break;
    case 180: x = -ox, y = -oy; break;
    case 270: x = oy, y = -ox; break;
    default: break;
  }
  // Negating a zero gives -0.0, which compares equal to 0; these lines store a plain 0.0 instead.
  if (x == 0) x = 0.0;
  if (y == 0) y = 0.0;
}

void EmitMove2D(double x, double y) {
  if (JobTransformOn) SetJobTransform(x, y);
  if (!PenUp) ExtendXY(x, y);
  PendingPoint = {x, y, 0, 0};
  AppendJobRecord(JrMove2D, x, y, 0, 0, PenUp, CurrentJobTool);
}

void EmitMove3D(double x, double y, double z) {
  if (JobTransformOn) SetJobTransform(x, y);
  if (!PenUp) {
    ExtendXY(x, y);
    ExtendZ(z);
  }
  PendingPoint = {x, y, z, 0};
  AppendJobRecord(JrMove3D, x, y, z, 0, PenUp, CurrentJobTool);
}

void EmitAxesMove(double x, double y, double z, double u, uint32_t axesMask) {
  if (JobTransformOn) {
    SetJobTransform(x, y);
    const int32_t turn = Param(P::NCDREHEN);
    if (turn != 0 && turn != 180) {
      const uint32_t xy = axesMask & 3u;
      // With any turn but 0 or 180, a mask naming only X or only Y is switched to the other (1
      // becomes 2, 2 becomes 1); both or neither stay. Axes moves do not grow the bounding box.
      if (xy == 1u || xy == 2u) axesMask = (axesMask & ~3u) | (xy ^ 3u);
    }
  }
  PendingPoint = {x, y, z, u};
  AppendJobRecord(axesMask * 256u + JrMove3D, x, y, z, u, PenUp, CurrentJobTool);
}

void SetPendingPoint(double x, double y, double z, double u) { PendingPoint = {x, y, z, u}; }

void EmitArc(double cx, double cy, double cz, double angle, int32_t arcOn) {
  // arcOn 0 closes an arc with an all-zero record.
  if (!arcOn) {
    AppendJobRecord(JrArcEnd, 0, 0, 0, 0, PenUp, CurrentJobTool);
    return;
  }
  if (JobTransformOn) {
    SetJobTransform(cx, cy);
    // Each mirror reverses the turning direction, so both together cancel; rotation leaves the
    // angle alone.
    if (Param(P::SPX)) angle = -angle;
    if (Param(P::SPY)) angle = -angle;
  }
  AppendJobRecord(JrArcStart, cx, cy, cz, angle, PenUp, CurrentJobTool);
}

void EmitFeedRates(double r1, double r2, double r3) { AppendJobRecord(JrFeedRates, r1, r2, r3, 0, 0, CurrentJobTool); }

void EmitPower(int32_t n) {
  AppendJobRecord(JrPower, n, 0, 0, 0, 0, CurrentJobTool);
  // MaxJobPower sets the step that QuantizeJobPower rounds to.
  if (n > MaxJobPower) MaxJobPower = n;
}

void EmitWaitInput(int32_t n) { AppendJobRecord(JrWaitInput, n, 0, 0, 0, 0, CurrentJobTool); }
void EmitDwell(int32_t n) { AppendJobRecord(JrDwell, n, 0, 0, 0, 0, CurrentJobTool); }

void EmitOutput(int32_t n) {
  // Output 0 writes nothing.
  if (n == 0) return;
  AppendJobRecord(JrOutput, n, 0, 0, 0, 0, CurrentJobTool);
}

void EmitAbsoluteMode(int32_t mode) {
  AppendJobRecord(JrAbsoluteMode, mode, 0, 0, 0, 0, CurrentJobTool);
  // The record keeps the raw mode, which the dispense pass reads as absolute only when it is 1;
  // this flag is set for any nonzero mode.
  JobAbsoluteMode = mode != 0 ? 1 : 0;
}

void EmitStop() { AppendJobRecord(JrStop, 0, 0, 0, 0, 0, CurrentJobTool); }
void EmitWorkOffsetMark() { AppendJobRecord(JrWorkOffsetMark, 0, 0, 0, 0, 0, CurrentJobTool); }
void EmitMacroCall(int32_t n) { AppendJobRecord(JrMacroCall, n, 0, 0, 0, 0, 0); }

void BeginSubprogram(int32_t n) {
  // Only numbers 1 to 100 without a list yet become current; the tool is reset to -1 in any case.
  if (n > 0 && n <= 100 && SubprogramLists[n] == nullptr) CurrentSubprogram = n;
  CurrentJobTool = -1;
}

void EmitSubprogramCall(int32_t n) {
  // Calls accept 0 to 100.
  if (n < 0 || n > 100) return;
  AppendJobRecord(JrSubprogramCall, n, 0, 0, 0, 0, CurrentJobTool);
}

void EmitWorkOffset(double v1, double v2, double v3, double v4, int32_t slot, int32_t withValues) {
  if (!withValues) {
    AppendJobRecord(JrWorkOffsetSelect, 0, 0, 0, 0, 1, slot);
    return;
  }
  AppendJobRecord(JrWorkOffsetValues, v1, v2, v3, v4, 1, slot);
  // The range of the values; -1 stands for "not given".
  auto take = [](double v, int32_t& lo, int32_t& hi) {
    if (v == -1.0) return;
    // Values beyond the int32 range are clamped to its ends before the conversion, which truncates
    // toward zero.
    const int32_t iv = v >= 2147483647.0 ? INT32_MAX : (v <= -2147483648.0 ? INT32_MIN : static_cast<int32_t>(v));
    if (iv < lo) lo = iv;
    if (iv > hi) hi = iv;
  };
  // WorkOffsetRange[0] and [1] collect the lowest and highest v1, [2] and [3] those of v2.
  take(v1, WorkOffsetRange[0], WorkOffsetRange[1]);
  take(v2, WorkOffsetRange[2], WorkOffsetRange[3]);
}

void SelectTool(int32_t n) {
  CurrentJobTool = n;
  // Numbers from 100 up all become tool 99 and are flagged in slot 0.
  if (n >= 100) {
    JobToolsUsed[0] = 1;
    CurrentJobTool = 99;
  } else if (n > 0) {
    const int32_t count = EffectiveToolCount();
    while (CurrentJobTool > count) CurrentJobTool -= count;
    JobToolsUsed[CurrentJobTool] = 1;
  } else if (n == 0) {
    // Tool 0 writes a power-0 record with the pen flag set instead of flagging a tool.
    AppendJobRecord(JrPower, 0, 0, 0, 0, 1, 0);
  }
  PenUp = 1;
}

void PenUpMove() {
  // Already up: nothing is written.
  if (PenUp) {
    PenUp = 1;
    return;
  }
  // A record type above 1 is lowered to 1 for the lifting move, which is skipped at the start
  // point.
  if (LastRecordType > 1) LastRecordType = 1;
  if (!AtStartPoint())
    AppendJobRecord(LastRecordType, PendingPoint.X, PendingPoint.Y, PendingPoint.Z, PendingPoint.U, 1, CurrentJobTool);
  PenUp = 1;
}

void PenDownMove() {
  // With no tool yet, tool 1 is chosen, which also sets PenUp so the lowering branch below runs.
  if (CurrentJobTool == 0) SelectTool(1);
  if (PenUp) {
    if (LastRecordType > 1) LastRecordType = 1;
    // A tangential knife with SCHNENA on gets no lowering move.
    const bool knifeSkipsPlunge = TangentialOn && Param(P::SCHNENA);
    if (!AtStartPoint() && !knifeSkipsPlunge)
      AppendJobRecord(LastRecordType, PendingPoint.X, PendingPoint.Y, PendingPoint.Z, PendingPoint.U, 0,
                      CurrentJobTool);
  }
  PenUp = 0;
  // Format 3 leaves the pen-down point out of the bounding box.
  if (DataFormat != 3) ExtendXY(PendingPoint.X, PendingPoint.Y);
}
