#include "settings/UserLevels.h"

uint8_t UserLevelsOn = 0;
int32_t CurrentUserLevel = -1;
