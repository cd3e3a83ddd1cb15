/*
 * Holds the torch-height Z key state shared with the run; every value starts at zero.
 */
#include "run/ThcKeys.h"

uint8_t ThcZUp = 0, ThcZDown = 0, ThcKeysReleased = 0;
int32_t ThcKeyDirection = 0;
