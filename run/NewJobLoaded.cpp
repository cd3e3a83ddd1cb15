/*
 * Defines the job-loaded flag, which is zero before any job load.
 */
#include "run/NewJobLoaded.h"

uint8_t NewJobLoaded = 0;
