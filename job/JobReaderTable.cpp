#include "job/JobReaderTable.h"

#include "job/readers/HpglReader.h"
#include "job/readers/OptReader.h"

JobReaderPair JobReaderPairOf(int32_t format) {
  switch (format) {
    case 9: return {OptReaderInit, OptReaderStep};
    default:
      if (format >= 1 && format <= 8) return {nullptr, nullptr};
      return {HpglInit, HpglStep};
  }
}
