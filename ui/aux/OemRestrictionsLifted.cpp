/*
 * Defines the lift flag; it starts at zero, so restrictions hold until set.
 */
#include "ui/aux/OemRestrictionsLifted.h"

uint8_t OemRestrictionsLifted = 0;
