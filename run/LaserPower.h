#pragma once
#include <cstdint>

// The output value 0..255 of a laser power in percent: by the grey-level curve (LASERB0,
// LASERB50, LASERB100) for DIN/ISO and ISEL jobs with LASERUGRAY, else within the PWM limits.
int32_t LaserPowerToOutput(int32_t percent);
