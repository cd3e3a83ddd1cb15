/*
 * Defines the loader's shared state and flags and the table of file units per millimetre that
 * parameter MA indexes.
 */
#include "job/JobLoadFlags.h"

#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"

int32_t DataFormat = 0;
const double JobUnitTable[7] = {10, 40, 100, 1000, 39.37, 393.7, 2834.645669};
int32_t JobLoadState = 0;
int32_t JobBatchLimit = 0;
uint8_t JobDataEnd = 0;
uint8_t JobLoadAbort = 0;
ReaderPoint ReaderPosition = {};
int32_t JobStreamed = 0;
int64_t JobFileAge = 0;
uint8_t JobRedrawRequest = 0;
uint8_t JobEmpty = 0;
uint8_t LargeJob = 0;
uint8_t JobReloadRequest = 0;
int32_t SimulationSpeed = 0;
uint8_t JobTextRefreshRequest = 0;
uint8_t NewJobMark = 0;
uint8_t SurfaceMapLoaded = 0;
uint8_t SurfaceCorrectionOn = 0;
uint8_t SurfaceMapChanged = 0;
std::string JobTempCopyName;

double JobUnitsPerMillimetre() {
  const int32_t ma = ParamTable[P::MA].value;
  // An MA outside 0..6 falls back to index 3, which is 1000 units per millimetre, so a broken
  // parameter never reads past the table.
  return JobUnitTable[(ma >= 0 && ma <= 6) ? ma : 3];
}
