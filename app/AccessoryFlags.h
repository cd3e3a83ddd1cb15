#pragma once
#include <cstdint>

// A fourth axis is configured (it mirrors the parameters dialog's fourth-axis box).
extern uint8_t FourthAxisPresent;
