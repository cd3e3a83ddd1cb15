#include "ui/params/ToolParamsChanged.h"

uint8_t ToolParamsChanged = 0;
