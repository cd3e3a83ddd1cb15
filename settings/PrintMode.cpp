/*
 * Holds the 3D printing flag, which is 1 only while U3 and MC3 are both nonzero.
 */
#include "settings/PrintMode.h"

#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"

uint8_t Printing3DActive = 0;

void Update3DPrintActive() { Printing3DActive = ParamTable[P::U3].value != 0 && ParamTable[P::MC3].value != 0; }
