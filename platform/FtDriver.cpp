/*
 * Supplies the driver that sees no controller. Listing succeeds with zero devices, and opening by
 * serial answers FtDeviceNotFound with handle 0. Every call on a handle answers FtInvalidHandle,
 * zeroing any count it reports.
 */
#include "platform/FtDriver.h"

namespace ftd {
namespace {
class NoDevice : public Driver {
 public:
  Status CreateDeviceInfoList(uint32_t& count) override {
    count = 0;
    return FtOk;
  }
  Status GetDeviceInfoList(DeviceInfo*, uint32_t& count) override {
    count = 0;
    return FtOk;
  }
  Status OpenBySerialNumber(const char*, Handle& handle) override {
    handle = 0;
    return FtDeviceNotFound;
  }
  Status ResetDevice(Handle) override { return FtInvalidHandle; }
  Status SetTimeouts(Handle, uint32_t, uint32_t) override { return FtInvalidHandle; }
  Status SetBaudRate(Handle, uint32_t) override { return FtInvalidHandle; }
  Status SetDataCharacteristics(Handle, uint8_t, uint8_t, uint8_t) override { return FtInvalidHandle; }
  Status SetLatencyTimer(Handle, uint8_t) override { return FtInvalidHandle; }
  Status Purge(Handle, uint32_t) override { return FtInvalidHandle; }
  Status GetQueueStatus(Handle, uint32_t& rx) override {
    rx = 0;
    return FtInvalidHandle;
  }
  Status GetStatus(Handle, uint32_t& rx, uint32_t& tx, uint32_t& events) override {
    rx = tx = events = 0;
    return FtInvalidHandle;
  }
  Status Read(Handle, void*, uint32_t, uint32_t& got) override {
    got = 0;
    return FtInvalidHandle;
  }
  Status Write(Handle, const void*, uint32_t, uint32_t& written) override {
    written = 0;
    return FtInvalidHandle;
  }
  Status Close(Handle) override { return FtInvalidHandle; }
};
}  // namespace

Driver& NoDeviceDriver() {
  // One function-local instance, built on the first call and shared by every caller.
  static NoDevice driver;
  return driver;
}
}  // namespace ftd
