/*
 * Defines the shared move-planning state and the interpreter-owned flags, all starting at zero.
 */
#include "core/engine/MoveState.h"

MoveStateData MoveState;
uint8_t ProbeArmed = 0;
int32_t InputWait = 0;
uint8_t NoStartPause = 0;
uint8_t JobStreamRampFlag = 0;
double XYTurnAngle = 0.0;
double VerticalTurnAngle = 0.0;
uint8_t XSensorHoming = 0;
uint8_t YSensorHoming = 0;
int32_t CoreSpindleOverride = 0;
