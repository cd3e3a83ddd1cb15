#pragma once
#include <cstdint>

// Z correction of a job by the height map: the map's height at a point, related to the
// workpiece zero point.

// The map's height at (x, y), micrometres; beyond the grid the border cells go on linearly.
int32_t InterpolateSurfaceMapZ(int32_t x, int32_t y);
// The map's height at the workpiece zero point (UX, UY), cached while it does not move.
int32_t SurfaceMapZAtMachine(int32_t force);
// Shifts every height so that the map's height at the zero point is UZ.
void RebaseSurfaceMap();
// The Z correction at (x, y): 0 unless the correction is on and a map is loaded.
int32_t SurfaceMapCorrection(int32_t x, int32_t y);
// Forgets the cached height and the last rebase (a new map was loaded).
void ForgetSurfaceMapCache();
