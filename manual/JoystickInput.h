#pragma once
#include <cstdint>

// The joystick's buttons and the motion the joystick jog and calibration read: X, Y, Z and
// the fourth axis (the 3D mouse fills all four; the joystick only X and Y).
extern uint8_t StickButton1Down, StickButton2Down;
extern int32_t SpaceMouseMotion[4];
