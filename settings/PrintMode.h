#pragma once
#include <cstdint>

// The machine profile runs the machine as a 3D printer.
extern uint8_t Printing3DActive;

// Printing3DActive := the stored U3 and MC3 are both on.
void Update3DPrintActive();
