#pragma once
#include <cstdint>

// What the job run offers the machine operations that run inside it (macros, tool change).

// The job-run dialog's override request: +1/-1 feed, +2/-2 spindle, 3/-3 torch height up or
// down, 10 torch-height correction off, 0 none.
int32_t GetJobOverrideRequest();
void SetJobOverrideRequest(int32_t request);
// The number of job commands of the run, the base of its progress; and the progress shown.
int32_t GetJobRecordTotal();
void ShowJobProgress(int32_t done, int32_t total);
void EnableJobStopButtons(int32_t on);
// The job's Z origin after the Z zero point changed.
void SetJobZeroZ(int32_t oldZero, int32_t newZero, int32_t flag);
// Why the job stopped (3: a torch-height probe found no release); the height the job resumes
// at and the Z zero point before the last probe (micrometres).
extern int32_t JobStopReason;
extern int32_t JobResumeHeight;
extern int32_t PreviousZeroZ;
extern int32_t JobRecordTotal;
extern int32_t JobZeroZ;
