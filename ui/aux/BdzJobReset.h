#pragma once
#include <cstdint>

// Set by every job load: the operating counters start the new job's run count at 0.
extern int32_t BDZJobReset;
