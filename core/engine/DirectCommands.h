#pragma once
#include <cstdint>

// The interpreter of core mode 4: "!" lines drive the axes continuously. An axis line gives
// a signed value per axis; the core moves the axes by those amounts again and again, at the
// speed of the largest value, until the host brakes, stops or changes the values. The same
// mode selects the speed profile and sets the output byte.

// Direct-move states: 0 idle, 1 brake, 2 moving, 3 start, 4 wait for standstill.
void InterpretCoreCommands();
// Run when the core mode leaves 4 and at the core start.
void LeaveDirectMode();
// Run when the core mode becomes 4.
void EnterDirectMode();
int32_t GetDirectMoveState();

// The 0-based speed profile of direct moves, set by "!G".
extern int32_t DirectMoveProfile;
