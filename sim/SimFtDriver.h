#pragma once
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/FtDriver.h"
#include "sim/SimController.h"

// The simulated controller behind the FTDI driver's calls: one device in the list (none
// when the settings say no device is attached, or the controller is of the ST kind) with
// the description and serial number of the settings. Faults of the driver itself can be
// asked for: a refused call, a transmit queue that does not empty, a read cut short.
class SimFtDriver : public ftd::Driver {
 public:
  explicit SimFtDriver(SimController& controller);

  ftd::Status CreateDeviceInfoList(uint32_t& count) override;
  ftd::Status GetDeviceInfoList(ftd::DeviceInfo* nodes, uint32_t& count) override;
  ftd::Status OpenBySerialNumber(const char* serial, ftd::Handle& handle) override;
  ftd::Status ResetDevice(ftd::Handle handle) override;
  ftd::Status SetTimeouts(ftd::Handle handle, uint32_t readMs, uint32_t writeMs) override;
  ftd::Status SetBaudRate(ftd::Handle handle, uint32_t baud) override;
  ftd::Status SetDataCharacteristics(ftd::Handle handle, uint8_t bits, uint8_t stopBits, uint8_t parity) override;
  ftd::Status SetLatencyTimer(ftd::Handle handle, uint8_t ms) override;
  ftd::Status Purge(ftd::Handle handle, uint32_t mask) override;
  ftd::Status GetQueueStatus(ftd::Handle handle, uint32_t& rxBytes) override;
  ftd::Status GetStatus(ftd::Handle handle, uint32_t& rxBytes, uint32_t& txBytes, uint32_t& events) override;
  ftd::Status Read(ftd::Handle handle, void* buffer, uint32_t length, uint32_t& bytesRead) override;
  ftd::Status Write(ftd::Handle handle, const void* buffer, uint32_t length, uint32_t& bytesWritten) override;
  ftd::Status Close(ftd::Handle handle) override;

  // The named call ("OpenBySerialNumber", "SetBaudRate", "GetStatus", ...) answers status:
  // once, or every time.
  void Refuse(const std::string& call, ftd::Status status, bool always = false);
  void SetTransmitStuck(bool stuck);
  // The next read gives only this many bytes; the rest of what it asked for is lost.
  void ShortReadNext(uint32_t bytes);
  // The calls made, by name, in order (the queue and status queries are left out).
  std::vector<std::string> Calls();
  // Extra devices in the list (description, serial number), after the controller.
  void AddListedDevice(const std::string& description, const std::string& serial);
  ftd::Handle OpenHandle() const { return open_; }

 private:
  ftd::Status Enter(const char* call, ftd::Handle handle, bool needsHandle, bool journal = true);

  std::mutex mutex_;
  SimController& controller_;
  std::vector<ftd::DeviceInfo> list_;
  std::vector<std::pair<std::string, std::string>> extra_;
  std::map<std::string, std::pair<ftd::Status, bool>> refusals_;
  std::vector<std::string> calls_;
  ftd::Handle open_ = 0;
  bool stuck_ = false;
  uint32_t shortRead_ = 0;
};
