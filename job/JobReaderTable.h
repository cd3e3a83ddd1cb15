#pragma once
#include <cstdint>

// The reader pair of a data format: init resets the reader and creates the listing; step
// reads one unit of data and returns non-zero while more may follow.
using JobReaderInitFunction = void (*)();
using JobReaderStepFunction = int32_t (*)();
struct JobReaderPair {
  JobReaderInitFunction Init;
  JobReaderStepFunction Step;
};

// The pair of format n (every value outside 1..9 is HPGL). A format whose reader is still to
// come has none: its load reads nothing and ends as an empty job.
JobReaderPair JobReaderPairOf(int32_t format);

// Tests: format n reads with the given pair (format -1 ends every override).
void SetJobReaderPairForTest(int32_t format, JobReaderPair pair);
