#include "core/host/Protocol.h"
#include "job/JobLoadFlags.h"
#include "run/JobRun.h"
#include "run/JobRunFrame.h"

// Loops B and C of the MultiCAM and DIN/ISO formats come with their own issue; until then a
// run of such a job ends at its first record instead of restarting its checks.
bool NcLoopState(int32_t s) {
  if (s < 200 || s > 311 || (s > 211 && s < 300)) return false;
  ProtocolLineFormat("No record loop for data format %d", DataFormat);
  plzustand = 47;
  return true;
}
