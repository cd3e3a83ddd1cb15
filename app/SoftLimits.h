#pragma once
#include <cstdint>

// MBC while soft limits are in force (machine referenced, homing done, controller online),
// else 0; the manual machines recompute it when manual mode starts.
extern int32_t SoftLimitsActive;
