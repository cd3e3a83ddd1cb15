/*
 * Interpolates the height map bilinearly and derives the Z correction from it. RebaseSurfaceMap
 * shifts every height so the map reads UZ at the zero point (UX, UY), then refreshes the cached
 * zero-point height. SurfaceMapCorrection subtracts the height at a point from that cached height.
 * Both caches keep the inputs they were built from and are rebuilt when those change.
 */
#include "job/SurfaceMapCorrection.h"

#include "job/JobLoadFlags.h"
#include "operations/SurfaceMap.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"

namespace {
struct ZeroHeight {
  bool valid = false;
  int32_t x = 0, y = 0, height = 0;
} cache;
struct RebaseRecord {
  bool valid = false;
  int32_t x = 0, y = 0, z = 0, h00 = 0;
} rebase;

// The cell index of v among the ascending positions p[0..n+1].
int32_t Cell(const std::vector<int32_t>& p, int32_t n, int32_t v) {
  // Example: positions {0, 10, 20, 30} with n = 2 give cell 0 for -7 and for 5, cell 1 for 15, and
  // cell 2 for 25 and for 40. Points outside the grid therefore use the border cell's slope.
  if (v < p[1]) return 0;
  if (v > p[static_cast<size_t>(n)]) return n;
  for (int32_t i = 0; i < n; ++i)
    if (p[static_cast<size_t>(i)] <= v && v < p[static_cast<size_t>(i) + 1]) return i;
  return n;
}

// h0 + (h1 - h0) * (v - v0) / (v1 - v0), truncating; a cell of no width keeps h0.
int64_t Along(int64_t h0, int64_t h1, int64_t v, int64_t v0, int64_t v1) {
  if (v1 == v0) return h0;
  return h0 + (h1 - h0) * (v - v0) / (v1 - v0);
}

int32_t Clamp32(int64_t v) {
  return v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v));
}
}  // namespace

int32_t InterpolateSurfaceMapZ(int32_t x, int32_t y) {
  const SurfaceMapData& m = SurfaceMap;
  if (!m.Complete()) return 0;
  const int32_t i = Cell(m.xPositions, m.columns, x), j = Cell(m.yPositions, m.rows, y);
  const size_t ui = static_cast<size_t>(i), uj = static_cast<size_t>(j);
  const int64_t x0 = m.xPositions[ui], x1 = m.xPositions[ui + 1];
  const int64_t y0 = m.yPositions[uj], y1 = m.yPositions[uj + 1];
  // Heights are indexed by column and then row. a and b interpolate along x on rows j and j + 1,
  // and y then blends the two.
  const auto& h0 = m.heights[ui];
  const auto& h1 = m.heights[ui + 1];
  const int64_t a = Along(h0[uj], h1[uj], x, x0, x1);
  const int64_t b = Along(h0[uj + 1], h1[uj + 1], x, x0, x1);
  return Clamp32(Along(a, b, y, y0, y1));
}

int32_t SurfaceMapZAtMachine(int32_t force) {
  const int32_t ux = ParamTable[P::UX].value, uy = ParamTable[P::UY].value, uz = ParamTable[P::UZ].value;
  // UZ is compared with the last rebase's value, so a change of UZ since that rebase also
  // recomputes the height.
  if (cache.valid && cache.x == ux && cache.y == uy && uz == rebase.z && force == 0) return cache.height;
  cache = {true, ux, uy, InterpolateSurfaceMapZ(ux, uy)};
  return cache.height;
}

void RebaseSurfaceMap() {
  SurfaceMapData& m = SurfaceMap;
  if (!m.Complete()) return;
  const int32_t ux = ParamTable[P::UX].value, uy = ParamTable[P::UY].value, uz = ParamTable[P::UZ].value;
  // An unchanged heights[0][0], zero point and UZ mean that the shift has already been applied.
  if (rebase.valid && rebase.x == ux && rebase.y == uy && rebase.z == uz && rebase.h00 == m.heights[0][0]) return;
  cache.valid = false;
  const int64_t shift = static_cast<int64_t>(uz) - InterpolateSurfaceMapZ(ux, uy);
  for (auto& column : m.heights)
    for (int32_t& h : column) h = Clamp32(h + shift);
  rebase = {true, ux, uy, uz, m.heights[0][0]};
  SurfaceMapZAtMachine(1);
}

int32_t SurfaceMapCorrection(int32_t x, int32_t y) {
  if (!SurfaceCorrectionOn || !SurfaceMapLoaded) return 0;
  return Clamp32(static_cast<int64_t>(SurfaceMapZAtMachine(0)) - InterpolateSurfaceMapZ(x, y));
}

void ForgetSurfaceMapCache() {
  cache.valid = false;
  rebase.valid = false;
}
