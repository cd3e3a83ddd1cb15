/*
 * Passes softstick requests through to ManualEngine and turns a stick deflection into an axis
 * target speed, using that axis's fast and slow speed parameters. The deflection is clamped to
 * ±980 thousandths and scaled in 64 bits before being narrowed back to 32 bits.
 */
#include "manual/SoftstickSpeed.h"

#include <algorithm>

#include "core/host/ReceiveState.h"
#include "manual/ManualMove.h"
#include "manual/ManualSupport.h"
#include "settings/ParamKeys.h"

using manual::Par;

void SetSoftstickSpeed(int32_t axis, int32_t value, int32_t level) { ManualEngine.SetSoftstickSpeed(axis, value, level); }

int32_t SoftstickTargetSpeed(int32_t axis, int32_t deflection, int32_t level) {
  static const int kFast[4] = {P::GM1X, P::GM1Y, P::GM1Z, P::X4GM1};
  static const int kSlow[4] = {P::GM2X, P::GM2Y, P::GM2Z, P::X4GM2};
  if (axis < 1 || axis > 4) return 0;
  // An open guard forces the slow level whatever the caller asked for.
  if (GuardOpen) level = 0;
  const int64_t d = std::clamp(deflection, -980, 980);
  const int64_t fast = Par(kFast[axis - 1]), slow = Par(kSlow[axis - 1]);
  // Parameters up to 99999999 times 980 overflow 32 bits.
  int64_t speed;
  // Any level other than 0 or 1 takes the fast speed. Example: deflection 500, fast 40000, slow
  // 20000 at level 1 gives 500 * 60000 / 2000 = 15000.
  if (level == 0)
    speed = d * slow / 1000;
  else if (level == 1)
    speed = d * (fast + slow) / 2000;
  else
    speed = d * fast / 1000;
  return static_cast<int32_t>(speed);
}
