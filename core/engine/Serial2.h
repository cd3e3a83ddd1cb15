#pragma once
#include <cstdint>

#include "platform/SerialLine.h"

// The COM port of a controller of the ST kind. Every write is one frame: its length in two
// bytes, high byte first, then the data.
class Serial2 {
 public:
  // 1 when open, else 0.
  int Open(int portIndex, int baud, bool withTimeouts);
  bool Close();
  // 0 on success, 1 on failure; written excludes the two framing bytes.
  int Write(const uint8_t* data, uint32_t length, uint32_t& written);
  uint32_t BytesAvailable();
  // The next byte, 0 when none is waiting.
  uint8_t ReadByte();
  // Reads while bytes are waiting, up to length bytes.
  void Read(uint8_t* buffer, uint32_t length, uint32_t& bytesRead);

 private:
  SerialLine line_;
};
