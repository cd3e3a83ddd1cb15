/*
 * Compares the loaded job, placed at zero point UX/UY/UZ and scaled by JobScale, with the
 * workpiece-area and machine-table limits in ParamTable, and can re-place or rescale the job to
 * fit that area. Both functions read JobBoundingBox in file units and convert it to micrometres
 * through JobUnitsPerMillimetre. FitJobToWorkArea writes its result into ParamTable, either SX and
 * SY or UX and UY. When it moves the zero point, it also stores the active work offset and sets
 * PositionRefreshRequest.
 */
#include "preview/JobLimits.h"

#include <algorithm>
#include <cmath>

#include "app/PositionRefresh.h"
#include "app/WorkOffsets.h"
#include "job/JobLoadFlags.h"
#include "job/JobPostPasses.h"
#include "job/JobRecords.h"
#include "preview/PreviewViewState.h"
#include "run/JobRun.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"

namespace {
// Widens the stored value to int64_t, so the sums and products below, such as QVWn × WZKn, are
// done in 64 bits.
int64_t Prm(int n) { return ParamTable[n].value; }

// File units to micrometres with scale s, cut toward zero after adding the zero point.
int64_t Placed(int64_t zero, double v, double s, double f) { return int64_t(std::trunc(double(zero) + v * s / f * 1000)); }

// n picks the nth entry of each 30-entry parameter run: n = 3 reads QVW1+2, WZK1+2 and WT1+2.
int64_t ToolDepth(int n) {
  if (n < 1 || n > 30) return int64_t(kBoxMaxSentinel);
  return Prm(P::QVW1 + n - 1) * Prm(P::WZK1 + n - 1) + Prm(P::WT1 + n - 1) + Prm(P::UZ);
}

// Clamps to the entry's own minimum and maximum before narrowing to int32_t, so an out-of-range
// computed zero is stored at the nearest limit.
void StoreZero(int n, int64_t value) {
  const ParamEntry& e = ParamTable[n];
  ParamTable[n].value = int32_t(std::clamp<int64_t>(value, e.minValue, e.maxValue));
}
}  // namespace

// The order of the tests sets which result wins: travel height (3) first, then up-moves (6). The
// table is checked before the area on each axis pair, so a job outside both reports 2 or 5.
// Example of Placed: zero 10000 µm, box value 2 file units, scale 1, 1 unit per mm gives 10000 +
// 2000 = 12000 µm.
int32_t CheckJobLimits() {
  const double f = JobUnitsPerMillimetre();
  const JobBox& b = JobBoundingBox;
  const int64_t ux = Prm(P::UX), uy = Prm(P::UY), uz = Prm(P::UZ);
  const int64_t xlo = Placed(ux, b.MinX - JobOrigin.X, JobScale.X, f);
  const int64_t xhi = Placed(ux, b.MaxX - JobOrigin.X, JobScale.X, f);
  const int64_t ylo = Placed(uy, b.MinY - JobOrigin.Y, JobScale.Y, f);
  const int64_t yhi = Placed(uy, b.MaxY - JobOrigin.Y, JobScale.Y, f);
  int64_t zlo, zhi, up;
  // A box whose Z bounds are both still sentinels has no Z extent, so the Z range comes from tool
  // depths instead.
  if (b.MinZ == kBoxMinSentinel && b.MaxZ == kBoxMaxSentinel) {
    zlo = uz - Prm(P::TLIFT);
    zhi = int64_t(kBoxMaxSentinel);
    up = Prm(P::ABNZ) + Prm(P::NZ);
    // With WW above 0, zhi takes the greatest depth of each used tool from 1 to ToolCount, never
    // past 30.
    if (Prm(P::WW) > 0) {
      for (int n = 1; n <= ToolCount && n <= 30; ++n)
        if (JobToolsUsed[n]) zhi = std::max(zhi, ToolDepth(n));
    } else {
      // No tool chosen yet: there is no depth to check.
      zhi = std::max(zhi, ToolDepth(JobTool));
    }
  } else {
    zlo = Placed(uz, b.MinZ, JobScale.Z, f);
    zhi = Placed(uz, b.MaxZ, JobScale.Z, f);
    up = Placed(uz, b.MinUpZ, JobScale.Z, f);
  }
  // Check 3 applies only when SP is not 3 and UZ is not negative; it fails when the travel height
  // is below either the area floor NZ or the table floor ABNZ.
  const int64_t travel = uz - Prm(P::TLIFT);
  if (Prm(P::SP) != 3 && uz >= 0 && (travel < Prm(P::NZ) || travel < Prm(P::ABNZ))) return 3;
  if (b.MinUpZ != kBoxMinSentinel && (up < Prm(P::ABNZ) || up < Prm(P::NZ))) return 6;
  if (xlo < Prm(P::ABNX) || xhi > Prm(P::ABMX) || ylo < Prm(P::ABNY) || yhi > Prm(P::ABMY)) return 2;
  if (xlo < Prm(P::NX) || xhi > Prm(P::MX) || ylo < Prm(P::NY) || yhi > Prm(P::MY)) return 1;
  if (zlo < Prm(P::ABNZ) || zhi > Prm(P::ABMZ)) return 5;
  if (zlo < Prm(P::NZ) || zhi > Prm(P::MZ)) return 4;
  return 0;
}

// Returns 1 when an axis has both limits at zero, when a maximum is below its minimum, or when
// mode is outside 1 to 3.
int32_t FitJobToWorkArea(int32_t mode) {
  const int64_t mx = Prm(P::MX), nx = Prm(P::NX), my = Prm(P::MY), ny = Prm(P::NY);
  if ((mx == 0 && nx == 0) || (my == 0 && ny == 0) || my < ny || mx < nx) return 1;
  if (mode < 1 || mode > 3) return 1;
  const double f = JobUnitsPerMillimetre();
  const JobBox& b = JobBoundingBox;
  // The scale is in thousandths (1000 means unscaled), and the tighter axis decides it. Example:
  // area 200000 × 100000 µm, job 100000 × 100000 µm: the per-cent ratios are 200 > 100, so mode 2
  // gives 900 × 100000 / 100000 = 900 for both SX and SY.
  if (mode == 2 || mode == 3) {
    const int64_t wx = mx - nx, wy = my - ny;
    const int64_t jx = int64_t(std::trunc((b.MaxX - b.MinX) / f * 1000));
    const int64_t jy = int64_t(std::trunc((b.MaxY - b.MinY) / f * 1000));
    // A job without width or height cannot be scaled to fill the area.
    if (jx <= 0 || jy <= 0) return 1;
    const int64_t p = mode == 2 ? 900 : 1000;
    const int64_t s = wx * 100 / jx > wy * 100 / jy ? p * wy / jy : p * wx / jx;
    const int32_t stored = int32_t(std::min<int64_t>(s, 99999));
    ParamTable[P::SX].value = stored;
    ParamTable[P::SY].value = stored;
    return 0;
  }
  // Job centre and job minimum are in micrometres, already scaled by SX/SY. NP picks the formula:
  // with cx 100000, jcx 30000 and jmx 10000, case 0 gives 80000 and case 1 gives 70000. Any other
  // NP leaves the zero at the area centre.
  const int64_t cx = nx + (mx - nx) / 2, cy = ny + (my - ny) / 2;
  const int64_t sx = Prm(P::SX), sy = Prm(P::SY);
  const int64_t jcx = int64_t(std::trunc((b.MinX + (b.MaxX - b.MinX) * 0.5) / f * 1000)) * sx / 1000;
  const int64_t jcy = int64_t(std::trunc((b.MinY + (b.MaxY - b.MinY) * 0.5) / f * 1000)) * sy / 1000;
  const int64_t jmx = int64_t(std::trunc(b.MinX / f * 1000)) * sx / 1000;
  const int64_t jmy = int64_t(std::trunc(b.MinY / f * 1000)) * sy / 1000;
  int64_t ux = cx, uy = cy;
  switch (Prm(P::NP)) {
    case 0: ux = cx - jcx + jmx; uy = cy - jcy + jmy; break;
    case 1: ux = cx - jcx; uy = cy - jcy; break;
    case 3: ux = cx + jcx - jmx; uy = cy - jcy + jmy; break;
    case 4: ux = cx + jcx - jmx; uy = cy; break;
    case 5: ux = cx - jcx + jmx; uy = cy + jcy - jmy; break;
    default: break;
  }
  StoreZero(P::UX, ux);
  StoreZero(P::UY, uy);
  StoreWorkOffset(ActiveWorkOffset);
  PositionRefreshRequest = 1;
  return 0;
}

int32_t JobRecordCountNow() { return JobRecordCount; }
