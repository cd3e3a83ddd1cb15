#pragma once
#include <cstdint>

// User levels and PIN queries are in force (the parameter MP, the password page's box).
extern uint8_t UserLevelsOn;
// 0 operator, 1 expert, 2 service; -1 until a level has been chosen.
extern int32_t CurrentUserLevel;
// Tick of the last grant by a level password or the system access code; 0: none.
extern int32_t AccessGrantTime;

// The user-level check of protected commands: with user levels in force only the expert
// and service levels are granted.
int32_t CheckUserLevelAccess();

// A grant lasts PWDA minutes from AccessGrantTime.
bool AccessGrantInForce();

// The lapse test of the housekeeping: with PWAK set, a level granted longer ago than PWDA
// minutes falls back to the operator level.
void ExpireUserLevel();

// The system access code of the hidden system fields: 1 while a grant is in force, else asks
// it in TPasswortpanel. 1 granted (the grant starts now), 0 refused (the grant ends).
int32_t AskSystemAccessCode();
