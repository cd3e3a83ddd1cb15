#pragma once
#include <cstdint>

// Set by every job load; the job run reads and clears it at its start.
extern uint8_t NewJobLoaded;
