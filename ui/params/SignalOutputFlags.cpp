/*
 * Defines the three pin flags, each zero until the signal summaries are refreshed.
 */
#include "ui/params/SignalOutputFlags.h"

uint8_t CameraPointerOutputAssigned = 0;
uint8_t DosingOutputAssigned = 0;
uint8_t ArcGoodInputAssigned = 0;
