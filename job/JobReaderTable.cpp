#include "job/JobReaderTable.h"

#include "job/readers/OptReader.h"

JobReaderPair JobReaderPairOf(int32_t format) {
  switch (format) {
    case 9: return {OptReaderInit, OptReaderStep};
    default: return {nullptr, nullptr};
  }
}
