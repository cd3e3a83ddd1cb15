/*
 * Converts speed, laser power or dosing values to the 8-bit output and back. Every forward
 * conversion records its (output, value) pair in SpindleOutputMap, so SpindleOutputToRpm can
 * return the exact value behind an output. When no pair is found, it falls back to the linear
 * formula. The limits come from ParamTable on each call.
 */
#include "app/SpindleOutput.h"

#include <algorithm>
#include <cmath>

#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"

std::forward_list<SpindleOutputPair> SpindleOutputMap;

namespace {
int32_t V(int n) { return ParamTable[n].value; }
}  // namespace

void RememberSpindleOutput(int32_t output, int32_t value) {
  // A linear scan skips exact duplicates. The same output with a different value is still added,
  // and because pairs go to the front, the lookup finds the newest one.
  for (const SpindleOutputPair& p : SpindleOutputMap)
    if (p.output == output && p.value == value) return;
  SpindleOutputMap.push_front({output, value});
}

void ResetSpindleOutputMap() {
  SpindleOutputMap.clear();
  RememberSpindleOutput(255, V(P::DREH));
  // Pushed after (255, DREH), so (0, 0) ends up first in the list.
  RememberSpindleOutput(0, 0);
}

int32_t SpindleRpmToOutput(int32_t speed) {
  const int32_t min = V(P::MINDREH), max = V(P::DREH);
  if (speed <= 0) return 0;
  if (speed <= min) return 1;
  if (speed >= max) return 255;
  const double range = static_cast<double>(max) - min;
  // Adding half the range rounds to nearest. For example, min 1000, max 11000 and speed 6000 give
  // (5000·255 + 5000) / 10000 = 128.
  const double scaled = ((static_cast<double>(speed) - min) * 255.0 + range * 0.5) / range;
  const int32_t output = std::clamp(static_cast<int32_t>(scaled), 1, 255);
  RememberSpindleOutput(output, speed);
  return output;
}

int32_t SpindleSpeedToOutput(int32_t value) {
  if (V(P::UL) && V(P::MCL)) {
    int32_t p = std::min(value, 100);
    if (p != 0) {
      if (p < V(P::LASERMINPWM))
        p = V(P::LASERMINPWM);
      else if (p > V(P::LASERMAXPWM))
        p = V(P::LASERMAXPWM);
    }
    // Integer division truncates: 50 % power gives 50·255/100 = 127.
    const int32_t output = p * 255 / 100;
    RememberSpindleOutput(output, value);
    return output;
  }
  if (V(P::MCD)) {
    // DREH stays within 100..120000 after every load; an output never leaves 0..255.
    const int64_t dreh = std::max<int64_t>(V(P::DREH), 1);
    // 64-bit arithmetic keeps value·255 from overflowing, and the floor of 1 prevents a division
    // by zero.
    const int32_t output = static_cast<int32_t>(std::clamp<int64_t>(int64_t{value} * 255 / dreh, 0, 255));
    RememberSpindleOutput(output, value);
    return output;
  }
  return SpindleRpmToOutput(value);
}

int32_t SpindleOutputToRpm(int32_t output) {
  for (const SpindleOutputPair& p : SpindleOutputMap)
    if (p.output == output) return p.value;
  const double min = V(P::MINDREH);
  const double r = static_cast<double>(V(P::DREH)) - min;
  // For min 1000, max 11000 and output 128: (10000·128 − 5000 + 127) / 255 ≈ 5000.5, so the result
  // is 6000. This is the same speed that produced 128.
  return static_cast<int32_t>(min + (r * output - std::floor(r / 2.0) + 127.0) / 255.0);
}
