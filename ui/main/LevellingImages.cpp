#include "ui/main/LevellingImages.h"

int32_t LevellingClicks = 0;

void imLevellingOnClick(TQuorvex&, QObject*) { ++LevellingClicks; }
