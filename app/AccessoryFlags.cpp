/*
 * Holds the flag that a fourth axis is configured; it starts at zero.
 */
#include "app/AccessoryFlags.h"

uint8_t FourthAxisPresent = 0;
