#pragma once
#include <map>

#include "platform/CaptureSource.h"

namespace cam {

// The test pattern: one device with moving colour bars and a frame counter. Brightness
// and contrast act on the picture, so the view's sliders can be seen working.
class PatternDevice : public Device {
 public:
  static constexpr const char* kName = "Test pattern";
  static constexpr uint32_t kWidth = 640, kHeight = 480;

  PatternDevice();
  std::string Name() const override { return kName; }
  std::vector<Capability> Capabilities() override;
  bool SetFormat(size_t capabilityIndex) override;
  bool GetRange(Control control, ControlRange* range) override;
  bool Set(Control control, int32_t value, bool manual) override;
  bool Start() override;
  void Stop() override;
  bool ReadFrame(Frame* frame) override;

 private:
  std::map<Control, int32_t> values_;
  bool running_ = false;
  uint64_t frames_ = 0;
};

class PatternSource : public Source {
 public:
  std::vector<std::string> DeviceNames() override { return {PatternDevice::kName}; }
  std::unique_ptr<Device> Open(const std::string& name) override;
};

}  // namespace cam
