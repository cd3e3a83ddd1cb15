#pragma once
#include <cstdint>

// The job run's path and spindle overrides in percent; the connection check takes them from
// the controller, the macro executor steps them.
extern int32_t FeedOverride;
extern int32_t SpindleOverride;
