/*
 * Reads joysticks through the Linux joystick device nodes. LinuxSource keeps one descriptor and
 * the last known axes and buttons per js slot. Open drains the driver's initial events, GetPos
 * drains whatever is pending and maps the axes, and any read failure closes the slot so the next
 * call opens it again. CurrentSource hands out a test source when one is set, else a LinuxSource
 * made on first use.
 */
#include "platform/Joystick.h"

#include <fcntl.h>
#include <linux/joystick.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace joy {
namespace {
constexpr uint32_t kPosMax = 65535;
Source* override = nullptr;
}  // namespace

// Values below -32767 read as -32767. With rounding, 16384 gives (49151 × 65535 + 32767) / 65534 =
// 49152; 64-bit arithmetic is needed because the product exceeds 32 bits.
uint32_t MapAxis(int32_t raw) {
  if (raw < -32767) raw = -32767;
  if (raw > 32767) raw = 32767;
  // Linear onto 0..65535, rounded: -32767 -> 0, 0 -> 32768, 32767 -> 65535.
  const int64_t shifted = static_cast<int64_t>(raw) + 32767;
  return static_cast<uint32_t>((shifted * kPosMax + 32767) / 65534);
}

LinuxSource::LinuxSource(std::string folder) : folder_(std::move(folder)) {}

LinuxSource::~LinuxSource() {
  for (unsigned i = 0; i < kMaxDevices; ++i) Close(i);
}

unsigned LinuxSource::NumDevs() {
  unsigned n = 0;
  // Nodes are counted, not a range: with only js0 and js5 present the count is 2, though id 1 has
  // no device.
  for (unsigned i = 0; i < kMaxDevices; ++i) {
    struct stat st{};
    if (::stat((folder_ + "/js" + std::to_string(i)).c_str(), &st) == 0) ++n;
  }
  return n;
}

bool LinuxSource::Open(unsigned id) {
  if (id >= kMaxDevices) return false;
  Device& d = dev_[id];
  // An already open slot returns true without draining.
  if (d.fd >= 0) return true;
  const std::string path = folder_ + "/js" + std::to_string(id);
  d.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (d.fd < 0) return false;
  // State is cleared so nothing from a device that was in this slot before survives the reopen.
  d.axis[0] = d.axis[1] = d.axis[2] = 0;
  d.buttons = 0;
  // The driver starts with one event per axis and button (flagged as initial state).
  return Drain(id);
}

void LinuxSource::Close(unsigned id) {
  Device& d = dev_[id];
  if (d.fd >= 0) ::close(d.fd);
  d.fd = -1;
}

bool LinuxSource::Drain(unsigned id) {
  Device& d = dev_[id];
  for (;;) {
    js_event ev{};
    const ssize_t n = ::read(d.fd, &ev, sizeof ev);
    if (n == static_cast<ssize_t>(sizeof ev)) {
      // The initial-state flag is stripped so those events update the state like live ones; only
      // axes 0 to 2 and buttons 0 to 31 are kept.
      const unsigned type = ev.type & ~static_cast<unsigned>(JS_EVENT_INIT);
      if (type == JS_EVENT_AXIS && ev.number < 3) d.axis[ev.number] = ev.value;
      if (type == JS_EVENT_BUTTON && ev.number < 32) {
        const uint32_t bit = 1u << ev.number;
        d.buttons = ev.value ? (d.buttons | bit) : (d.buttons & ~bit);
      }
      continue;
    }
    if (n == 0) return true;  // nothing more (only a plain file ends like this)
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    if (n < 0 && errno == EINTR) continue;
    Close(id);  // unplugged, or a torn record
    return false;
  }
}

bool LinuxSource::GetDevCaps(unsigned id, Caps& caps) {
  if (!Open(id)) return false;
  // The range is 0..65535 whatever the device; the button count stays 0 when the ioctl fails.
  caps = Caps{};
  caps.xMax = caps.yMax = kPosMax;
  unsigned char buttons = 0;
  if (::ioctl(dev_[id].fd, JSIOCGBUTTONS, &buttons) == 0) caps.numButtons = buttons;
  return true;
}

bool LinuxSource::GetPos(unsigned id, Position& pos) {
  if (!Open(id)) return false;
  // A device opened by this call has just been drained; draining again only picks up newer events.
  if (!Drain(id)) return false;
  const Device& d = dev_[id];
  pos.x = MapAxis(d.axis[0]);
  pos.y = MapAxis(d.axis[1]);
  pos.z = MapAxis(d.axis[2]);
  pos.buttons = d.buttons;
  return true;
}

Source& CurrentSource() {
  if (override) return *override;
  // Made on the first call that finds no test source.
  static LinuxSource system;
  return system;
}

void UseSource(Source* source) { override = source; }

}  // namespace joy
