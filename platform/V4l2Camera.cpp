/*
 * Implements the V4L2 camera backend over the V4l2Io seam. V4l2Source finds capture nodes by
 * opening each /dev/videoN and reading its name through VIDIOC_QUERYCAP, and it hands the open
 * descriptor to a V4l2Device. The device lists formats and sizes, sets a format or adopts the
 * current one, and maps controls onto V4L2 control IDs, with exposure given in log2 seconds. Start
 * maps the driver buffers and queues them, ReadFrame dequeues, decodes and requeues them, and Stop
 * frees them. Format state stored by KeepFormat drives Decode.
 */
#include "platform/V4l2Camera.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace cam {
namespace {
// The number of buffers asked of the driver; the driver may answer with a different count, and
// Start then works with req.count.
constexpr uint32_t kBufferCount = 4;
// Enumeration loops end here even when a driver keeps answering.
constexpr uint32_t kMaxEnumeration = 4096;

struct ControlIds {
  uint32_t id;
  // autoOffValue is the value written to autoId to turn the automatic mode off.
  uint32_t autoId;     // 0: no automatic mode
  int32_t autoOffValue;
};

ControlIds IdsOf(Control c) {
  switch (c) {
    case Control::Exposure: return {V4L2_CID_EXPOSURE_ABSOLUTE, V4L2_CID_EXPOSURE_AUTO, V4L2_EXPOSURE_MANUAL};
    case Control::Focus: return {V4L2_CID_FOCUS_ABSOLUTE, V4L2_CID_FOCUS_AUTO, 0};
    case Control::Brightness: return {V4L2_CID_BRIGHTNESS, V4L2_CID_AUTOBRIGHTNESS, 0};
    case Control::BacklightCompensation: return {V4L2_CID_BACKLIGHT_COMPENSATION, 0, 0};
    case Control::Contrast: return {V4L2_CID_CONTRAST, 0, 0};
    case Control::Saturation: return {V4L2_CID_SATURATION, 0, 0};
    case Control::Sharpness: return {V4L2_CID_SHARPNESS, 0, 0};
    case Control::WhiteBalance:
      return {V4L2_CID_WHITE_BALANCE_TEMPERATURE, V4L2_CID_AUTO_WHITE_BALANCE, 0};
  }
  // Reached only for a value outside the enumeration; id 0 makes the control ioctls fail.
  return {0, 0, 0};
}

int32_t Log2FromExposureUnits(int32_t units) {
  // Units are 100 µs, so 5 units is 5e-4 s, log2 of that is about -10.97, and it rounds to -11.
  // Values below 1 are treated as 1.
  return static_cast<int32_t>(std::lround(std::log2(std::max(units, 1) * 1e-4)));
}

uint8_t Clamp8(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// One YUYV pair of pixels to RGB (BT.601, limited range).
void YuyvToRgb(const uint8_t* in, uint8_t* out) {
  const int u = in[1] - 128, v = in[3] - 128;
  for (int k = 0; k < 2; ++k) {
    // Luma is scaled by 298/256 after removing the offset of 16. With Y=16 and U=V=128 every
    // channel is 0, and with Y=235 it is (219*298+128)>>8 = 255. The two pixels of a pair share U
    // and V.
    const int c = (in[k * 2] - 16) * 298;
    out[k * 3 + 0] = Clamp8((c + 409 * v + 128) >> 8);
    out[k * 3 + 1] = Clamp8((c - 100 * u - 208 * v + 128) >> 8);
    out[k * 3 + 2] = Clamp8((c + 516 * u + 128) >> 8);
  }
}
}  // namespace

std::vector<std::string> V4l2Io::DevicePaths() {
  std::vector<std::pair<long, std::string>> found;
  if (DIR* d = opendir("/dev")) {
    while (dirent* e = readdir(d)) {
      // Only names that are "video" followed by digits alone are kept; "video" itself and names
      // such as "video0p" are skipped.
      if (std::strncmp(e->d_name, "video", 5) != 0) continue;
      char* end = nullptr;
      const long n = std::strtol(e->d_name + 5, &end, 10);
      if (end == e->d_name + 5 || *end) continue;
      found.emplace_back(n, std::string("/dev/") + e->d_name);
    }
    closedir(d);
  }
  // The sort is by the parsed number, so /dev/video2 comes before /dev/video10.
  std::sort(found.begin(), found.end());
  std::vector<std::string> paths;
  for (auto& f : found) paths.push_back(std::move(f.second));
  return paths;
}

int V4l2Io::Open(const std::string& path) { return ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC); }
void V4l2Io::Close(int fd) { ::close(fd); }
int V4l2Io::Ioctl(int fd, unsigned long request, void* arg) {
  int r;
  // Retried while interrupted by a signal, so callers never see EINTR.
  do r = ::ioctl(fd, request, arg);
  while (r < 0 && errno == EINTR);
  return r;
}
void* V4l2Io::Map(int fd, size_t length, int64_t offset) {
  void* p = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, static_cast<off_t>(offset));
  return p == MAP_FAILED ? nullptr : p;
}
void V4l2Io::Unmap(void* address, size_t length) { ::munmap(address, length); }

V4l2Io& SystemV4l2Io() {
  static V4l2Io io;
  return io;
}

int32_t ExposureUnitsFromLog2(int32_t log2Seconds) {
  // The exponent is clamped to [-30, 10] before scaling. For -11 that gives 2^-11 * 1e4 ≈ 4.88,
  // which rounds to 5, and for -30 it gives about 9e-6, which rounds to 0 and is raised to 1.
  const double units = std::ldexp(1.0, std::clamp(log2Seconds, -30, 10)) * 1e4;
  return std::max<int32_t>(1, static_cast<int32_t>(std::lround(std::min(units, 2e9))));
}

V4l2Device::V4l2Device(V4l2Io& io, int fd, std::string name) : io_(io), fd_(fd), name_(std::move(name)) {}

V4l2Device::~V4l2Device() {
  Stop();
  io_.Close(fd_);
}

std::vector<Capability> V4l2Device::Capabilities() {
  // The list is cached after the first call even when it is empty, so a device that failed to
  // enumerate is not asked again.
  if (capabilitiesRead_) return capabilities_;
  capabilitiesRead_ = true;
  for (uint32_t f = 0; f < kMaxEnumeration; ++f) {
    v4l2_fmtdesc desc{};
    desc.index = f;
    desc.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    // The loop ends at the first failed index; drivers answer EINVAL past the last format.
    if (io_.Ioctl(fd_, VIDIOC_ENUM_FMT, &desc) < 0) break;
    for (uint32_t s = 0; s < kMaxEnumeration; ++s) {
      v4l2_frmsizeenum size{};
      size.index = s;
      size.pixel_format = desc.pixelformat;
      if (io_.Ioctl(fd_, VIDIOC_ENUM_FRAMESIZES, &size) < 0) break;
      if (size.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
        capabilities_.push_back({desc.pixelformat, size.discrete.width, size.discrete.height});
      } else {
        capabilities_.push_back({desc.pixelformat, size.stepwise.max_width, size.stepwise.max_height});
        // A stepwise or continuous size enumeration has only one entry, so the size loop ends
        // after recording its maximum.
        break;
      }
    }
  }
  return capabilities_;
}

bool V4l2Device::SetFormat(size_t capabilityIndex) {
  // Uses a copy of the cached list, so capabilityIndex refers to the enumeration order.
  const std::vector<Capability> caps = Capabilities();
  // The format cannot be changed while buffers are mapped.
  if (capabilityIndex >= caps.size() || streaming_) return false;
  v4l2_format fmt{};
  fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  fmt.fmt.pix.width = caps[capabilityIndex].width;
  fmt.fmt.pix.height = caps[capabilityIndex].height;
  fmt.fmt.pix.pixelformat = caps[capabilityIndex].pixelFormat;
  fmt.fmt.pix.field = V4L2_FIELD_ANY;
  // The driver may adjust the requested size or format, so the values it wrote back into fmt are
  // stored rather than the requested ones.
  return io_.Ioctl(fd_, VIDIOC_S_FMT, &fmt) >= 0 && KeepFormat(&fmt);
}

bool V4l2Device::TakeCurrentFormat() {
  v4l2_format fmt{};
  fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  return io_.Ioctl(fd_, VIDIOC_G_FMT, &fmt) >= 0 && KeepFormat(&fmt);
}

bool V4l2Device::KeepFormat(const void* format) {
  const v4l2_pix_format& pix = static_cast<const v4l2_format*>(format)->fmt.pix;
  // Decode and Start rely on these fields; a pixelFormat_ of 0 means no format has been stored
  // yet.
  pixelFormat_ = pix.pixelformat;
  width_ = pix.width;
  height_ = pix.height;
  bytesPerLine_ = pix.bytesperline;
  return true;
}

bool V4l2Device::GetRange(Control control, ControlRange* range) {
  v4l2_queryctrl q{};
  q.id = IdsOf(control).id;
  if (io_.Ioctl(fd_, VIDIOC_QUERYCTRL, &q) < 0 || (q.flags & V4L2_CTRL_FLAG_DISABLED)) return false;
  ControlRange r{q.minimum, q.maximum, q.step, q.default_value};
  // Exposure limits are reported in log2 seconds with step 1, matching the values Set expects for
  // this control.
  if (control == Control::Exposure)
    r = {Log2FromExposureUnits(q.minimum), Log2FromExposureUnits(q.maximum), 1, Log2FromExposureUnits(q.default_value)};
  // A null range only tests whether the control exists and is enabled.
  if (range) *range = r;
  return true;
}

bool V4l2Device::Set(Control control, int32_t value, bool manual) {
  const ControlIds ids = IdsOf(control);
  // With manual false the automatic mode is left as it is, and only the value is written.
  if (manual && ids.autoId) {
    // A camera without the automatic mode still takes the value.
    v4l2_control off{ids.autoId, ids.autoOffValue};
    io_.Ioctl(fd_, VIDIOC_S_CTRL, &off);
  }
  // Exposure arrives in log2 seconds and is turned into 100 µs units; every other control is
  // passed through unchanged.
  v4l2_control c{ids.id, control == Control::Exposure ? ExposureUnitsFromLog2(value) : value};
  return io_.Ioctl(fd_, VIDIOC_S_CTRL, &c) >= 0;
}

bool V4l2Device::Start() {
  if (streaming_) return true;
  // Without an earlier SetFormat, the driver's current format is adopted so that Decode knows the
  // layout.
  if (!pixelFormat_ && !TakeCurrentFormat()) return false;
  v4l2_requestbuffers req{};
  req.count = kBufferCount;
  req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  req.memory = V4L2_MEMORY_MMAP;
  // The driver may lower the buffer count; a count of 0 means it cannot stream with mapped memory.
  if (io_.Ioctl(fd_, VIDIOC_REQBUFS, &req) < 0 || req.count == 0) return false;
  streaming_ = true;  // from here Stop undoes what was done
  for (uint32_t i = 0; i < req.count && i < kMaxEnumeration; ++i) {
    v4l2_buffer b{};
    b.index = i;
    b.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    b.memory = V4L2_MEMORY_MMAP;
    if (io_.Ioctl(fd_, VIDIOC_QUERYBUF, &b) < 0) break;
    void* p = io_.Map(fd_, b.length, b.m.offset);
    if (!p) break;
    buffers_.push_back({p, b.length});
    // A buffer that was mapped but failed to queue is still in buffers_, so Stop unmaps it.
    if (io_.Ioctl(fd_, VIDIOC_QBUF, &b) < 0) break;
  }
  int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  // Fewer mapped buffers than the driver granted means one of the steps failed. Stop then releases
  // whatever was set up, because streaming_ is already true.
  if (buffers_.size() != req.count || io_.Ioctl(fd_, VIDIOC_STREAMON, &type) < 0) {
    Stop();
    return false;
  }
  return true;
}

void V4l2Device::Stop() {
  if (!streaming_) return;
  int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  io_.Ioctl(fd_, VIDIOC_STREAMOFF, &type);
  for (const Buffer& b : buffers_) io_.Unmap(b.address, b.length);
  buffers_.clear();
  v4l2_requestbuffers req{};
  req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  req.memory = V4L2_MEMORY_MMAP;
  // REQBUFS with a count of 0 makes the driver free its buffers, so the next Start can ask again.
  io_.Ioctl(fd_, VIDIOC_REQBUFS, &req);
  streaming_ = false;
}

bool V4l2Device::Decode(const uint8_t* data, size_t used, Frame* frame) const {
  frame->width = width_;
  frame->height = height_;
  if (pixelFormat_ == V4L2_PIX_FMT_MJPEG || pixelFormat_ == V4L2_PIX_FMT_JPEG) {
    frame->kind = Frame::Kind::Jpeg;
    frame->data.assign(data, data + used);
    // Compressed frames are passed through without decoding; only an empty buffer fails.
    return used > 0;
  }
  frame->kind = Frame::Kind::Rgb;
  // Without a stride from the driver, a tightly packed row is assumed. For YUYV at 640x480 that is
  // 1280 bytes per row, so 614400 bytes must have arrived.
  const size_t rowIn = bytesPerLine_ ? bytesPerLine_ : width_ * (pixelFormat_ == V4L2_PIX_FMT_YUYV ? 2 : 3);
  // The size check before the row loop keeps every row read inside the used bytes.
  if (size_t{height_} * rowIn > used || width_ == 0) return false;
  frame->data.resize(size_t{width_} * height_ * 3);
  for (uint32_t y = 0; y < height_; ++y) {
    const uint8_t* in = data + y * rowIn;
    uint8_t* out = &frame->data[size_t{y} * width_ * 3];
    if (pixelFormat_ == V4L2_PIX_FMT_YUYV) {
      if (rowIn < size_t{width_} * 2) return false;
      // Pixels are converted two at a time, since each YUYV pair shares its chroma.
      for (uint32_t x = 0; x + 1 < width_; x += 2) YuyvToRgb(in + x * 2, out + x * 3);
    } else if (pixelFormat_ == V4L2_PIX_FMT_RGB24) {
      if (rowIn < size_t{width_} * 3) return false;
      std::memcpy(out, in, size_t{width_} * 3);
    } else {
      // Any other pixel format fails, after the frame size has been set.
      return false;
    }
  }
  return true;
}

bool V4l2Device::ReadFrame(Frame* frame) {
  if (!streaming_ || !frame) return false;
  bool got = false;
  // Drain the queue: the newest picture is shown, older ones go back to the driver.
  for (uint32_t n = 0; n < buffers_.size(); ++n) {
    v4l2_buffer b{};
    b.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    b.memory = V4L2_MEMORY_MMAP;
    if (io_.Ioctl(fd_, VIDIOC_DQBUF, &b) < 0) break;
    if (b.index < buffers_.size() && !(b.flags & V4L2_BUF_FLAG_ERROR)) {
      // bytesused is capped at the mapped length, so Decode never reads past the mapping.
      const size_t used = std::min<size_t>(b.bytesused, buffers_[b.index].length);
      if (Decode(static_cast<const uint8_t*>(buffers_[b.index].address), used, frame)) {
        // Every decoded buffer gets a number, even one that a newer buffer overwrites in the same
        // call, so frame numbers can skip.
        frame->number = frames_++;
        got = true;
      }
    }
    // Every dequeued buffer is queued again, including failed or undecodable ones, so the driver
    // never runs short.
    io_.Ioctl(fd_, VIDIOC_QBUF, &b);
  }
  return got;
}

std::string V4l2Source::CaptureDeviceName(int fd) {
  v4l2_capability cap{};
  if (io_.Ioctl(fd, VIDIOC_QUERYCAP, &cap) < 0) return {};
  // When the driver reports per-node capabilities, those are used, because the device-wide set may
  // belong to other nodes.
  const uint32_t caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
  if (!(caps & V4L2_CAP_VIDEO_CAPTURE) || !(caps & V4L2_CAP_STREAMING)) return {};
  const char* card = reinterpret_cast<const char*>(cap.card);
  // The card field need not end with a NUL, so its length is bounded by the field size.
  return CutDeviceName(std::string(card, strnlen(card, sizeof cap.card)));
}

std::vector<std::string> V4l2Source::DeviceNames() {
  std::vector<std::string> names;
  for (const std::string& path : io_.DevicePaths()) {
    // Each node is opened only long enough to read its name and is closed again.
    const int fd = io_.Open(path);
    if (fd < 0) continue;
    std::string name = CaptureDeviceName(fd);
    io_.Close(fd);
    if (!name.empty()) names.push_back(std::move(name));
  }
  return names;
}

std::unique_ptr<Device> V4l2Source::Open(const std::string& name) {
  for (const std::string& path : io_.DevicePaths()) {
    const int fd = io_.Open(path);
    if (fd < 0) continue;
    // The first node by rising N with a matching name wins, and the returned device takes
    // ownership of its descriptor and closes it when destroyed.
    if (CaptureDeviceName(fd) == name) return std::make_unique<V4l2Device>(io_, fd, name);
    io_.Close(fd);
  }
  return nullptr;
}

}  // namespace cam
