#include "ui/params/TechnologySwitches.h"

uint8_t TangentialInUse = 0;
