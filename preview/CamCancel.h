#pragma once
#include <cstdint>

// Set to stop a running 2D-CAM run; the contour engine clears it when a run starts and polls it.
extern int32_t CamCancelRequest;
