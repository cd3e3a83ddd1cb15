/*
 * Converts speeds, rates and lengths between internal units and the unit chosen by parameter EINH,
 * converts micrometres to motor steps, limits axis targets, derives the rotary-axis factor and
 * fits a circle through three points. The unit functions read either the stored or the edited EINH
 * value, so a conversion can follow a unit not yet saved. Circle fitting goes from
 * CircleFrom3Points to PerpendicularBisector for the centre, then through ArcAngle and PointAngle
 * for the sweep. Parameters are reached by the raw table indices of the local enum.
 */
#include "app/UnitArithmetic.h"

#include <algorithm>
#include <cmath>

#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "settings/ParamTable.h"

int32_t RotaryAxisFactor = 0;

namespace {
// Raw parameter-table indices; AZX, ANX, ABMX and ABNX are the X entries, with Y and Z following
// at +1 and +2.
enum : int {
  kMZ = 3, kAZX = 21, kANX = 24, kZCL = 375, kEINH = 325, kABMX = 446, kABNX = 449,
  kX4AZ = 592, kX4AN = 593, kRARAD = 611, kMBC = 629, kUR = 870,
};

// The way back multiplies by reciprocals held in extended precision; nothing divides.
constexpr long double kPerMinute = 1.0L / 60.0L;
constexpr long double kPerInchSpeed = 1.0L / 2.3622L;
constexpr long double kPerInch = 1.0L / 25.4L;

int32_t StoredUnit() { return ParamTable[kEINH].value; }
int32_t EditedUnit() { return ParamTable[kEINH].editValue; }

double SpeedTo(int32_t unit, double v) {
  if (unit == 1) return v * 60.0;
  // Example: 10 mm/s becomes 23.622 inch/min, since 60 / 25.4 is 2.3622.
  if (unit == 2) return v * 2.3622;
  return v;
}
double SpeedFrom(int32_t unit, double v) {
  if (unit == 1) return static_cast<double>(v * kPerMinute);
  if (unit == 2) return static_cast<double>(v * kPerInchSpeed);
  return v;
}
// Both non-zero units scale by 60, with no inch factor.
double RateTo(int32_t unit, double v) { return (unit == 1 || unit == 2) ? v * 60.0 : v; }

// The angle of a point seen from the centre, by the exact-comparison rules.
double PointAngle(double x, double y, double cx, double cy) {
  // Neither exact branch can yield 2 pi, so it marks that atan2 is still needed; a point on both
  // lines, the centre itself, ends at 0 because the y test runs last.
  constexpr double kMarker = 2.0 * M_PI;
  double a = kMarker;
  if (x == cx) a = y < cy ? -M_PI / 2.0 : M_PI / 2.0;
  if (y == cy) a = x < cx ? M_PI : 0.0;
  if (a == kMarker) a = std::atan2(y - cy, x - cx);
  return a;
}
}  // namespace

double SpeedToDisplayUnit(double v) { return SpeedTo(StoredUnit(), v); }
double SpeedToEditUnit(double v) { return SpeedTo(EditedUnit(), v); }
double SpeedFromDisplayUnit(double v) { return SpeedFrom(StoredUnit(), v); }
double SpeedFromEditUnit(double v) { return SpeedFrom(EditedUnit(), v); }
double RateToDisplayUnit(double v) { return RateTo(StoredUnit(), v); }
double RateToEditUnit(double v) { return RateTo(EditedUnit(), v); }
double LengthFromDisplayUnit(double v) { return StoredUnit() == 2 ? v * 25.4 : v; }
double LengthToDisplayUnit(double v) { return StoredUnit() == 2 ? static_cast<double>(v * kPerInch) : v; }
double LengthToEditUnit(double v) { return EditedUnit() == 2 ? static_cast<double>(v * kPerInch) : v; }

int32_t RoundToInt(double x) {
  // Example: 2.5 gives 3, -2.5 gives -3; 0 takes the negative branch and trunc(-0.5) is -0, so it
  // returns 0.
  return static_cast<int32_t>(x > 0 ? std::trunc(x + 0.5) : std::trunc(x - 0.5));
}

int32_t MicronsToSteps(int32_t value, int axis) {
  double steps;
  if (axis == 3) {
    // The product is formed in double before dividing, so it cannot overflow int32; e.g. 1000 with
    // numerator 4 and denominator 5 gives 800 steps.
    steps = (static_cast<double>(value) * ParamTable[kX4AZ].value) / ParamTable[kX4AN].value;
  } else if (axis >= 0 && axis <= 2) {
    steps = (static_cast<double>(value) * ParamTable[kAZX + axis].value) / ParamTable[kANX + axis].value;
  } else {
    // Axes outside 0..3 pass through unchanged.
    return value;
  }
  return RoundToInt(steps);
}

int32_t ClampToMachineTable(int axis, int32_t value) {
  if (axis < 0 || axis > 2) return value;
  if (!MachineHomed || ControllerOffline || !ReferenceMonitorOn || ParamTable[kMBC].value == 0) return value;
  // The upper bound is applied first and the lower one last, so if the bounds cross, the lower one
  // wins.
  value = std::min(value, ParamTable[kABMX + axis].value);
  value = std::max(value, ParamTable[kABNX + axis].value);
  return value;
}

int32_t ClipZToWorkpiece(int32_t z) {
  return ParamTable[kZCL].value ? std::min(z, ParamTable[kMZ].value) : z;
}

void UpdateRotaryAxisFactor() {
  // Only with UR set is the factor recomputed; otherwise the previous value stays. Example: RARAD
  // 100000 and X4AN 360 give 314.159 + 0.5, truncated to 314.
  if (ParamTable[kUR].value) {
    const long double f = (static_cast<double>(ParamTable[kRARAD].value) * M_PI) * ParamTable[kX4AN].value *
                              (1.0L / 360000.0L) +
                          0.5L;
    RotaryAxisFactor = static_cast<int32_t>(std::trunc(f));
  }
  // A zero factor, from the start value or a zero result, becomes 1000.
  if (RotaryAxisFactor == 0) RotaryAxisFactor = 1000;
}

void ArcAngle(double x1, double y1, double cx, double cy, double x2, double y2, double& angle) {
  double r = PointAngle(x1, y1, cx, cy) - PointAngle(x2, y2, cx, cy);
  // Wraps the difference into -pi..pi; e.g. 3 pi / 2 becomes -pi / 2.
  if (r > M_PI) r -= 2.0 * M_PI;
  if (r < -M_PI) r += 2.0 * M_PI;
  angle = r;
}

void PerpendicularBisector(double x1, double y1, double x2, double y2, double& slope, double& intercept) {
  // Every call from CircleFrom3Points passes a pair that differs in both x and y, so neither this
  // division nor -1 / m divides by zero.
  const double m = (y2 - y1) / (x2 - x1);
  const double mx = (x2 - x1) * 0.5 + x1;
  const double my = (y2 - y1) * 0.5 + y1;
  slope = -1.0 / m;
  intercept = my - slope * mx;
}

int32_t CircleFrom3Points(double x1, double y1, double x2, double y2, double x3, double y3, double& cx, double& cy,
                          long double& sweep) {
  // Three points on one vertical or horizontal line have no circle.
  if ((x1 == x2 && x2 == x3) || (y1 == y2 && y2 == y3)) return 0;
  // A right angle at point 2: the centre is the midpoint of the hypotenuse from point 1 to point
  // 3.
  if (x1 == x2 && y2 == y3) {
    cx = (x3 - x2) * 0.5 + x2;
    cy = (y2 - y1) * 0.5 + y1;
  } else if (y1 == y2 && x2 == x3) {
    cx = (x2 - x1) * 0.5 + x1;
    cy = (y3 - y2) * 0.5 + y2;
  } else if (x1 == x2) {
    double s23, k23;
    PerpendicularBisector(x2, y2, x3, y3, s23, k23);
    cy = (y2 - y1) * 0.5 + y1;
    cx = (cy - k23) / s23;
  } else if (x2 == x3) {
    double s12, k12;
    PerpendicularBisector(x1, y1, x2, y2, s12, k12);
    cy = (y3 - y2) * 0.5 + y2;
    cx = (cy - k12) / s12;
  } else if (y1 == y2) {
    double s23, k23;
    PerpendicularBisector(x2, y2, x3, y3, s23, k23);
    cx = (x2 - x1) * 0.5 + x1;
    cy = s23 * cx + k23;
  } else if (y2 == y3) {
    double s12, k12;
    PerpendicularBisector(x1, y1, x2, y2, s12, k12);
    cx = (x3 - x2) * 0.5 + x2;
    cy = s12 * cx + k12;
  } else {
    double s12, k12, s23, k23;
    PerpendicularBisector(x1, y1, x2, y2, s12, k12);
    PerpendicularBisector(x2, y2, x3, y3, s23, k23);
    // Equal bisector slopes mean the points are collinear, so no circle is reported.
    if (k12 == k23 || s12 == s23) return 0;
    cx = (k23 - k12) / (s12 - s23);
    cy = s12 * cx + k12;
  }
  double a1, a2;
  ArcAngle(x1, y1, cx, cy, x2, y2, a1);
  ArcAngle(x2, y2, cx, cy, x3, y3, a2);
  long double sum;
  // Same-sign angles simply add. With opposite signs the magnitudes add and the sum takes the sign
  // of the smaller angle, e.g. a1 -0.2 and a2 3.0 give -3.2.
  if ((a1 <= 0 && a2 <= 0) || (a1 >= 0 && a2 >= 0)) {
    sum = static_cast<long double>(a1) + a2;
  } else {
    sum = std::fabs(static_cast<long double>(a1)) + std::fabs(static_cast<long double>(a2));
    if (std::fabs(a1) < std::fabs(a2) && a1 < 0) sum = -sum;
    if (std::fabs(a1) > std::fabs(a2) && a2 < 0) sum = -sum;
  }
  // Negated because ArcAngle measures start minus end: (1,0), (0.707,0.707), (0,1) give a1 = a2 =
  // -pi/4, so the sweep is +pi/2.
  sweep = -sum;
  return 1;
}
