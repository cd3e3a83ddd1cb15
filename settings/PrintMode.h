#pragma once
#include <cstdint>

// The machine profile runs the machine as a 3D printer.
extern uint8_t Printing3DActive;
