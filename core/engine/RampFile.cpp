/*
 * Fills the shared ramp table, which ramp shape 4 reads, from RAMPE.DAT at eight numbers per line.
 */
#include "core/engine/RampFile.h"

#include <string>

#include "core/engine/CoreEnvironment.h"
#include "core/engine/CoreSetupData.h"
#include "core/engine/CoreTextParse.h"
#include "platform/TextFile.h"

bool ReadRampFile() {
  LineReader reader(CoreFilePath("RAMPE.DAT"), 4096);
  if (!reader.IsOpen()) return false;
  std::string line;
  // At most kRampTableSize / 8 lines are read. A short line ends reading but still returns true,
  // and entries after it keep their earlier values.
  for (int k = 0; k < kRampTableSize / 8 && reader.Next(line); ++k) {
    TokenReader t(line);
    int32_t values[8];
    int got = 0;
    while (got < 8) {
      const auto token = t.Next(" \t");
      if (!token || !IsWholeNumber(*token)) break;
      values[got++] = ParseDecimal(*token);
    }
    if (got < 8) break;
    for (int i = 0; i < 8; ++i) {
      // The cast keeps the low 16 bits, so 65536 wraps to 0 and is then stored as 1, and -1
      // becomes 65535.
      const uint16_t v = static_cast<uint16_t>(values[i]);
      RampTable[8 * k + i] = v == 0 ? 1 : v;
    }
  }
  return true;
}
