#pragma once
#include <cstdint>

// The state of the connector pin test, one column per pin: row 0 the level read, row 1 the
// level a lamp shows, row 2 an output pin's toggle request, rows 3 and 4 the test windows'
// working values.
constexpr int kPinTestRows = 5;
constexpr int kPinTestPins = 25;
extern int32_t PinTestTable[kPinTestRows][kPinTestPins];
