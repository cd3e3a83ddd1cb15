/*
 * Defines the shared tool-pages flag, which starts cleared.
 */
#include "ui/params/ToolPageFilled.h"

uint8_t ToolPageFilled = 0;
