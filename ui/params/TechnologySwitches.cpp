/*
 * Defines the three technology flags; each starts at zero.
 */
#include "ui/params/TechnologySwitches.h"

// Zero means not in use; the code that sets it is elsewhere.
uint8_t TangentialInUse = 0;
uint8_t DispensingInUse = 0;
uint8_t ThcInUse = 0;
