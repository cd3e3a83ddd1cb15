/*
 * Defines the handwheel request flags and step counters, each starting at zero.
 */
#include "manual/HandwheelFlags.h"

uint8_t HandwheelActive = 0;
uint8_t HandwheelStartRequest = 0;
uint8_t HandwheelStopRequest = 0;
int32_t HandwheelFeedSteps = 0;
int32_t HandwheelSpindleSteps = 0;
uint8_t HandwheelFeedReset = 0;
uint8_t HandwheelSpindleReset = 0;
