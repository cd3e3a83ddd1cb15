/*
 * Wraps a SerialLine for ST controllers. Its results become the 0/1 codes and byte counts used
 * here, and every write gets a two-byte big-endian length prefix.
 */
#include "core/engine/Serial2.h"

#include <vector>

int Serial2::Open(int portIndex, int baud, bool withTimeouts) {
  return line_.Open(portIndex, baud, withTimeouts) ? 1 : 0;
}

bool Serial2::Close() { return line_.Close(); }

int Serial2::Write(const uint8_t* data, uint32_t length, uint32_t& written) {
  written = 0;
  // The length must fit in the two-byte prefix, so a longer buffer is refused unsent. For example,
  // 300 bytes go out as 0x01 0x2C followed by the data.
  if (length > 0xFFFF) return 1;
  std::vector<uint8_t> frame;
  frame.reserve(length + 2);
  frame.push_back(static_cast<uint8_t>(length >> 8));
  frame.push_back(static_cast<uint8_t>(length & 0xFF));
  frame.insert(frame.end(), data, data + length);
  size_t sent = 0;
  const bool ok = line_.Write(frame.data(), frame.size(), sent);
  // The two prefix bytes are taken off the count, and a write that did not get past them counts as
  // 0.
  written = sent >= 2 ? static_cast<uint32_t>(sent - 2) : 0;
  return ok && written == length ? 0 : 1;
}

uint32_t Serial2::BytesAvailable() {
  const int n = line_.BytesAvailable();
  return n > 0 ? static_cast<uint32_t>(n) : 0;
}

uint8_t Serial2::ReadByte() {
  uint8_t b = 0;
  return line_.Read(&b, 1) == 1 ? b : 0;
}

void Serial2::Read(uint8_t* buffer, uint32_t length, uint32_t& bytesRead) {
  // Never waits; it asks only for what is already buffered.
  const uint32_t waiting = BytesAvailable();
  const uint32_t n = waiting < length ? waiting : length;
  bytesRead = n > 0 ? static_cast<uint32_t>(line_.Read(buffer, n)) : 0;
}
