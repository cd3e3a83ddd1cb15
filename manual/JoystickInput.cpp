/*
 * Stick button states and four motion values, all zero at start.
 */
#include "manual/JoystickInput.h"

uint8_t StickButton1Down = 0, StickButton2Down = 0;
int32_t SpaceMouseMotion[4] = {0, 0, 0, 0};
