#pragma once
#include <cstdint>

// User levels: while they are on, commands check the current level (0 operator, 1 expert,
// 2 service).
extern uint8_t UserLevelsOn;
extern int32_t CurrentUserLevel;
