#pragma once
#include <cstdint>
#include <forward_list>

// The controller's 8-bit analog output for spindle speed, laser power or dosing, and the
// remembered pairs that map an output value back to the speed shown for it.

struct SpindleOutputPair {
  int32_t output;  // 0..255
  int32_t value;   // the speed, power or dosing value it was computed from
};
// Newest first, no pair twice; it grows until the next reset.
extern std::forward_list<SpindleOutputPair> SpindleOutputMap;

// Laser (UL and MCL on): power 0..100 within LASERMINPWM..LASERMAXPWM; dosing (MCD on):
// value × 255 / DREH; else the spindle map. The result is remembered.
int32_t SpindleSpeedToOutput(int32_t value);
// The spindle map: 0 for s <= 0, 1 up to MINDREH, 255 from DREH, linear in between (halves
// up, at least 1); a computed output is remembered.
int32_t SpindleRpmToOutput(int32_t speed);
// The newest remembered value for the output, else linear between MINDREH and DREH.
int32_t SpindleOutputToRpm(int32_t output);
// Empties the map and remembers (255, DREH) and (0, 0).
void ResetSpindleOutputMap();
void RememberSpindleOutput(int32_t output, int32_t value);
