#pragma once
#include <cstdint>

// What the USB handwheel asks of a running job; the handwheel form sets them, their consumer
// clears them. The step counters are override steps still to apply (5 % each).
extern uint8_t HandwheelActive;
extern uint8_t HandwheelStartRequest;
extern uint8_t HandwheelStopRequest;
extern int32_t HandwheelFeedSteps;
extern int32_t HandwheelSpindleSteps;
extern uint8_t HandwheelFeedReset;
extern uint8_t HandwheelSpindleReset;
