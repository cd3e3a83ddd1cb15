/*
 * Opens numbered serial ports as raw 8N1 byte streams and maps port numbers to device paths. A
 * number resolves through in-process overrides, then the settings store, then a fixed device list;
 * one mutex guards the overrides and the enable switch. Open closes any earlier port, locks the
 * device, sets raw mode and flushes stale bytes; Write and Read then use the non-blocking
 * descriptor and wait in short polls.
 */
#include "platform/SerialLine.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>

#include "platform/SettingsStore.h"

namespace {
constexpr const char* kPortKey = "Software\\Talvio\\Quorvex\\SerialPorts";

std::mutex overrideMutex;
std::map<int, std::string> overrides;
bool portsEnabled = true;

bool BaudConstant(int baud, speed_t& speed) {
  switch (baud) {
    case 4800: speed = B4800; return true;
    case 9600: speed = B9600; return true;
    case 19200: speed = B19200; return true;
    case 38400: speed = B38400; return true;
    case 57600: speed = B57600; return true;
    case 115200: speed = B115200; return true;
    case 230400: speed = B230400; return true;
    default: return false;
  }
}
}  // namespace

std::string ComPortDevicePath(int portIndex) {
  if (portIndex < 0 || portIndex > 63) return std::string();
  {
    std::lock_guard<std::mutex> lock(overrideMutex);
    auto it = overrides.find(portIndex);
    if (it != overrides.end()) return it->second;
  }
  const std::string name = "COM" + std::to_string(portIndex + 1);
  if (const auto configured = store::ReadString(kPortKey, name); configured && !configured->empty()) return *configured;
  static const char* const kKinds[] = {"/dev/ttyUSB", "/dev/ttyACM", "/dev/ttyS"};
  // The three kinds take turns, then the number rises: index 4 gives kinds[1] and 4/3 = 1, so
  // /dev/ttyACM1.
  return std::string(kKinds[portIndex % 3]) + std::to_string(portIndex / 3);
}

void SetComPortOverride(int portIndex, const std::string& path) {
  std::lock_guard<std::mutex> lock(overrideMutex);
  if (path.empty())
    overrides.erase(portIndex);
  else
    overrides[portIndex] = path;
}

void SetComPortsEnabled(bool enabled) {
  std::lock_guard<std::mutex> lock(overrideMutex);
  portsEnabled = enabled;
}

bool ComPortsEnabled() {
  std::lock_guard<std::mutex> lock(overrideMutex);
  return portsEnabled;
}

bool SerialLine::Open(int portIndex, int baud, bool withTimeouts) {
  Close();
  if (!ComPortsEnabled()) return false;
  const std::string path = ComPortDevicePath(portIndex);
  if (path.empty()) return false;
  // Non-blocking, so neither the open nor later reads wait on the line; Read and Write do their
  // own waiting.
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  // Not shared: a port another program holds is not opened.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  ::ioctl(fd, TIOCEXCL);
  termios t{};
  speed_t speed = B115200;
  // A rate outside the seven listed, such as 14400, fails the open rather than falling back to the
  // initial speed.
  if (::tcgetattr(fd, &t) != 0 || !BaudConstant(baud, speed)) {
    ::close(fd);
    return false;
  }
  cfmakeraw(&t);
  // Clears parity, two stop bits, character size and RTS/CTS flow control, so that CS8 below gives
  // 8N1 without hardware handshake.
  t.c_cflag &= ~static_cast<tcflag_t>(PARENB | CSTOPB | CSIZE | CRTSCTS);
  t.c_cflag |= CS8 | CREAD | CLOCAL;
  // With VMIN and VTIME both 0, read returns at once with whatever is queued.
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  cfsetispeed(&t, speed);
  cfsetospeed(&t, speed);
  if (::tcsetattr(fd, TCSANOW, &t) != 0) {
    ::close(fd);
    return false;
  }
  // What waited on the line from before is no answer to us.
  ::tcflush(fd, TCIOFLUSH);
  // The descriptor is kept only after every step succeeded; each failure above closes it, so a
  // failed Open leaves the line closed.
  fd_ = fd;
  timeouts_ = withTimeouts;
  settings_ = t;
  return true;
}

bool SerialLine::Close() {
  if (fd_ < 0) return false;
  // The exclusive mark outlives this descriptor while the far side keeps the line open.
  ::ioctl(fd_, TIOCNXCL);
  const bool ok = ::close(fd_) == 0;
  fd_ = -1;
  return ok;
}

bool SerialLine::Write(const uint8_t* data, size_t length, size_t& written) {
  written = 0;
  if (fd_ < 0) return false;
  int waited = 0;
  while (written < length) {
    const ssize_t w = ::write(fd_, data + written, length - written);
    if (w > 0) {
      written += static_cast<size_t>(w);
      continue;
    }
    if (w < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
    // waited counts stalled attempts, each followed by a poll of at most 1 ms; with the default
    // 100, the 101st stall gives up, and written tells how much went out.
    if (waited >= writeTimeoutMs_) return false;
    pollfd p{fd_, POLLOUT, 0};
    ::poll(&p, 1, 1);
    ++waited;
  }
  return true;
}

int SerialLine::BytesAvailable() {
  if (fd_ < 0) return 0;
  int waiting = 0;
  if (::ioctl(fd_, FIONREAD, &waiting) != 0) return 0;
  return waiting;
}

size_t SerialLine::Read(uint8_t* buffer, size_t length) {
  if (fd_ < 0 || length == 0) return 0;
  size_t got = 0;
  while (got < length) {
    const ssize_t r = ::read(fd_, buffer + got, length - got);
    if (r > 0) {
      got += static_cast<size_t>(r);
      continue;
    }
    if (r < 0 && errno == EINTR) continue;
    // Without time-outs the loop ends at the first empty read, returning only what was already
    // queued.
    if (!timeouts_) break;
    // With time-outs a read waits up to 10 ms for the rest.
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, 10) <= 0) break;
  }
  return got;
}
