#pragma once
#include <cstdint>

// Builds the preview's display lists of the loaded job by its data format, and draws the
// table and workpiece frames and the status panels.
void DrawJob();
// The simulation on the plot: draws the record at the read cursor; restart 1 starts at the
// job's head. Returns 1 when a record was taken, 0 at the end of the job.
int32_t DrawJobIncrement(int32_t restart);
// The zero-point marker on the plot, and the machine position while it is known.
void DrawZeroMarker();
