/*
 * All three values start at 0, with no stop reason and no heights recorded.
 */
#include "run/JobRunHooks.h"

int32_t JobStopReason = 0;
int32_t JobResumeHeight = 0;
int32_t PreviousZeroZ = 0;
