#pragma once
#include <cstdint>

// What the job run offers the machine operations that run inside it (macros, tool change).

// Why the job stopped (3: a torch-height probe found no release); the height the job resumes
// at and the Z zero point before the last probe (micrometres).
extern int32_t JobStopReason;
extern int32_t JobResumeHeight;
extern int32_t PreviousZeroZ;
