#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/CaptureSource.h"

namespace cam {

// The seam between the V4L2 backend and the kernel, so that tests can answer the ioctls
// from a recorded device description.
class V4l2Io {
 public:
  virtual ~V4l2Io() = default;
  // The video device nodes (/dev/videoN) by rising N.
  virtual std::vector<std::string> DevicePaths();
  // A descriptor opened read-write and non-blocking, or -1.
  virtual int Open(const std::string& path);
  virtual void Close(int fd);
  // -1 with errno set on failure, as ioctl(2).
  virtual int Ioctl(int fd, unsigned long request, void* arg);
  // nullptr on failure.
  virtual void* Map(int fd, size_t length, int64_t offset);
  virtual void Unmap(void* address, size_t length);
};
V4l2Io& SystemV4l2Io();

// Exposure in 100 µs units from the log2-of-seconds value the camera view gives
// (-11, that is 2^-11 s, becomes 5), at least 1.
int32_t ExposureUnitsFromLog2(int32_t log2Seconds);

class V4l2Device : public Device {
 public:
  V4l2Device(V4l2Io& io, int fd, std::string name);
  ~V4l2Device() override;
  std::string Name() const override { return name_; }
  // (pixel format, frame size) pairs in enumeration order: every size of the first
  // format, then of the next; a stepwise or continuous range counts as its largest size.
  std::vector<Capability> Capabilities() override;
  bool SetFormat(size_t capabilityIndex) override;
  bool GetRange(Control control, ControlRange* range) override;
  bool Set(Control control, int32_t value, bool manual) override;
  bool Start() override;
  void Stop() override;
  bool ReadFrame(Frame* frame) override;

 private:
  struct Buffer {
    void* address = nullptr;
    size_t length = 0;
  };
  bool TakeCurrentFormat();
  // The format the driver answered with (a v4l2_format).
  bool KeepFormat(const void* format);
  bool Decode(const uint8_t* data, size_t used, Frame* frame) const;

  V4l2Io& io_;
  int fd_;
  std::string name_;
  std::vector<Capability> capabilities_;
  bool capabilitiesRead_ = false;
  uint32_t pixelFormat_ = 0, width_ = 0, height_ = 0, bytesPerLine_ = 0;
  std::vector<Buffer> buffers_;
  bool streaming_ = false;
  uint64_t frames_ = 0;
};

class V4l2Source : public Source {
 public:
  explicit V4l2Source(V4l2Io& io = SystemV4l2Io()) : io_(io) {}
  std::vector<std::string> DeviceNames() override;
  std::unique_ptr<Device> Open(const std::string& name) override;

 private:
  // The friendly name of a capture device on fd, empty when it is none.
  std::string CaptureDeviceName(int fd);
  V4l2Io& io_;
};

}  // namespace cam
