#pragma once
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

#include "platform/HidDevices.h"

// Scripted HID devices for tests: plug and unplug them, queue reports, make a read fail.
// The controller's threads read them as they would real ones.
class FakeHidBackend : public HidBackend {
 public:
  struct State;
  FakeHidBackend();
  ~FakeHidBackend() override;

  void Plug(const HidDeviceInfo& device, bool numberedReports = false);
  void Unplug(const std::string& path);
  // One raw report as the device delivers it (with its number first when numbered).
  void Push(const std::string& path, std::vector<uint8_t> bytes);
  // The next read of the device fails.
  void Fail(const std::string& path);
  // Open refuses this device.
  void RefuseOpen(const std::string& path);

  std::vector<HidDeviceInfo> Enumerate() override;
  std::unique_ptr<HidPort> Open(const HidDeviceInfo& device) override;

 private:
  std::shared_ptr<State> state_;
};
