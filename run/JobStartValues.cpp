/*
 * Holds the job-run start values, zeroed until a start writes them.
 */
#include "run/JobStartValues.h"

uint8_t JobStartSingleStep = 0;
uint8_t JobStartResetFlag = 0;
int32_t RepeatRunsLeft = 0;
int32_t StartFromValue = 0;
