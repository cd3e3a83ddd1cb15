/*
 * Holds SoftLimitsActive, which starts at 0.
 */
#include "app/SoftLimits.h"

int32_t SoftLimitsActive = 0;
