/*
 * Maps a laser power in percent to an output of 0..255. Jobs in formats 3 and 6 with LASERUGRAY
 * use a two-segment grey-level curve. Other jobs clamp the power to the PWM limits. A power of 0
 * always gives 0.
 */
#include "run/LaserPower.h"

#include <algorithm>

#include "job/JobLoadFlags.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"

int32_t LaserPowerToOutput(int32_t a) {
  if (a == 0) return 0;
  const auto param = [](int n) { return static_cast<int64_t>(ParamTable[n].value); };
  int64_t value;
  if (param(P::LASERUGRAY) && (DataFormat == 3 || DataFormat == 6)) {
    const int64_t b0 = param(P::LASERB0), b50 = param(P::LASERB50), b100 = param(P::LASERB100);
    // With b0 10, b50 40, b100 100 and a 75: w = 40 + 25*60/50 = 70, so value = (70*255+50)/100 =
    // 179.
    const int64_t w = a <= 50 ? b0 + a * (b50 - b0) / 50 : b50 + (a - 50) * (b100 - b50) / 50;
    value = (w * 255 + 50) / 100;
  } else {
    // The max keeps the clamp range valid when LASERMAXPWM is below LASERMINPWM. With MIN 10 and a
    // 5: 10*255/100 = 25.
    const int64_t limited = std::clamp<int64_t>(a, param(P::LASERMINPWM), std::max(param(P::LASERMINPWM), param(P::LASERMAXPWM)));
    value = limited * 255 / 100;
  }
  return static_cast<int32_t>(std::clamp<int64_t>(value, 0, 255));
}
