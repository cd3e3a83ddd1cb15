/*
 * Maps a data format number to its reader's init and step functions. An override set by
 * SetJobReaderPairForTest wins for its one format, and every format without its own case, 0
 * included, reads as HPGL.
 */
#include "job/JobReaderTable.h"

#include "job/readers/DrillReader.h"
#include "job/readers/DxfReader.h"
#include "job/readers/EpsReader.h"
#include "job/readers/GCodeReader.h"
#include "job/readers/HpglReader.h"
#include "job/readers/MultiCamReader.h"
#include "job/readers/NcpReader.h"
#include "job/readers/OptReader.h"

namespace {
// -1 matches no format, because JobReaderPairOf compares only non-negative formats with it.
int32_t overriddenFormat = -1;
JobReaderPair overridePair = {nullptr, nullptr};
}  // namespace

void SetJobReaderPairForTest(int32_t format, JobReaderPair pair) {
  overriddenFormat = format;
  overridePair = pair;
}

JobReaderPair JobReaderPairOf(int32_t format) {
  if (format == overriddenFormat && format >= 0) return overridePair;
  switch (format) {
    case 1: case 2: return {DrillReaderInit, DrillReaderStep};
    case 3: return {GCodeReaderInit, GCodeReaderStep};
    case 4: case 5: return {MultiCamReaderInit, MultiCamReaderStep};
    case 6: return {NcpReaderInit, NcpReaderStep};
    case 7: return {EpsReaderInit, EpsReaderStep};
    case 8: return {DxfReaderInit, DxfReaderStep};
    case 9: return {OptReaderInit, OptReaderStep};
    default:
      if (format >= 1 && format <= 8) return {nullptr, nullptr};
      return {HpglInit, HpglStep};
  }
}
