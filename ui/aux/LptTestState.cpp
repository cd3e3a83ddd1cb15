/*
 * Defines the shared signal-test state table, with every entry starting at zero.
 */
#include "ui/aux/LptTestState.h"

int32_t LptTestState[kLptTestEntries] = {};
