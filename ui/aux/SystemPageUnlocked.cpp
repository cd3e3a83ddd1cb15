/*
 * Defines the system-page flag, which starts at zero and is cleared.
 */
#include "ui/aux/SystemPageUnlocked.h"

uint8_t SystemPageUnlocked = 0;
