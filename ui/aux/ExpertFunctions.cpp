/*
 * Defines the expert-functions flag, which starts at zero, that is locked.
 */
#include "ui/aux/ExpertFunctions.h"

uint8_t ExpertFunctionsUnlocked = 0;
