/*
 * Runs passes over the loaded job list. They are an extents walk that follows subprogram calls
 * into the bounding box, the origin placement by NP, a merge of short moves with lead-in points in
 * tangential mode, a power rescale, a rotation by WTAST, and the removal of leading pen-up moves
 * to zero. The walk keeps its place in JobExtentsCursor and the tracked X, Y and Z, and the cursor
 * is null again after every call. PlaceJobOrigin resets the tracked position and the axis modes.
 * Each long loop steps a JobPassPacer.
 */
#include "job/JobPostPasses.h"

#include <cmath>
#include <cstdio>

#include "app/ErrorDisplay.h"
#include "app/ModalForms.h"
#include "app/UnitArithmetic.h"
#include "core/host/Protocol.h"
#include "job/JobListEdit.h"
#include "job/JobLoadFlags.h"
#include "job/JobRecords.h"
#include "preview/PreviewViewState.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "operations/ConnectionFacts.h"

JobRecord* JobExtentsCursor = nullptr;
JobPoint3D JobOrigin = {};
JobPoint3D JobReferenceDisplay = {};

namespace {
constexpr double kPi = 3.14159265358979323846;
int32_t trackedX = 0, trackedY = 0, trackedZ = 0;
// 0 means no test limit, so the default limit is used.
int64_t visitLimitForTest = 0;

int32_t Param(unsigned n) { return ParamTable[n].value; }
// Units per millimetre truncated toward zero, e.g. MA 4 gives 39 from 39.37.
int32_t UnitsTruncated() { return static_cast<int32_t>(JobUnitsPerMillimetre()); }

// One axis of the extents walk: take the value, add it, or keep the old one.
int32_t AxisValue(int32_t old, double v, bool moved, bool incremental) {
  // e.g. old 100 and v 25.7 give 125 when incremental and 25 when absolute; an axis that did not
  // move keeps 100.
  if (!moved) return old;
  return incremental ? TruncToInt32(static_cast<double>(old) + v) : TruncToInt32(v);
}

void ExtentsMove(const JobRecord* r) {
  const uint32_t mask = r->TypeWord;
  const bool mx = mask & kJobAxisX, my = mask & kJobAxisY, mz = mask & kJobAxisZ;
  int32_t x, y, z;
  // With KORVANIT each axis has its own incremental bit in JobAxisModes (0x10 X, 0x20 Y, 0x40 Z);
  // otherwise the single absolute flag rules all three axes.
  if (Param(P::KORVANIT)) {
    x = AxisValue(trackedX, r->V1, mx, JobAxisModes & 0x10);
    y = AxisValue(trackedY, r->V2, my, JobAxisModes & 0x20);
    z = AxisValue(trackedZ, r->V3, mz, JobAxisModes & 0x40);
  } else {
    const bool inc = !JobAbsoluteMode;
    x = AxisValue(trackedX, r->V1, mx, inc);
    y = AxisValue(trackedY, r->V2, my, inc);
    z = AxisValue(trackedZ, r->V3, mz, inc);
  }
  JobBox& b = JobBoundingBox;
  // Only pen-down moves widen the box; a pen-up move can only lower MinUpZ.
  if (!IsJobPenUp(r)) {
    if (x > b.MaxX) b.MaxX = x;
    if (x < b.MinX) b.MinX = x;
    if (y > b.MaxY) b.MaxY = y;
    if (y < b.MinY) b.MinY = y;
    if (z > b.MaxZ) b.MaxZ = z;
    if (z < b.MinZ) b.MinZ = z;
  } else if (z < b.MinUpZ) {
    b.MinUpZ = z;
  }
  trackedX = x, trackedY = y, trackedZ = z;
}

void AbandonExtentsWalk() {
  JobRecord* ret = nullptr;
  int32_t saved = CurrentSubprogram;
  while (JobCallStack.Pop(ret, saved)) CurrentSubprogram = saved;
  JobExtentsCursor = nullptr;
}
}  // namespace

void SetJobExtentsVisitLimitForTest(int64_t limit) { visitLimitForTest = limit; }

void ResetJobExtentsPosition() { trackedX = trackedY = trackedZ = 0; }

void ComputeJobExtents() {
  if (!JobExtentsCursor) {
    // A new walk starts at the head with X, Y and the axis modes reset.
    JobExtentsCursor = JobList;
    trackedX = trackedY = 0;
    JobAbsoluteMode = 1;
    JobAxisModes = 0;
  }
  const int64_t limit = JobExtentsVisitLimit();
  int64_t visited = 0;
  JobPassPacer pacer;
  JobRecord*& r = JobExtentsCursor;
  // At the end of a subprogram's list the call is popped and the walk continues after the calling
  // record; a null return record ends that level.
  while (r || JobCallStack.Depth > 0) {
    if (!r) {
      JobRecord* ret = nullptr;
      int32_t saved = 0;
      JobCallStack.Pop(ret, saved);
      CurrentSubprogram = saved;
      r = ret ? ret->Next : nullptr;
      continue;
    }
    // The visit count bounds walks whose calls repeat. Past the limit the walk is logged, unwound
    // and reported, and the box keeps what was seen so far.
    if (++visited > limit) {
      char line[120];
      std::snprintf(line, sizeof line, "Job extents: walk cut after %lld records of subprogram calls",
                    static_cast<long long>(limit));
      ProtocolLine(line);
      AbandonExtentsWalk();
      ShowPlainMessage(QString("The job calls its subprograms so often that its extents were taken from the first "
                               "%1 records only.")
                           .arg(limit));
      break;
    }
    pacer.Step();
    switch (JobType(r)) {
      case JrAbsoluteMode:
        // V1 of exactly 1 means absolute mode, and the truncated value also carries the per-axis
        // bits that are used under KORVANIT.
        JobAbsoluteMode = r->V1 == 1.0;
        JobAxisModes = TruncToInt32(r->V1);
        break;
      case JrSubprogramCall: {
        const int32_t n = TruncToInt32(r->V1);
        // A call is followed only for numbers 1..kSubprogramListCount-1 and when the stack takes
        // another frame; otherwise the record is passed like any other.
        if (n >= 1 && n < kSubprogramListCount && JobCallStack.Push(r, CurrentSubprogram)) {
          CurrentSubprogram = n;
          r = SubprogramLists[n];
          continue;
        }
        break;
      }
      case JrMove2D: case JrMove3D: ExtentsMove(r); break;
      default: break;
    }
    r = r->Next;
  }
  if (Param(P::OEM) == 7) {
    // OEM 7 replaces the X-Y box with a fixed ±50000.
    JobBoundingBox.MinX = JobBoundingBox.MinY = -50000;
    JobBoundingBox.MaxX = JobBoundingBox.MaxY = 50000;
  }
}

void PlaceJobOrigin() {
  const JobBox& b = JobBoundingBox;
  const JobPoint3D c{b.MinX + (b.MaxX - b.MinX) * 0.5, b.MinY + (b.MaxY - b.MinY) * 0.5,
                     b.MinZ + (b.MaxZ - b.MinZ) * 0.5};
  JobPoint3D& o = JobOrigin;
  const int32_t np = Param(P::NP);
  // NP 0 is the lower corner with its Z, 1 is zero, 2 the centre, 3 max X and min Y, 4 max X and
  // centre Y, 5 min X and max Y. Cases 2..5 keep the old Z, and other NP values leave the origin
  // alone; e.g. with X 0..200 and Y 0..100, NP 4 gives (200, 50).
  switch (np) {
    case 0: o = {b.MinX, b.MinY, b.MinZ}; break;
    case 1: o = {0, 0, 0}; break;
    case 2: o.X = c.X, o.Y = c.Y; break;
    case 3: o.X = b.MaxX, o.Y = b.MinY; break;
    case 4: o.X = b.MaxX, o.Y = c.Y; break;
    case 5: o.X = b.MinX, o.Y = b.MaxY; break;
    default: break;
  }
  JobPoint3D& d = JobReferenceDisplay;
  // View mode 0 shows the box centre; the other modes follow the origin for NP 0..5, setting Z
  // only for NP 0..2.
  if (PreviewViewMode == 0) {
    d = {LengthToDisplayUnit(c.X), LengthToDisplayUnit(c.Y), LengthToDisplayUnit(c.Z)};
  } else if (np >= 0 && np <= 5) {
    d.X = LengthToDisplayUnit(o.X);
    d.Y = LengthToDisplayUnit(o.Y);
    if (np == 0) d.Z = LengthToDisplayUnit(b.MinZ);
    if (np == 1) d.Z = 0;
    if (np == 2) d.Z = LengthToDisplayUnit(c.Z);
  }
  ResetJobExtentsPosition();
  JobAbsoluteMode = 1;
  JobAxisModes = 0;
}

void MergeShortMoves() {
  // Skipped when CVMIN is 0 or the surface correction is on.
  if (!JobList || Param(P::CVMIN) == 0 || SurfaceCorrectionOn) return;
  // The threshold is the truncated units per millimetre times CVMIN / 1000, at least 1: 1000 with
  // CVMIN 50 gives 50, while 10 with CVMIN 50 gives 0, raised to 1.
  int64_t t = static_cast<int64_t>(UnitsTruncated()) * Param(P::CVMIN) / 1000;
  if (t < 1) t = 1;
  const double threshold = static_cast<double>(t);
  auto shortStep = [threshold](const JobRecord* a, const JobRecord* b) {
    return std::fabs(std::trunc(a->V1 - b->V1)) < threshold && std::fabs(std::trunc(a->V2 - b->V2)) < threshold &&
           std::fabs(std::trunc(a->V3 - b->V3)) < threshold && std::fabs(std::trunc(a->V4 - b->V4)) < threshold;
  };
  auto shortIncrement = [threshold](const JobRecord* a) {
    return std::fabs(std::trunc(a->V1)) < threshold && std::fabs(std::trunc(a->V2)) < threshold &&
           std::fabs(std::trunc(a->V3)) < threshold && std::fabs(std::trunc(a->V4)) < threshold;
  };
  bool absolute = true;
  int32_t keptShort = 0, removed = 0;
  JobPassPacer pacer;
  for (JobRecord* r = JobList; r;) {
    pacer.Step();
    if (JobType(r) == JrAbsoluteMode) absolute = TruncToInt32(r->V1) != 0;
    JobRecord* n = r->Next;
    // A candidate is a pen-down move r followed by a pen-down move n of the same tool, with a
    // record after n that is not pen-up.
    if (IsJobMove(r) && !IsJobPenUp(r) && n && IsJobMove(n) && !IsJobPenUp(n) && n->Next && r->Tool == n->Tool &&
        !IsJobPenUp(n->Next)) {
      JobRecord* s = n->Next;
      // In absolute mode the first two short steps of the whole list are kept. From the third on,
      // n is removed, its axis bits pass to the record after it, and r is tested again against its
      // new neighbour.
      if (absolute && IsJobMove(s) && shortStep(r, n)) {
        if (keptShort < 2) {
          ++keptShort;
        } else {
          s->TypeWord |= n->TypeWord & 0xF00;
          RemoveJobRecord(n);
          ++removed;
          continue;
        }
      } else if (!absolute && shortIncrement(r) && shortIncrement(n)) {
        r->V1 += n->V1, r->V2 += n->V2, r->V3 += n->V3, r->V4 += n->V4;
        r->TypeWord |= n->TypeWord & 0xF00;
        RemoveJobRecord(n);
        ++removed;
        continue;
      }
    }
    r = n;
  }
  // The count is lowered once, by every record that was removed.
  JobRecordCount -= removed;

  const int32_t f = DataFormat;
  if (!(TangentialOn && Param(P::UT) && (f == 0 || f == 7 || f == 8 || f == 9))) return;
  // The lead is the truncated units times CVMIN / 500, or 40 when that is 0; e.g. 1000 with CVMIN
  // 50 gives 100.
  int64_t lead = static_cast<int64_t>(UnitsTruncated()) * Param(P::CVMIN) / 500;
  if (lead == 0) lead = 40;
  const double l = static_cast<double>(lead);
  const JobRecord* q = nullptr;
  for (JobRecord* p = JobList; p; p = p->Next) {
    pacer.Step();
    const bool cut = IsJobMove(p) && !IsJobPenUp(p);
    if (cut && q && q->Tool == p->Tool) {
      const double dx = std::trunc(p->V1 - q->V1), dy = std::trunc(p->V2 - q->V2);
      const double d = std::trunc(std::sqrt(dx * dx + dy * dy));
      // Between two pen-down moves of one tool more than two leads apart, a copy of p is placed
      // before p at one lead from q along the line; e.g. q (0,0), p (1000,0) and a lead of 100
      // give (100,0).
      if (d > 2 * l) {
        JobRecord* in = CopyJobRecord(*p);
        if (!in) {
          // When no record can be allocated, error 14 is shown and the pass goes on without that
          // point.
          ShowError(14);
        } else {
          in->V1 = q->V1 + (p->V1 - q->V1) * l / d;
          in->V2 = q->V2 + (p->V2 - q->V2) * l / d;
          InsertJobRecordAfter(p->Prev, in);
        }
      }
    }
    // Any record that is not a pen-down move breaks the chain, so the next move gets no lead-in.
    q = cut ? p : nullptr;
  }
}

void ScaleJobPower() {
  if (!Param(P::UL) || !Param(P::MCL) || !JobList) return;
  const int32_t m = MaxJobPower;
  // Powers up to 100 are left as they are. Above that, power records become percent of 255, or of
  // the maximum when it exceeds 255: a maximum of 200 maps 200 to about 78.4, and a maximum of
  // 1000 maps 1000 to 100.
  if (m <= 100) return;
  const double divisor = m <= 255 ? 255 : m;
  JobPassPacer pacer;
  for (JobRecord* r = JobList; r; r = r->Next) {
    pacer.Step();
    if (JobType(r) == JrPower) r->V1 = r->V1 * 100 / divisor;
  }
}

void RotateJobRecords() {
  // The rotated extents start at ±1000000, so the first move sets them.
  if (Quorvex) Quorvex->RotatedExtents = {1000000.0, 1000000.0, -1000000.0, -1000000.0};
  if (Param(P::WTAST) == 0 || !JobList) return;
  // WTAST is in hundredths of a degree: 9000 gives 90°.
  const double a = Param(P::WTAST) * 0.01 * kPi / 180;
  JobPassPacer pacer;
  for (JobRecord* r = JobList; r; r = r->Next) {
    pacer.Step();
    if (!IsJobMove(r)) continue;
    // Coordinates are scaled by the two-point factors and by 0.001, then turned about the zero
    // point: (1,0) at 90° becomes (0,1); the zero point itself stays.
    double x = TwoPointScaleX * r->V1 * 0.001, y = TwoPointScaleY * r->V2 * 0.001;
    if (x * x + y * y > 0) {
      const double radius = std::sqrt(x * x + y * y), angle = std::atan2(y, x) + a;
      x = radius * std::cos(angle);
      y = radius * std::sin(angle);
    }
    r->V1 = x;
    r->V2 = y;
    if (Quorvex) {
      TQuorvex::Extents& e = Quorvex->RotatedExtents;
      if (x < e.MinX) e.MinX = x;
      if (y < e.MinY) e.MinY = y;
      if (x > e.MaxX) e.MaxX = x;
      if (y > e.MaxY) e.MaxY = y;
    }
    // Every move is marked as moving X and Y after the rotation.
    r->TypeWord |= kJobAxisX | kJobAxisY;
  }
  ParamTable[P::NP].value = 1;
  if (Quorvex) Quorvex->UpdatePreviewExtents();
}

void DropLeadingUpMoves() {
  if (!Param(P::PA00) || !JobList) return;
  const JobBox& b = JobBoundingBox;
  // oneSide means the box lies wholly at positive X and Y, or wholly at negative X and Y.
  const bool oneSide = (b.MinX > 0 && b.MinY > 0) || (b.MaxX < 0 && b.MaxY < 0);
  JobPassPacer pacer;
  for (JobRecord* q = JobList; q;) {
    pacer.Step();
    JobRecord* next = q->Next;
    // A 2D move moves X and Y though it carries no axes bits.
    const bool moves = (q->TypeWord & 0xF00) != 0 || JobType(q) == JrMove2D;
    // For a pen-up move to X = Y = 0, the scan skips non-moves and further pen-up moves to zero.
    // If the first other move is pen-down, V1 becomes 0.0001, which keeps the record.
    if (IsJobPenUp(q) && moves && q->V1 == 0 && q->V2 == 0) {
      for (const JobRecord* m = q->Next; m; m = m->Next) {
        if (!IsJobMove(m)) continue;
        if (IsJobPenUp(m) && m->V1 == 0 && m->V2 == 0) continue;
        if (!IsJobPenUp(m)) q->V1 = 0.0001;
        break;
      }
      // The record is also kept when it moves Z in format 3, is not a move, or the box is not on
      // one side.
      const bool keep = ((q->TypeWord & kJobAxisZ) && DataFormat == 3) || !IsJobMove(q) || !oneSide;
      if (q->V1 == 0 && q->V2 == 0 && !keep) RemoveJobRecord(q);
    }
    // next was taken before the removal, so the walk goes on past a freed record.
    q = next;
  }
}

// A positive test limit replaces kJobExtentsVisitLimit.
int64_t JobExtentsVisitLimit() { return visitLimitForTest > 0 ? visitLimitForTest : kJobExtentsVisitLimit; }
