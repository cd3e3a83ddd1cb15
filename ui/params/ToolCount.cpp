/*
 * Defines the shared tool count, which starts at zero.
 */
#include "ui/params/ToolCount.h"

int32_t ToolCount = 0;
