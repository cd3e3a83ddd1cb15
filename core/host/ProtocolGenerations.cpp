/*
 * Shifts the numbered copies of the protocol file (its name with 1 to 9 appended) one number up,
 * starting from the highest, so no rename lands on a name still in use; each step runs only when
 * its source opens for reading.
 */
#include "core/host/ProtocolGenerations.h"

#include <cstdio>

namespace {
bool Readable(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}
}  // namespace

void RotateProtocolGenerations(const std::string& protocolFile) {
  auto generation = [&](int n) { return protocolFile + std::to_string(n); };
  if (Readable(generation(9))) std::remove(generation(9).c_str());
  for (int n = 8; n >= 1; --n)
    if (Readable(generation(n))) std::rename(generation(n).c_str(), generation(n + 1).c_str());
  if (Readable(protocolFile)) std::rename(protocolFile.c_str(), generation(1).c_str());
}
