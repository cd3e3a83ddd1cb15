/*
 * Builds the height-corrected copy of JobBaseList. Moves of the flat formats get a Z from UZ, the
 * lift and the tool depth. With a map loaded, pen-down moves are halved until each step fits the
 * map's grid.
 */
#include "job/LevelledJobList.h"

#include <cmath>

#include "job/JobListEdit.h"
#include "job/JobLoadFlags.h"
#include "job/JobRecordPool.h"
#include "job/JobRecords.h"
#include "operations/SurfaceMap.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"

namespace {
int32_t Param(unsigned n) { return ParamTable[n].value; }

int32_t ToolDepth(int32_t tool) {
  if (tool < 1 || tool > 30) return 0;
  return tool == 1 ? Param(P::WT1) : ParamTable[64 + static_cast<unsigned>(tool)].value;
}

JobRecord* LinkAfter(JobRecord* at, const JobRecord& from) {
  JobRecord* r = CopyJobRecord(from);
  if (!r) return nullptr;
  r->Prev = at;
  r->Next = at->Next;
  if (at->Next) at->Next->Prev = r;
  at->Next = r;
  return r;
}
}  // namespace

void FreeLevelledList() { FreeJobRecordChain(LevelledJobList); }

void BuildLevelledList() {
  JobRecord* tail = nullptr;
  const int32_t f = DataFormat;
  const bool flat = f == 0 || f == 1 || f == 2 || f == 7 || f == 8 || f == 9;
  const int32_t uz = Param(P::UZ);
  for (const JobRecord* s = JobBaseList; s; s = s->Next) {
    JobRecord* r = CopyJobRecord(*s);
    if (!r) break;
    // Only moves carry a Z in V3; other records keep their values.
    if (flat && IsJobMove(r)) r->V3 = IsJobPenUp(r) ? uz - Param(P::TLIFT) : ToolDepth(r->Tool) + uz;
    r->Prev = tail;
    if (tail)
      tail->Next = r;
    else
      LevelledJobList = r;
    tail = r;
  }
  // Without a map there is no grid to follow: the copy stays uncut.
  if (!SurfaceMapLoaded) return;
  const double units = JobUnitsPerMillimetre();
  // Example: a grid step of 10000 at 40 units per millimetre gives a limit of trunc(10000 * 40 *
  // 0.00025) = 100.
  const double lx = std::trunc(SurfaceMap.stepX * units * 0.00025);
  const double ly = std::trunc(SurfaceMap.stepY * units * 0.00025);
  if (lx < 0 || ly < 0) return;
  const double sx = Param(P::SX) * 0.001, sy = Param(P::SY) * 0.001;
  double p[4] = {0, 0, 0, 0};
  for (JobRecord* r = LevelledJobList; r; r = r->Next) {
    if (!IsJobMove(r)) continue;
    if (!IsJobPenUp(r)) {
      // Each pass links a copy of r, which keeps the old end point, after r and moves r to the
      // midpoint from p. The for loop then steps onto that copy, so a long move ends as pieces
      // within the limit. The finite checks keep a NaN or infinite coordinate from being halved
      // forever.
      while (std::isfinite(r->V1) && std::isfinite(r->V2) &&
             (std::fabs(std::trunc((r->V1 - p[0]) * sx)) > lx || std::fabs(std::trunc((r->V2 - p[1]) * sy)) > ly)) {
        if (!LinkAfter(r, *r)) break;
        r->V1 = p[0] + (r->V1 - p[0]) * 0.5;
        r->V2 = p[1] + (r->V2 - p[1]) * 0.5;
        r->V3 = p[2] + (r->V3 - p[2]) * 0.5;
        r->V4 = p[3] + (r->V4 - p[3]) * 0.5;
      }
    }
    p[0] = r->V1, p[1] = r->V2, p[2] = r->V3, p[3] = r->V4;
  }
}
