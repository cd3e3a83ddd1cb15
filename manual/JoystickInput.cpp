#include "manual/JoystickInput.h"

uint8_t JoystickButton1Down = 0, JoystickButton2Down = 0;
int32_t SpaceMouseMotion[4] = {0, 0, 0, 0};
