#pragma once
#include <cstdint>

// The core's side of the block ring: queuing blocks, the step path that turns single
// leading-axis steps into ramped move blocks, and the stop, brake and override operations.
// Everything runs inside the core cycle under the core lock.

// Appends one block (time above 10: a move block of that step period; 0..10: a control kind).
void EnqueueBlock(uint8_t pattern, uint32_t time, int32_t argument);
// Kind 7: a direction-set block with the count as pattern; kind 6: count dwell blocks; any
// other kind one block with the count as argument.
void EnqueueShortBlock(int32_t kind, int32_t count);

// The step path: with the leading-axis period of MoveState above 0 the next block of the
// move (emit 1 queues it); with the period 0 the queued motion ramps down to standstill.
void QueueStep(uint8_t pattern, int emit);

// Index into the axis' ramp table: upward the first entry above the period (or ramp),
// downward the last entry below it (or 0).
int32_t RampPosition(uint32_t period, int axis, int upward);
// Steps the step path needs to stop.
int32_t BrakeDistance();

// Stop at once (keepHomed: CoreHomed stays as it was).
void sofort_halten(bool keepHomed = false);
// Ramp down to standstill.
void bremsen();
// Slow down for a corner of the XY (which 0) or the vertical (which 1) plane.
void bremsenss(int which);
// Brake now along the ramp, behind what the controller already has.
void sofort_bremsen();
// Drop the queue behind the braking distance.
void clearbuffer();

// Path override in 1/128 (0 = none); the queue beyond the braking distance is sent again.
void SetDynamicOverride(int32_t value);
// Sends the spindle override to the controller for values 10..200.
void SendSpindleOverride(int32_t value);

// Tells the controller where the logical outputs 219 and 218 are ("Konfig"), then "Toggle".
void ConfigureSpecialOutputs(int32_t port219, uint8_t mask219, int32_t port218, uint8_t mask218);
