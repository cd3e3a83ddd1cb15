/*
 * Tests the V4L2 camera layer against FakeIo, which answers the ioctl, open, close and mmap calls
 * from scripted FakeNode descriptions, so no device file is touched. Each node stands for one
 * /dev/videoN with a card name, capability bits, pixel formats with their frame sizes, controls
 * that can be queried, and controls whose writes fail. FakeIo turns a descriptor into a node index
 * by subtracting 100. It records every S_FMT and every accepted S_CTRL in order, so tests can
 * compare what the layer asked for. The tests follow a device from listing and opening by card
 * name, through capabilities, format choice, controls and exposure units, to streaming with
 * REQBUFS, QBUF, DQBUF and requeueing.
 */
#include "platform/V4l2Camera.h"

#include <gtest/gtest.h>
#include <linux/videodev2.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <utility>

namespace {
using cam::Capability;
using cam::Control;
using cam::ControlRange;

// A recorded description of video devices, answered through the ioctl seam.
struct FakeNode {
  std::string card;
  // By default a node is a streaming video capture device; a test overwrites this to make a node
  // that is not one.
  uint32_t caps = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING;
  // Per pixel format its discrete sizes; a format with a single {0, w, h} entry is stepwise.
  std::vector<std::pair<uint32_t, std::vector<std::pair<uint32_t, uint32_t>>>> formats;
  // QUERYCTRL answers from this map by id, and any id not present fails with EINVAL.
  std::map<uint32_t, v4l2_queryctrl> controls;
  // S_CTRL on these ids fails and is not added to writes.
  std::set<uint32_t> refused;
};

// DevicePaths lists one /dev/videoN per node, and Ioctl finds the node from the descriptor that
// Open handed out.
class FakeIo : public cam::V4l2Io {
 public:
  std::vector<FakeNode> nodes;
  std::vector<std::pair<uint32_t, int32_t>> writes;  // S_CTRL in order
  std::vector<v4l2_pix_format> formatsSet;
  // Open adds one and Close subtracts one, so 0 means every descriptor was closed.
  int open = 0;
  bool stepwiseFirst = false;
  // Streaming: one YUYV picture queued per buffer.
  std::vector<std::vector<uint8_t>> buffers;
  // Buffer indices in QBUF order; DQBUF hands back and removes the front one.
  std::vector<uint32_t> queued;

  std::vector<std::string> DevicePaths() override {
    std::vector<std::string> p;
    for (size_t i = 0; i < nodes.size(); ++i) p.push_back("/dev/video" + std::to_string(i));
    return p;
  }
  int Open(const std::string& path) override {
    ++open;
    // The digits after "/dev/video" (10 characters) plus 100 form the descriptor, so /dev/video2
    // opens as 102.
    return 100 + std::stoi(path.substr(10));
  }
  void Close(int) override { --open; }
  void* Map(int, size_t length, int64_t offset) override {
    // The mmap offset is the buffer index that QUERYBUF reported, so Map returns that buffer's
    // bytes, or null if more than its 16 bytes are asked for.
    auto& b = buffers.at(static_cast<size_t>(offset));
    return length <= b.size() ? b.data() : nullptr;
  }
  void Unmap(void*, size_t) override {}

  int Ioctl(int fd, unsigned long request, void* arg) override {
    FakeNode& n = nodes.at(fd - 100);
    switch (request) {
      case VIDIOC_QUERYCAP: {
        auto* c = static_cast<v4l2_capability*>(arg);
        std::memset(c, 0, sizeof *c);
        std::memcpy(c->card, n.card.data(), std::min(n.card.size(), sizeof c->card));
        // The node's bits are returned as device_caps, and V4L2_CAP_DEVICE_CAPS in capabilities
        // says that field is valid.
        c->capabilities = n.caps | V4L2_CAP_DEVICE_CAPS;
        c->device_caps = n.caps;
        return 0;
      }
      case VIDIOC_ENUM_FMT: {
        auto* d = static_cast<v4l2_fmtdesc*>(arg);
        // An index past the last format ends the enumeration with EINVAL.
        if (d->index >= n.formats.size()) return Fail();
        d->pixelformat = n.formats[d->index].first;
        return 0;
      }
      case VIDIOC_ENUM_FRAMESIZES: {
        auto* s = static_cast<v4l2_frmsizeenum*>(arg);
        for (auto& [fourcc, sizes] : n.formats) {
          if (fourcc != s->pixel_format) continue;
          if (s->index >= sizes.size()) return Fail();
          // A first element of 0 marks a stepwise entry whose largest size is the second element
          // wide and half of it high, so {0, 800} gives 800 × 400.
          if (sizes[s->index].first == 0) {
            s->type = V4L2_FRMSIZE_TYPE_STEPWISE;
            s->stepwise.max_width = sizes[s->index].second;
            s->stepwise.max_height = sizes[s->index].second / 2;
          } else {
            s->type = V4L2_FRMSIZE_TYPE_DISCRETE;
            s->discrete.width = sizes[s->index].first;
            s->discrete.height = sizes[s->index].second;
          }
          return 0;
        }
        return Fail();
      }
      case VIDIOC_S_FMT: {
        auto* f = static_cast<v4l2_format*>(arg);
        formatsSet.push_back(f->fmt.pix);
        // The line pitch comes back as two bytes per pixel.
        f->fmt.pix.bytesperline = f->fmt.pix.width * 2;
        return 0;
      }
      case VIDIOC_G_FMT: {
        auto* f = static_cast<v4l2_format*>(arg);
        // G_FMT always reports a 4 × 2 YUYV picture with 8 bytes per line, which is 16 bytes, the
        // size of each buffer below.
        f->fmt.pix.width = 4;
        f->fmt.pix.height = 2;
        f->fmt.pix.pixelformat = V4L2_PIX_FMT_YUYV;
        f->fmt.pix.bytesperline = 8;
        return 0;
      }
      case VIDIOC_QUERYCTRL: {
        auto* q = static_cast<v4l2_queryctrl*>(arg);
        auto it = n.controls.find(q->id);
        if (it == n.controls.end()) return Fail();
        *q = it->second;
        return 0;
      }
      case VIDIOC_S_CTRL: {
        auto* c = static_cast<v4l2_control*>(arg);
        if (n.refused.count(c->id)) return Fail();
        writes.emplace_back(c->id, c->value);
        return 0;
      }
      case VIDIOC_REQBUFS: {
        auto* r = static_cast<v4l2_requestbuffers*>(arg);
        // Allocates as many buffers as requested, each 16 zero bytes, and drops any earlier ones.
        buffers.assign(r->count, std::vector<uint8_t>(16, 0));
        return 0;
      }
      case VIDIOC_QUERYBUF: {
        auto* b = static_cast<v4l2_buffer*>(arg);
        b->length = 16;
        b->m.offset = b->index;
        return 0;
      }
      case VIDIOC_QBUF: queued.push_back(static_cast<v4l2_buffer*>(arg)->index); return 0;
      case VIDIOC_DQBUF: {
        // With nothing queued, DQBUF fails with EAGAIN.
        if (queued.empty()) return Fail(EAGAIN);
        auto* b = static_cast<v4l2_buffer*>(arg);
        b->index = queued.front();
        b->bytesused = 16;
        queued.erase(queued.begin());
        return 0;
      }
      case VIDIOC_STREAMON:
      case VIDIOC_STREAMOFF: return 0;
    }
    // Any request not handled above fails with EINVAL.
    return Fail();
  }

 private:
  static int Fail(int e = EINVAL) {
    errno = e;
    return -1;
  }
};

// Builds a control with step 1 and the given bounds and default; flags stay zero, so the control
// is enabled.
v4l2_queryctrl Range(uint32_t id, int32_t min, int32_t max, int32_t def = 0) {
  v4l2_queryctrl q{};
  q.id = id;
  q.minimum = min;
  q.maximum = max;
  q.step = 1;
  q.default_value = def;
  return q;
}

// Gives three discrete pairs: YUYV at 640 × 480 and 320 × 240, then MJPEG at 1280 × 720.
FakeNode Camera(const std::string& card) {
  FakeNode n;
  n.card = card;
  n.formats = {{V4L2_PIX_FMT_YUYV, {{640, 480}, {320, 240}}}, {V4L2_PIX_FMT_MJPEG, {{1280, 720}}}};
  return n;
}
}  // namespace

TEST(V4l2Camera, ListsCaptureDevicesByCardNameWithoutKeepingThemOpen) {
  FakeIo io;
  FakeNode metadata = Camera("meta");
  metadata.caps = V4L2_CAP_META_CAPTURE;
  // The metadata node has no video capture and is left out. The 32-character name fills
  // v4l2_capability::card completely, leaving no terminating zero.
  io.nodes = {Camera("USB Camera A"), metadata, Camera(std::string(32, 'x'))};
  cam::V4l2Source source(io);
  EXPECT_EQ(source.DeviceNames(), (std::vector<std::string>{"USB Camera A", std::string(32, 'x')}));
  // Listing leaves no node open.
  EXPECT_EQ(io.open, 0);
  auto dev = source.Open(std::string(32, 'x'));
  ASSERT_TRUE(dev);
  EXPECT_EQ(io.open, 1);
  EXPECT_FALSE(source.Open("meta"));
  // Card names must match exactly, case included, and the metadata node cannot be opened by name.
  EXPECT_FALSE(source.Open("usb camera a"));
  dev.reset();
  EXPECT_EQ(io.open, 0);
}

TEST(V4l2Camera, CapabilitiesArePairsInEnumerationOrderAndTheIndexPicksThePair) {
  FakeIo io;
  FakeNode n = Camera("c");
  n.formats.push_back({V4L2_PIX_FMT_RGB24, {{0, 800}}});  // stepwise: its largest size
  io.nodes = {n};
  auto dev = cam::V4l2Source(io).Open("c");
  ASSERT_TRUE(dev);
  const std::vector<Capability> caps = dev->Capabilities();
  // Three discrete pairs, plus the stepwise format's largest size.
  ASSERT_EQ(caps.size(), 4u);
  const std::vector<std::tuple<uint32_t, uint32_t, uint32_t>> want = {{V4L2_PIX_FMT_YUYV, 640, 480},
                                                                      {V4L2_PIX_FMT_YUYV, 320, 240},
                                                                      {V4L2_PIX_FMT_MJPEG, 1280, 720},
                                                                      {V4L2_PIX_FMT_RGB24, 800, 400}};
  for (size_t i = 0; i < want.size(); ++i)
    EXPECT_EQ(std::make_tuple(caps[i].pixelFormat, caps[i].width, caps[i].height), want[i]) << i;

  // Index 2 picks the third pair, MJPEG 1280 × 720; index 4 is past the end and sends nothing.
  ASSERT_TRUE(dev->SetFormat(2));
  ASSERT_EQ(io.formatsSet.size(), 1u);
  EXPECT_EQ(io.formatsSet[0].pixelformat, V4L2_PIX_FMT_MJPEG);
  EXPECT_EQ(io.formatsSet[0].width, 1280u);
  EXPECT_FALSE(dev->SetFormat(4));
  EXPECT_EQ(io.formatsSet.size(), 1u);
}

TEST(V4l2Camera, ControlsMapToTheirV4l2CountersWithAutomaticModesOff) {
  FakeIo io;
  FakeNode n = Camera("c");
  for (uint32_t id : {V4L2_CID_EXPOSURE_ABSOLUTE, V4L2_CID_FOCUS_ABSOLUTE, V4L2_CID_BRIGHTNESS, V4L2_CID_CONTRAST,
                      V4L2_CID_SATURATION, V4L2_CID_SHARPNESS, V4L2_CID_BACKLIGHT_COMPENSATION,
                      V4L2_CID_WHITE_BALANCE_TEMPERATURE})
    n.controls[id] = Range(id, 0, 255);
  // Exposure's own range, 3 to 2047, feeds the log2 range check at the end of this test.
  n.controls[V4L2_CID_EXPOSURE_ABSOLUTE] = Range(V4L2_CID_EXPOSURE_ABSOLUTE, 3, 2047);
  n.refused = {V4L2_CID_AUTOBRIGHTNESS};  // a camera without automatic brightness
  io.nodes = {n};
  auto dev = cam::V4l2Source(io).Open("c");
  ASSERT_TRUE(dev);

  const struct {
    Control control;
    int32_t value;
    std::vector<std::pair<uint32_t, int32_t>> writes;
  } cases[] = {
      {Control::Exposure, -11, {{V4L2_CID_EXPOSURE_AUTO, V4L2_EXPOSURE_MANUAL}, {V4L2_CID_EXPOSURE_ABSOLUTE, 5}}},
      {Control::Focus, 12, {{V4L2_CID_FOCUS_AUTO, 0}, {V4L2_CID_FOCUS_ABSOLUTE, 12}}},
      {Control::WhiteBalance, 127, {{V4L2_CID_AUTO_WHITE_BALANCE, 0}, {V4L2_CID_WHITE_BALANCE_TEMPERATURE, 127}}},
      {Control::Brightness, 90, {{V4L2_CID_BRIGHTNESS, 90}}},
      {Control::Contrast, 80, {{V4L2_CID_CONTRAST, 80}}},
      {Control::Saturation, 50, {{V4L2_CID_SATURATION, 50}}},
      {Control::Sharpness, 0, {{V4L2_CID_SHARPNESS, 0}}},
      {Control::BacklightCompensation, 0, {{V4L2_CID_BACKLIGHT_COMPENSATION, 0}}},
  };
  // Exposure, focus and white balance first switch their automatic mode off and then write the
  // value, and -11 log2 seconds becomes 5 exposure units. Brightness records only its value and
  // still succeeds, although automatic brightness cannot be written on this camera.
  for (const auto& c : cases) {
    io.writes.clear();
    EXPECT_TRUE(dev->Set(c.control, c.value, true)) << static_cast<int>(c.control);
    EXPECT_EQ(io.writes, c.writes) << static_cast<int>(c.control);
  }

  ControlRange r;
  ASSERT_TRUE(dev->GetRange(Control::Contrast, &r));
  EXPECT_EQ(r.maximum, 255);
  // Exposure ranges read in log2 seconds: 3 × 100 µs is about 2^-12 s, 2047 × 100 µs about 2^-2 s.
  ASSERT_TRUE(dev->GetRange(Control::Exposure, &r));
  EXPECT_EQ(r.minimum, -12);
  EXPECT_EQ(r.maximum, -2);
}

TEST(V4l2Camera, MissingDisabledOrRefusedControlsFail) {
  FakeIo io;
  FakeNode n = Camera("c");
  n.controls[V4L2_CID_FOCUS_ABSOLUTE] = Range(V4L2_CID_FOCUS_ABSOLUTE, 0, 40);
  // A disabled control gives no range even though QUERYCTRL answers for it.
  n.controls[V4L2_CID_FOCUS_ABSOLUTE].flags = V4L2_CTRL_FLAG_DISABLED;
  n.controls[V4L2_CID_BRIGHTNESS] = Range(V4L2_CID_BRIGHTNESS, 0, 255);
  n.refused = {V4L2_CID_BRIGHTNESS};
  io.nodes = {n};
  auto dev = cam::V4l2Source(io).Open("c");
  ControlRange r;
  EXPECT_FALSE(dev->GetRange(Control::Focus, &r));
  // Sharpness is not among this node's controls at all.
  EXPECT_FALSE(dev->GetRange(Control::Sharpness, &r));
  EXPECT_TRUE(dev->GetRange(Control::Brightness, &r));
  // The range can be read, but the refused write makes Set fail.
  EXPECT_FALSE(dev->Set(Control::Brightness, 10, true));
}

TEST(V4l2Camera, ExposureUnitsFromLog2Seconds) {
  // The results fit units of 100 µs, rounded to nearest with a floor of 1: 2^-11 s is 4.9 units
  // and gives 5, 2^-13 s is 1.2 and gives 1, 2^-20 s is about 0.01 and is raised to 1, 2^-1 s
  // gives 5000, and 2^0 s gives 10000.
  const std::pair<int32_t, int32_t> cases[] = {{-11, 5}, {-13, 1}, {-20, 1}, {-1, 5000}, {0, 10000}};
  for (auto [log2, units] : cases) EXPECT_EQ(cam::ExposureUnitsFromLog2(log2), units) << log2;
}

TEST(V4l2Camera, StreamsYuyvFramesAsRgbAndRequeuesTheBuffers) {
  FakeIo io;
  io.nodes = {Camera("c")};
  auto dev = cam::V4l2Source(io).Open("c");
  cam::Frame f;
  // Before Start there is no stream, so reading fails.
  EXPECT_FALSE(dev->ReadFrame(&f));
  ASSERT_TRUE(dev->Start());
  // Start queues every buffer it requested, here four.
  ASSERT_EQ(io.queued.size(), 4u);
  // 4 × 2 pixels: white and black pairs (Y 235 / 16, neutral chroma).
  for (auto& b : io.buffers) b = {235, 128, 235, 128, 16, 128, 16, 128, 235, 128, 235, 128, 16, 128, 16, 128};
  ASSERT_TRUE(dev->ReadFrame(&f));
  EXPECT_EQ(f.kind, cam::Frame::Kind::Rgb);
  ASSERT_EQ(f.width, 4u);
  ASSERT_EQ(f.height, 2u);
  // RGB takes three bytes per pixel, so 4 × 2 × 3 = 24.
  ASSERT_EQ(f.data.size(), 24u);
  // Y 235 expands to 255 and Y 16 to 0; byte 6 is the first byte of pixel 2, which is black.
  EXPECT_EQ(f.data[0], 255);
  EXPECT_EQ(f.data[6], 0);
  EXPECT_EQ(io.queued.size(), 4u);  // every buffer went back
  dev->Stop();
  // After Stop, reading fails again.
  EXPECT_FALSE(dev->ReadFrame(&f));
}
