#include "platform/HidReportDescriptor.h"

bool ReportDescriptorDeclaresIds(const uint8_t* bytes, size_t size) {
  size_t at = 0;
  while (at < size) {
    const uint8_t prefix = bytes[at];
    if (prefix == 0xFE) {
      // A long item: size byte, tag byte, data.
      if (at + 2 >= size) return false;
      at += 3 + bytes[at + 1];
      continue;
    }
    const size_t dataSize = (prefix & 3) == 3 ? 4 : (prefix & 3);
    if (at + 1 + dataSize > size) return false;
    // Global item (type 1) with tag 8.
    if ((prefix & 0xFC) == 0x84) return true;
    at += 1 + dataSize;
  }
  return false;
}
