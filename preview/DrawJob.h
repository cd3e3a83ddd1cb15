#pragma once
#include <cstdint>

// Builds the preview's display lists of the loaded job.
void DrawJob();
// Draws the job's next step in the simulation; 1 once the end is reached.
int32_t DrawJobIncrement();
