/*
 * Both overrides start at 100 percent.
 */
#include "run/JobOverrides.h"

int32_t FeedOverride = 100;
int32_t SpindleOverride = 100;
