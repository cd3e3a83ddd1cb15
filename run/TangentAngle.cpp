/*
 * Turns an X/Y move into the tangential knife's heading in thousandths of a degree, keeping the
 * last angle and the last output between calls. With DREH360 set, the angle is folded into
 * TangentWindow and returned as it is. Without it, the angle is unwrapped against the last output
 * so that the axis turns the short way. Every call also grades the turn against TangentCornerLimit
 * into TangentCornerState. IsTangentialTool picks which tools use the knife.
 */
#include "run/TangentAngle.h"

#include <cmath>

#include "run/JobRun.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "operations/ConnectionFacts.h"

double TangentLastAngle = 0.0;
int32_t TangentLastOutput = 0;
double TangentWindow[2] = {0.0, 2.0 * M_PI};
double TangentCornerLimit[2] = {0.0, 0.0};

namespace {
// Exact axis and diagonal cases skip atan2 rounding: (5,5) gives pi/4 exactly and (-3,3) gives
// 3pi/4. A zero-length move keeps the last heading.
double MoveAngle(int32_t dX, int32_t dY) {
  if (dX == 0 && dY == 0) return TangentLastAngle;
  if (dX == 0) return dY > 0 ? M_PI / 2 : -M_PI / 2;
  if (dY == 0) return dX > 0 ? 0.0 : M_PI;
  if (dX == dY) return dY > 0 ? M_PI / 4 : -3 * M_PI / 4;
  if (dX == -dY) return dY > 0 ? 3 * M_PI / 4 : -M_PI / 4;
  return std::atan2(static_cast<double>(dY), static_cast<double>(dX));
}
}  // namespace

int32_t TangentAngle(int32_t dX, int32_t dY) {
  double a = MoveAngle(dX, dY);
  const bool fullTurn = ParamTable[P::DREH360].value != 0;
  double d;
  if (fullTurn) {
    // An atan2 result lies in [-pi, pi], so one shift of a whole turn either way brings it into a
    // window 2 pi wide.
    if (a > TangentWindow[1]) a -= 2 * M_PI;
    if (a < TangentWindow[0]) a += 2 * M_PI;
    d = std::fabs(TangentLastAngle - a);
  } else {
    // The difference is wrapped into [-pi, pi], so a turn from 170 to -170 degrees counts as 20
    // degrees, not 340.
    d = TangentLastAngle - a;
    if (d > M_PI)
      d -= 2 * M_PI;
    else if (d < -M_PI)
      d += 2 * M_PI;
    d = std::fabs(d);
  }
  // The state is 2 above the upper limit, 1 above the lower limit and 0 otherwise.
  TangentCornerState = d > TangentCornerLimit[1] ? 2 : d > TangentCornerLimit[0] ? 1 : 0;
  TangentLastAngle = a;
  // The value is truncated toward zero; pi/2 gives 90000.
  int32_t r = static_cast<int32_t>(std::trunc(a * 180000.0 / M_PI));
  // Without DREH360, r moves by whole turns until it lies within 180000 of the last output. For
  // example, a last output of 170000 and a new -170000 give 190000.
  if (fullTurn) return r;
  while (TangentLastOutput - r > 180000) r += 360000;
  while (TangentLastOutput - r < -180000) r -= 360000;
  TangentLastOutput = r;
  return r;
}

bool IsTangentialTool(int32_t n) {
  if (!TangentialOn || !ParamTable[P::UT].value) return false;
  const bool odd = n % 2 != 0;
  switch (ParamTable[P::SCHNENA2].value) {
    case 0: return true;
    case 1: return odd;
    case 2: return !odd;
    default: return false;
  }
}
