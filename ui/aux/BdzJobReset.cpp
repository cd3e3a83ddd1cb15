/*
 * The job-reset flag, which is 0 until a job load sets it.
 */
#include "ui/aux/BdzJobReset.h"

int32_t BDZJobReset = 0;
