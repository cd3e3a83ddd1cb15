#pragma once
#include <cstdint>

// User levels and PIN queries are in force (the parameter MP, the password page's box).
extern uint8_t UserLevelsOn;
// 0 operator, 1 expert, 2 service, -1 after a wrong password.
extern int32_t CurrentUserLevel;

// The user-level check of protected commands: 1 grants the command.
int32_t CheckUserLevelAccess();
