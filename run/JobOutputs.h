#pragma once
#include <cstdint>

// The job outputs 1 to 8 as bits 0 to 7: 1 spindle, 2 coolant, 3 power (the laser's switch),
// 4 to 6 further outputs, 7 the collet, 8 the spindle's reverse direction.
extern int32_t JobOutputByte;
// n > 0 switches output n on, n < 0 off; 0 all off, 999 a query, 1000 all but the collet
// off. With send the laser line and "A%02X" go out when the byte changed. Returns the byte.
int32_t SetJobOutput(int32_t n, int32_t ignored = 0, int32_t send = 0);
// Queues the spindle's run-up wait while the spindle is on.
void WaitForSpindle();
