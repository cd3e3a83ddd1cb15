#include "run/PathSpeed.h"

#include "run/JobRun.h"

namespace {
// Lowers v so that the axis of distance d (the longest being lead) keeps below max.
int64_t Limit(int64_t v, int64_t d, int64_t lead, int64_t max) {
  if (d != 0 && v * d / lead > max) return max * lead / d;
  return v;
}
}  // namespace

int32_t VectorSpeed(int32_t dX, int32_t dY, int32_t dZ, int32_t maxX, int32_t maxY, int32_t maxZ, int32_t vX,
                    int32_t vY, int32_t vZ) {
  if (dX == 0 && dY == 0 && dZ == 0) return VectorSpeed3D;
  int64_t v;
  if (dX >= dY && dX >= dZ) {
    v = Limit(vX, dY, dX, maxY);
    v = Limit(v, dZ, dX, maxZ);
  } else if (dY >= dZ) {
    v = Limit(vY, dX, dY, maxX);
    v = Limit(v, dZ, dY, maxZ);
  } else {
    v = Limit(vZ, dY, dZ, maxY);
    v = Limit(v, dX, dZ, maxX);
  }
  return static_cast<int32_t>(v);
}
