#pragma once
#include <cstdint>

// The calls of the FTDI driver that the controller link uses: the device list with each
// device's description and serial number, open by serial number, reset, time-outs, baud
// rate, data characteristics, latency timer, purge, queue status, status, read, write and
// close. Two backends stand behind it: real FTDI hardware through libftdi1 and the
// simulated controller. Every call answers a status; FtOk is success.
namespace ftd {

enum Status : uint32_t {
  FtOk = 0,
  FtInvalidHandle = 1,
  FtDeviceNotFound = 2,
  FtDeviceNotOpened = 3,
  FtIoError = 4,
  FtInsufficientResources = 5,
  FtInvalidParameter = 6,
  FtInvalidBaudRate = 7,
  FtDeviceNotOpenedForErase = 8,
  FtDeviceNotOpenedForWrite = 9,
  FtFailedToWriteDevice = 10,
  FtNotSupported = 17,
  FtOtherError = 18,
};

using Handle = uint32_t;  // 0: none

struct DeviceInfo {
  uint32_t flags = 0;
  uint32_t type = 0;
  uint32_t id = 0;
  uint32_t locId = 0;
  char serialNumber[16] = {};
  char description[64] = {};
  Handle handle = 0;
};

constexpr uint32_t kPurgeRx = 1;
constexpr uint32_t kPurgeTx = 2;
constexpr uint8_t kBits8 = 8;
constexpr uint8_t kStopBits1 = 0;
constexpr uint8_t kParityNone = 0;

class Driver {
 public:
  virtual ~Driver() = default;
  // Builds the device list and reports its length.
  virtual Status CreateDeviceInfoList(uint32_t& count) = 0;
  // Copies up to count entries of the list built last; count becomes the number copied.
  virtual Status GetDeviceInfoList(DeviceInfo* nodes, uint32_t& count) = 0;
  virtual Status OpenBySerialNumber(const char* serial, Handle& handle) = 0;
  virtual Status ResetDevice(Handle handle) = 0;
  virtual Status SetTimeouts(Handle handle, uint32_t readMs, uint32_t writeMs) = 0;
  virtual Status SetBaudRate(Handle handle, uint32_t baud) = 0;
  virtual Status SetDataCharacteristics(Handle handle, uint8_t bits, uint8_t stopBits, uint8_t parity) = 0;
  virtual Status SetLatencyTimer(Handle handle, uint8_t ms) = 0;
  virtual Status Purge(Handle handle, uint32_t mask) = 0;
  // Bytes waiting to be read.
  virtual Status GetQueueStatus(Handle handle, uint32_t& rxBytes) = 0;
  // Bytes waiting to be read, bytes still to be sent, and the event status.
  virtual Status GetStatus(Handle handle, uint32_t& rxBytes, uint32_t& txBytes, uint32_t& events) = 0;
  virtual Status Read(Handle handle, void* buffer, uint32_t length, uint32_t& bytesRead) = 0;
  virtual Status Write(Handle handle, const void* buffer, uint32_t length, uint32_t& bytesWritten) = 0;
  virtual Status Close(Handle handle) = 0;
};

// A driver that sees no device at all.
Driver& NoDeviceDriver();
// Real FTDI hardware through libftdi1 (no device when the program was built without it).
Driver& HardwareDriver();
// True when the program was built with libftdi1.
bool HardwareDriverAvailable();

}  // namespace ftd
