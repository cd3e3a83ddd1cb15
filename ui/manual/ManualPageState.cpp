/*
 * Gives the shared manual-dialog state its start values: page -1, everything else cleared.
 */
#include "ui/manual/ManualPageState.h"

int32_t LastManualPage = -1;
uint8_t ManualByKey = 0, ManualByHandwheel = 0;
int32_t TeachInActive = 0;
uint8_t AngleScaleOptical[2] = {0, 0};
