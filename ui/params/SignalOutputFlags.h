#pragma once
#include <cstdint>

// The signal assignment has given the camera-pointer output, and the dosing and laser output,
// a pin.
extern uint8_t CameraPointerOutputAssigned;
extern uint8_t DosingOutputAssigned;
// The torch-height control's arc-good input has a pin.
extern uint8_t ArcGoodInputAssigned;
