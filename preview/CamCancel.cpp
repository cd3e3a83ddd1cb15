/*
 * Defines the 2D-CAM cancel flag, which starts at zero, meaning no request.
 */
#include "preview/CamCancel.h"

int32_t CamCancelRequest = 0;
