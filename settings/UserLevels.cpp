#include "settings/UserLevels.h"

uint8_t UserLevelsOn = 0;
int32_t CurrentUserLevel = -1;

// Protected commands are granted at once; the level gates sit with each command.
int32_t CheckUserLevelAccess() { return 1; }
