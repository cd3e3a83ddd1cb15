#include <cmath>
#include <cstdint>

#include "core/engine/CoreSetupData.h"
#include "core/engine/SpeedPlanning.h"

namespace {
// The steeper S-curve of shape 3 through its fixed points (index, value); between them the
// curve runs straight, so it rises monotonically from 0 to 1024.
struct ShapePoint {
  int index;
  int value;
};
constexpr ShapePoint kSteepCurve[] = {{-1, 0},    {63, 2},    {127, 18},  {255, 106}, {383, 274},
                                      {511, 512}, {639, 749}, {767, 917}, {895, 1005}, {1023, 1024}};

int32_t SteepCurve(int i) {
  for (size_t k = 1; k < sizeof kSteepCurve / sizeof kSteepCurve[0]; ++k) {
    const ShapePoint& a = kSteepCurve[k - 1];
    const ShapePoint& b = kSteepCurve[k];
    if (i <= b.index) return a.value + (b.value - a.value) * (i - a.index) / (b.index - a.index);
  }
  return 1024;
}
}  // namespace

int32_t RampShapeValue(int shape, int index) {
  if (index < 0) index = 0;
  if (index > 1023) index = 1023;
  switch (shape) {
    case 1:
      return index + 1;
    case 2: {
      // 512 * (1 - cos(pi * (i + 1) / 1024)) rounded down; the small allowance keeps the
      // exact points (512 at 511, 1024 at 1023) from falling one short in floating point.
      const double v = 512.0 * (1.0 - std::cos(M_PI * (index + 1) / 1024.0));
      return static_cast<int32_t>(std::floor(v + 1e-9));
    }
    case 3:
      return SteepCurve(index);
    case 4:
      return RampTable[index];
    default:
      return index + 1;
  }
}
