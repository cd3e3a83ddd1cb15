/*
 * Converts between core units and motor steps for each axis using its ratio izaehler / inenner in
 * AxisGear. PrepareAxisScaling must run for an axis before that axis' scaling is used. It chooses
 * a plain integer path for small ratios, or otherwise a halved ratio with three base-256 digits,
 * and refreshes ScaleUniformity from all axes. AxisScale and AxisScaleFixed use the prepared
 * values with wrapping 32-bit arithmetic. They fall back to rounded double arithmetic for axes
 * flagged in CP_AXDBL, or when the result's sign is opposite to the input's.
 */
#include "core/engine/AxisScaling.h"

#include <cmath>

#include "core/engine/CoreParamTable.h"
#include "core/engine/CoreSetupData.h"

namespace {
// 32-bit products and sums that wrap as the controller's arithmetic does; the callers
// detect the overflow by the sign of the result.
int32_t Mul32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
int32_t Add32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Rounds half away from zero and clamps to int32: 2.5 gives 3 and -2.5 gives -3.
int32_t RoundHalfAway(double v) {
  const double r = v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5);
  if (r > 2147483647.0) return 2147483647;
  if (r < -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(r);
}

bool FloatingAxis(int axis) { return (CoreParamValue(CP_AXDBL) >> axis) & 1; }

// A zero value or zero result never counts; value 3 with result -5 does.
bool OppositeSign(int32_t value, int32_t result) {
  return value != 0 && ((value > 0 && result < 0) || (value < 0 && result > 0));
}

// The base-256 digit sum of value * izaehler / inenner for a non-negative value.
uint32_t DigitSumUnsigned(uint32_t v, const AxisGearData& g) {
  // Each digit carries the next 8 bits of the ratio. Adding 64, 0x4000 or 0x400000 rounds by a
  // quarter of the unit each shift drops.
  uint32_t r = (v * static_cast<uint32_t>(g.digit[0]) + 64u) >> 8;
  if (g.digit[1] >= 2) r += (v * static_cast<uint32_t>(g.digit[1]) + 0x4000u) >> 16;
  if (g.digit[2] >= 2) r += (v * static_cast<uint32_t>(g.digit[2]) + 0x400000u) >> 24;
  return r;
}
}  // namespace

// Trial stops at the first round where none of 2, 5 or 3 divides both parts. For example, 300/120
// goes to 150/60, then 75/30, then 15/6, then 5/2. A part of 0 or below returns the inputs
// unchanged.
void ReduceRatio(int32_t numerator, int32_t denominator, int32_t& reducedNumerator, int32_t& reducedDenominator) {
  int32_t a = numerator;
  int32_t b = denominator;
  while (a > 0 && b > 0) {
    if (a % 2 == 0 && b % 2 == 0) {
      a /= 2;
      b /= 2;
    } else if (a % 5 == 0 && b % 5 == 0) {
      a /= 5;
      b /= 5;
    } else if (a % 3 == 0 && b % 3 == 0) {
      a /= 3;
      b /= 3;
    } else {
      break;
    }
  }
  reducedNumerator = a;
  reducedDenominator = b;
}

void PrepareAxisScaling(int axis) {
  if (axis < 0 || axis >= kAxes) return;
  AxisGearData& g = AxisGear[axis];
  const int32_t a = g.izaehler;
  const int32_t b = g.inenner > 0 ? g.inenner : 1;
  // Small ratios, or a numerator of 2 or less, use the integer path and need no derived values.
  if ((a < 200 && b < 200) || a <= 2) {
    g.integerPath = 1;
    g.digit[0] = g.digit[1] = g.digit[2] = 1;
    g.halvedNumerator = g.halvedDenominator = g.numeratorCopy = 1;
    g.remainder = 0;
    g.roundingHalf = 0;
  } else {
    g.integerPath = 0;
    int32_t d = a;
    int32_t c = b;
    int i = 0;
    // Halves both parts while either exceeds 500 and the numerator stays even; for example,
    // 2000/1200 becomes 500/300 with i = 2.
    while ((d > 500 || c > 500) && d % 2 == 0) {
      d /= 2;
      c /= 2;
      ++i;
    }
    g.halvedNumerator = d;
    g.halvedDenominator = c;
    g.numeratorCopy = a;
    // The remainder holds what the truncating halvings of the denominator lost. For 2000/1201, c
    // ends at 300, so the remainder is 1201 - 1200 = 1.
    g.remainder = b - c * (1 << i);
    g.roundingHalf = a / 2;
    double x = static_cast<double>(a) / b;
    // Gives three base-256 digits of a/b, the first including the integer part; 3/2 gives 384,
    // then 0, then 0.
    for (int k = 0; k < 3; ++k) {
      x *= 256.0;
      const double digit = std::floor(x);
      g.digit[k] = digit > 2147483647.0 ? 2147483647 : static_cast<int32_t>(digit);
      x -= digit;
    }
  }
  int32_t ratio[kAxes];
  for (int k = 0; k < kAxes; ++k) {
    const int32_t den = AxisGear[k].inenner > 0 ? AxisGear[k].inenner : 1;
    ratio[k] = static_cast<int32_t>(static_cast<int64_t>(AxisGear[k].izaehler) * 1000 / den);
  }
  // ScaleUniformity is 2 when X, Y and Z differ in ratio (in thousandths), 1 when only axis 3
  // differs, and 0 otherwise.
  if (ratio[0] != ratio[1] || ratio[0] != ratio[2])
    ScaleUniformity = 2;
  else if (ratio[3] != ratio[0])
    ScaleUniformity = 1;
  else
    ScaleUniformity = 0;
}

void SetAxisDirectionBits(int axis) {
  if (axis < 0 || axis >= kAxes) return;
  // Each axis has two bits: the upper one marks a step and the lower one the direction. Axis 1
  // therefore gets 0x08 and 0x0C.
  const uint8_t plus = static_cast<uint8_t>(0x2 << (2 * axis));
  const uint8_t minus = static_cast<uint8_t>(0x3 << (2 * axis));
  const bool swapped = AxisRecords[axis].direction == 1;
  AxisStepPatternPlus[axis] = swapped ? minus : plus;
  AxisStepPatternMinus[axis] = swapped ? plus : minus;
}

int32_t AxisScale(int32_t value, int axis) {
  if (axis < 0 || axis >= kAxes) return value;
  const AxisGearData& g = AxisGear[axis];
  // A ratio part of 0 or below leaves the value unscaled.
  if (g.izaehler <= 0 || g.inenner <= 0) return value;
  const double exact = static_cast<double>(value) * g.inenner / g.izaehler;
  if (FloatingAxis(axis)) return RoundHalfAway(exact);
  int32_t r;
  if (g.integerPath) {
    r = Mul32(value, g.inenner) / g.izaehler;
  } else {
    const int32_t hn = g.halvedNumerator > 0 ? g.halvedNumerator : 1;
    const int32_t nc = g.numeratorCopy > 0 ? g.numeratorCopy : 1;
    // value*b/a splits, with b = c*2^i + remainder and a = d*2^i, into value*c/d plus
    // value*remainder/a, the latter rounded by a/2.
    r = Mul32(value, g.halvedDenominator) / hn;
    if (g.remainder != 0) r = Add32(r, Add32(Mul32(value, g.remainder), g.roundingHalf) / nc);
  }
  if (OppositeSign(value, r)) return RoundHalfAway(exact);
  return r;
}

int32_t AxisScaleFixed(int32_t value, int axis) {
  if (axis < 0 || axis >= kAxes) return value;
  const AxisGearData& g = AxisGear[axis];
  if (g.izaehler <= 0 || g.inenner <= 0) return value;
  const double exact = static_cast<double>(value) * g.izaehler / g.inenner;
  if (FloatingAxis(axis)) return RoundHalfAway(exact);
  int32_t r;
  if (g.integerPath) {
    const int32_t half = g.inenner / 2;
    const int32_t p = Mul32(value, g.izaehler);
    // Rounds to the nearest value by adding half the denominator on the value's side of zero: 5 at
    // 3/2 gives (15 + 1) / 2 = 8.
    r = (value < 0 ? Add32(p, -half) : Add32(p, half)) / g.inenner;
  } else if (value >= -7999999 && value <= 7999999) {
    r = (Add32(Mul32(value, g.digit[0]), 64)) >> 8;
    if (g.digit[1] >= 2) r = Add32(r, Add32(Mul32(value, g.digit[1]), 0x4000) >> 16);
    if (g.digit[2] >= 2) r = Add32(r, Add32(Mul32(value, g.digit[2]), 0x400000) >> 24);
  } else {
    const uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    const uint32_t sum = DigitSumUnsigned(magnitude, g);
    r = value < 0 ? static_cast<int32_t>(0u - sum) : static_cast<int32_t>(sum);
  }
  if (OppositeSign(value, r)) return RoundHalfAway(exact);
  return r;
}
