/*
 * Scans the four axes in order, testing each move's sign against that axis's two end inputs; the
 * last refused axis's code is returned.
 */
#include "core/engine/EndInputLimits.h"

#include "core/engine/SignalMap.h"

int EndInputRefusal(const int32_t moves[4]) {
  int error = 0;
  for (int k = 0; k < 4; ++k) {
    const bool plus = InputActive(243 + k) != 0;
    const bool minus = InputActive(239 + k) != 0;
    if (moves[k] > 0 && plus && !minus) error = 33 + 2 * k;
    if (moves[k] < 0 && minus && !plus) error = 32 + 2 * k;
  }
  return error;
}
