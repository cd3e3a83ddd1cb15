#pragma once
#include <cstdint>

// Whether the placed job stays inside the workpiece area and the machine table: 0 inside,
// 1 X/Y outside the area, 2 X/Y outside the table, 3 travel height below, 4 Z outside the
// area, 5 Z outside the table, 6 lowest up-move below.
int32_t CheckJobLimits();
// 1 centre the job in the workpiece area, 2 fill 90 %, 3 fill 100 %; 0 done, 1 not possible.
int32_t FitJobToWorkArea(int32_t mode);
int32_t JobRecordCountNow();
