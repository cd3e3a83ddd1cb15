#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Video capture devices, listed by friendly name and opened by it. Plain C++: the camera
// view polls frames from its user-interface thread, so nothing here runs a thread.
namespace cam {

// Friendly names are cut to this many bytes (at a UTF-8 character boundary).
inline constexpr size_t kMaxNameLength = 255;
std::string CutDeviceName(const std::string& name);

// One stream capability: a pixel format (four-character code) with a frame size.
struct Capability {
  uint32_t pixelFormat = 0;
  uint32_t width = 0;
  uint32_t height = 0;
};

// The picture and camera properties the camera view sets.
enum class Control { Exposure, Focus, Brightness, BacklightCompensation, Contrast, Saturation, Sharpness, WhiteBalance };

struct ControlRange {
  int32_t minimum = 0;
  int32_t maximum = 0;
  int32_t step = 1;
  int32_t defaultValue = 0;
};

// A frame: packed RGB rows (3 bytes a pixel), or a JPEG picture the window decodes.
struct Frame {
  enum class Kind { Rgb, Jpeg } kind = Kind::Rgb;
  uint32_t width = 0;
  uint32_t height = 0;
  uint64_t number = 0;
  std::vector<uint8_t> data;
};

class Device {
 public:
  virtual ~Device() = default;
  virtual std::string Name() const = 0;
  // The capabilities in the device's own order.
  virtual std::vector<Capability> Capabilities() = 0;
  virtual bool SetFormat(size_t capabilityIndex) = 0;
  // False when the device lacks the control.
  virtual bool GetRange(Control control, ControlRange* range) = 0;
  // manual: the control's automatic mode goes off first. False when missing or refused.
  virtual bool Set(Control control, int32_t value, bool manual) = 0;
  virtual bool Start() = 0;
  virtual void Stop() = 0;
  // The newest frame when one is ready; never waits.
  virtual bool ReadFrame(Frame* frame) = 0;
};

class Source {
 public:
  virtual ~Source() = default;
  // Friendly names in a stable order, read without keeping any device open.
  virtual std::vector<std::string> DeviceNames() = 0;
  // The first device of that exact name; null when it is gone or cannot be opened.
  virtual std::unique_ptr<Device> Open(const std::string& name) = 0;
};

// QUORVEX_CAMERA=pattern|v4l2|none forces a backend; without it the V4L2 cameras are used
// when there are any, else the test pattern. A source set with UseSource wins (tests).
enum class SourceChoice { Automatic, Pattern, V4l2, None };
SourceChoice SourceChoiceFromEnvironment();
Source& SelectSource();
// nullptr: back to the selection by the rules.
void UseSource(Source* source);

}  // namespace cam
