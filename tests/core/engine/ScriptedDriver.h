/*
 * Fakes the ftd::Driver device for engine tests. Enumeration reports no devices, any serial number
 * opens as handle 1, and each setup call returns FtOk without effect. Each Write call's bytes are
 * kept as one entry in writes. Read hands out the bytes a test put in input, in order, and the
 * status calls report how many still wait. QueueRecord appends whole status records to input, so a
 * test scripts what the link reads next.
 */
#pragma once
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "platform/FtDriver.h"

// A device that keeps what the link writes and answers what the test queues for it.
class ScriptedDriver : public ftd::Driver {
 public:
  // Reports zero devices, so enumeration finds nothing even though opening by serial number
  // succeeds.
  ftd::Status CreateDeviceInfoList(uint32_t& count) override {
    count = 0;
    return ftd::FtOk;
  }
  ftd::Status GetDeviceInfoList(ftd::DeviceInfo*, uint32_t& count) override {
    count = 0;
    return ftd::FtOk;
  }
  // Any serial number opens, always as handle 1; the other calls ignore the handle.
  ftd::Status OpenBySerialNumber(const char*, ftd::Handle& h) override {
    h = 1;
    return ftd::FtOk;
  }
  ftd::Status ResetDevice(ftd::Handle) override { return ftd::FtOk; }
  ftd::Status SetTimeouts(ftd::Handle, uint32_t, uint32_t) override { return ftd::FtOk; }
  ftd::Status SetBaudRate(ftd::Handle, uint32_t) override { return ftd::FtOk; }
  ftd::Status SetDataCharacteristics(ftd::Handle, uint8_t, uint8_t, uint8_t) override { return ftd::FtOk; }
  ftd::Status SetLatencyTimer(ftd::Handle, uint8_t) override { return ftd::FtOk; }
  ftd::Status Purge(ftd::Handle, uint32_t) override { return ftd::FtOk; }
  // rx is the count of bytes still queued, so a poller sees exactly what QueueRecord or the test
  // added and Read has not yet taken.
  ftd::Status GetQueueStatus(ftd::Handle, uint32_t& rx) override {
    rx = static_cast<uint32_t>(input.size());
    return ftd::FtOk;
  }
  ftd::Status GetStatus(ftd::Handle, uint32_t& rx, uint32_t& tx, uint32_t& ev) override {
    rx = static_cast<uint32_t>(input.size());
    tx = ev = 0;
    return ftd::FtOk;
  }
  // Copies up to length bytes from the front and removes them; with an empty queue it returns FtOk
  // with got 0 instead of waiting or failing.
  ftd::Status Read(ftd::Handle, void* buffer, uint32_t length, uint32_t& got) override {
    got = 0;
    uint8_t* b = static_cast<uint8_t*>(buffer);
    while (got < length && !input.empty()) {
      b[got++] = input.front();
      input.pop_front();
    }
    return ftd::FtOk;
  }
  // Every call becomes its own entry, so a test can see how the link split its output; all bytes
  // always count as written.
  ftd::Status Write(ftd::Handle, const void* buffer, uint32_t length, uint32_t& written) override {
    const uint8_t* b = static_cast<const uint8_t*>(buffer);
    writes.emplace_back(b, b + length);
    written = length;
    return ftd::FtOk;
  }
  ftd::Status Close(ftd::Handle) override { return ftd::FtOk; }

  // A 25-byte status record.
  void QueueRecord(int32_t sequence, uint8_t status = 0, const int32_t positions[4] = nullptr, uint32_t inputs = 0) {
    // Layout: one status byte, four 32-bit positions (all zero when none are given), the sequence,
    // then the input bits, giving 1 + 16 + 4 + 4 = 25 bytes.
    input.push_back(status);
    for (int k = 0; k < 4; ++k) Put32(positions ? positions[k] : 0);
    Put32(static_cast<uint32_t>(sequence));
    Put32(inputs);
  }

  // Bytes not yet read, consumed from the front.
  std::deque<uint8_t> input;
  // One entry per Write call, in call order.
  std::vector<std::vector<uint8_t>> writes;

 private:
  // Low byte first: 0x01020304 is queued as 04 03 02 01.
  void Put32(uint32_t v) {
    for (int i = 0; i < 4; ++i) input.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
};
