/*
 * Defines the pin test state table, zero-initialised, five rows by 25 pins.
 */
#include "ui/aux/PinTestTable.h"

int32_t PinTestTable[kPinTestRows][kPinTestPins] = {};
