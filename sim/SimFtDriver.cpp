/*
 * Implements the FTDI driver calls over the simulated controller: writes are handed to it whole,
 * while reads and status queries first advance it to the present clock and then drain or count its
 * waiting bytes. Every call goes through Enter, which logs the call, answers a queued refusal
 * before anything else, and then checks the handle against the one open handle.
 * CreateDeviceInfoList rebuilds the device list from the controller's settings and the extra
 * listed devices, and GetDeviceInfoList copies from that snapshot. One mutex serialises all calls,
 * so calls through this driver reach the controller one at a time.
 */
#include "sim/SimFtDriver.h"

#include <cstring>

SimFtDriver::SimFtDriver(SimController& controller) : controller_(controller) {}

// A refusal is checked before the handle, so a refused call returns its status even with a wrong
// handle. A one-time refusal is removed when used; an always refusal stays. Handle 0, or any
// handle other than the open one, gives FtInvalidHandle.
ftd::Status SimFtDriver::Enter(const char* call, ftd::Handle handle, bool needsHandle, bool journal) {
  // Calls pass journal false when they log their own entry with arguments, or when they stay out
  // of Calls altogether (the queue and status queries, Read and Write).
  if (journal) calls_.emplace_back(call);
  auto it = refusals_.find(call);
  if (it != refusals_.end()) {
    const ftd::Status s = it->second.first;
    if (!it->second.second) refusals_.erase(it);
    return s;
  }
  if (needsHandle && (handle == 0 || handle != open_)) return ftd::FtInvalidHandle;
  return ftd::FtOk;
}

ftd::Status SimFtDriver::CreateDeviceInfoList(uint32_t& count) {
  std::lock_guard<std::mutex> lock(mutex_);
  // count is zeroed first so that a refused call reports an empty list; the list itself keeps its
  // last contents on refusal.
  count = 0;
  if (const ftd::Status s = Enter("CreateDeviceInfoList", 0, false); s != ftd::FtOk) return s;
  list_.clear();
  const SimSettings& st = controller_.Settings();
  // Only the FTDI kind lists the controller itself; extra devices are listed for either kind as
  // long as a device is attached.
  if (st.deviceAttached && st.kind == SimKind::Ftdi) {
    ftd::DeviceInfo d;
    d.type = 5;
    d.id = 0x04036001;
    d.locId = 0x111;
    // At most the field size minus one characters are copied, so the field's last byte is never
    // written here.
    std::strncpy(d.serialNumber, st.serialNumber.c_str(), sizeof d.serialNumber - 1);
    std::strncpy(d.description, st.description.c_str(), sizeof d.description - 1);
    list_.push_back(d);
  }
  if (st.deviceAttached) {
    for (const auto& e : extra_) {
      ftd::DeviceInfo d;
      std::strncpy(d.description, e.first.c_str(), sizeof d.description - 1);
      std::strncpy(d.serialNumber, e.second.c_str(), sizeof d.serialNumber - 1);
      list_.push_back(d);
    }
  }
  count = static_cast<uint32_t>(list_.size());
  return ftd::FtOk;
}

ftd::Status SimFtDriver::GetDeviceInfoList(ftd::DeviceInfo* nodes, uint32_t& count) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (const ftd::Status s = Enter("GetDeviceInfoList", 0, false); s != ftd::FtOk) {
    count = 0;
    return s;
  }
  // count is the caller's capacity on entry and the number copied on return: with room for 1 and 3
  // listed, one entry is copied and count becomes 1. Before any CreateDeviceInfoList the list is
  // empty.
  const uint32_t n = count < list_.size() ? count : static_cast<uint32_t>(list_.size());
  for (uint32_t i = 0; i < n; ++i) nodes[i] = list_[i];
  count = n;
  return ftd::FtOk;
}

ftd::Status SimFtDriver::OpenBySerialNumber(const char* serial, ftd::Handle& handle) {
  std::lock_guard<std::mutex> lock(mutex_);
  handle = 0;
  // Logged with its serial before Enter, so a refused or failed open still shows what was asked
  // for.
  calls_.push_back(std::string("OpenBySerialNumber ") + (serial ? serial : ""));
  if (const ftd::Status s = Enter("OpenBySerialNumber", 0, false, false); s != ftd::FtOk) return s;
  const SimSettings& st = controller_.Settings();
  // A null serial, a detached device, the ST kind, or any serial not equal to the settings' serial
  // gives FtDeviceNotFound.
  if (!st.deviceAttached || st.kind != SimKind::Ftdi || !serial || st.serialNumber != serial)
    return ftd::FtDeviceNotFound;
  // The handle is always 1; opening again while already open succeeds with the same handle.
  open_ = 1;
  handle = open_;
  return ftd::FtOk;
}

ftd::Status SimFtDriver::ResetDevice(ftd::Handle h) {
  std::lock_guard<std::mutex> lock(mutex_);
  return Enter("ResetDevice", h, true);
}

ftd::Status SimFtDriver::SetTimeouts(ftd::Handle h, uint32_t readMs, uint32_t writeMs) {
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.push_back("SetTimeouts " + std::to_string(readMs) + " " + std::to_string(writeMs));
  return Enter("SetTimeouts", h, true, false);
}

ftd::Status SimFtDriver::SetBaudRate(ftd::Handle h, uint32_t baud) {
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.push_back("SetBaudRate " + std::to_string(baud));
  return Enter("SetBaudRate", h, true, false);
}

ftd::Status SimFtDriver::SetDataCharacteristics(ftd::Handle h, uint8_t bits, uint8_t stopBits, uint8_t parity) {
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.push_back("SetDataCharacteristics " + std::to_string(bits) + " " + std::to_string(stopBits) + " " +
                   std::to_string(parity));
  return Enter("SetDataCharacteristics", h, true, false);
}

ftd::Status SimFtDriver::SetLatencyTimer(ftd::Handle h, uint8_t ms) {
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.push_back("SetLatencyTimer " + std::to_string(ms));
  return Enter("SetLatencyTimer", h, true, false);
}

ftd::Status SimFtDriver::Purge(ftd::Handle h, uint32_t mask) {
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.push_back("Purge " + std::to_string(mask));
  const ftd::Status s = Enter("Purge", h, true, false);
  // Only the receive bit has an effect: every byte the controller holds for the host is dropped. A
  // transmit purge changes nothing.
  if (s == ftd::FtOk && (mask & ftd::kPurgeRx)) controller_.Discard(controller_.Pending());
  return s;
}

ftd::Status SimFtDriver::GetQueueStatus(ftd::Handle h, uint32_t& rx) {
  std::lock_guard<std::mutex> lock(mutex_);
  rx = 0;
  if (const ftd::Status s = Enter("GetQueueStatus", h, true, false); s != ftd::FtOk) return s;
  // Advancing first lets moves finished since the last call add their records before the bytes are
  // counted.
  controller_.Advance();
  rx = static_cast<uint32_t>(controller_.Pending());
  return ftd::FtOk;
}

ftd::Status SimFtDriver::GetStatus(ftd::Handle h, uint32_t& rx, uint32_t& tx, uint32_t& events) {
  std::lock_guard<std::mutex> lock(mutex_);
  rx = tx = events = 0;
  if (const ftd::Status s = Enter("GetStatus", h, true, false); s != ftd::FtOk) return s;
  controller_.Advance();
  rx = static_cast<uint32_t>(controller_.Pending());
  // A stuck transmit queue reports 64 bytes that never drain; events is always 0.
  tx = stuck_ ? 64 : 0;
  return ftd::FtOk;
}

ftd::Status SimFtDriver::Read(ftd::Handle h, void* buffer, uint32_t length, uint32_t& got) {
  std::lock_guard<std::mutex> lock(mutex_);
  got = 0;
  if (const ftd::Status s = Enter("Read", h, true, false); s != ftd::FtOk) return s;
  controller_.Advance();
  // A short read is one-shot. For example, asking for 20 bytes with 6 set gives at most 6 bytes
  // and asks the controller to drop 14 more; the following read is normal again.
  if (shortRead_ > 0) {
    const uint32_t n = shortRead_ < length ? shortRead_ : length;
    shortRead_ = 0;
    got = static_cast<uint32_t>(controller_.Take(static_cast<uint8_t*>(buffer), n));
    controller_.Discard(length - n);
    return ftd::FtOk;
  }
  got = static_cast<uint32_t>(controller_.Take(static_cast<uint8_t*>(buffer), length));
  return ftd::FtOk;
}

ftd::Status SimFtDriver::Write(ftd::Handle h, const void* buffer, uint32_t length, uint32_t& written) {
  std::lock_guard<std::mutex> lock(mutex_);
  written = 0;
  if (const ftd::Status s = Enter("Write", h, true, false); s != ftd::FtOk) return s;
  // The whole buffer is one write to the controller, which takes it as one command or batch;
  // written is always the full length.
  controller_.Receive(static_cast<const uint8_t*>(buffer), length);
  written = length;
  return ftd::FtOk;
}

ftd::Status SimFtDriver::Close(ftd::Handle h) {
  std::lock_guard<std::mutex> lock(mutex_);
  const ftd::Status s = Enter("Close", h, true);
  // A refused close leaves the handle open.
  if (s == ftd::FtOk) open_ = 0;
  return s;
}

void SimFtDriver::Refuse(const std::string& call, ftd::Status status, bool always) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A new refusal for the same name replaces the earlier one.
  refusals_[call] = {status, always};
}

void SimFtDriver::SetTransmitStuck(bool stuck) {
  std::lock_guard<std::mutex> lock(mutex_);
  stuck_ = stuck;
}

void SimFtDriver::ShortReadNext(uint32_t bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  shortRead_ = bytes;
}

std::vector<std::string> SimFtDriver::Calls() {
  std::lock_guard<std::mutex> lock(mutex_);
  return calls_;
}

void SimFtDriver::AddListedDevice(const std::string& description, const std::string& serial) {
  std::lock_guard<std::mutex> lock(mutex_);
  extra_.emplace_back(description, serial);
}
