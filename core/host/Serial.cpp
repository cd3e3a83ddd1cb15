#include "core/host/Serial.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <QString>

#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "core/engine/CoreEnvironment.h"
#include "core/engine/InProcessChannel.h"
#include "core/engine/UsbLink.h"
#include "core/host/CoreCounterKey.h"
#include "core/host/CoreFileTransfer.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "platform/SettingsStore.h"
#include "run/JobRun.h"
#include "sim/SimRegistration.h"

namespace {
constexpr const char* kPortNames[] = {"COM1", "COM2", "COM3", "COM4", "COM5", "COM6",
                                      "COM7", "COM8", "COM9", "COM10", "COM11", "COM12"};
constexpr const char* kPortKey = "Software\\Talvio\\Quorvex\\SerialPorts";
constexpr int kWriteTimeoutMs = 1000;

void ShowMessageBox(const char* text) { ShowPlainMessage(QString::fromUtf8(text)); }
Serial::MessageHandler messageHandler = &ShowMessageBox;

void CoreProtocol(const char* text) { ProtocolLine(text); }

bool BaudConstant(int baud, speed_t& speed) {
  switch (baud) {
    case 4800: speed = B4800; return true;
    case 9600: speed = B9600; return true;
    case 19200: speed = B19200; return true;
    case 38400: speed = B38400; return true;
    case 57600: speed = B57600; return true;
    case 115200: speed = B115200; return true;
    default: return false;
  }
}

// The protocol text of a sent line, cut to its 160-byte buffer: an "E" line keeps its
// line counter, every CR followed by another character becomes a blank.
std::string ProtocolText(const char* text) {
  constexpr size_t kBuffer = 160;
  std::string out;
  if (text[0] == 'E') {
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, " -%d-", static_cast<int>(JobLineCounter));
    const size_t keep = kBuffer - 1 - std::strlen(suffix);
    out.assign(text, std::min(std::strlen(text), keep));
    out += suffix;
  } else {
    out.assign(text, std::min(std::strlen(text), kBuffer - 1));
  }
  for (size_t i = 0; i + 1 < out.size(); ++i)
    if (out[i] == '\r') out[i] = ' ';
  return out;
}

// Writes all bytes; a port that does not take them within the time-out loses the rest.
bool WriteAll(int fd, const uint8_t* data, size_t n) {
  size_t done = 0;
  int waited = 0;
  while (done < n) {
    const ssize_t w = ::write(fd, data + done, n - done);
    if (w > 0) {
      done += static_cast<size_t>(w);
      continue;
    }
    if (w < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
    if (waited >= kWriteTimeoutMs) return false;
    pollfd p{fd, POLLOUT, 0};
    ::poll(&p, 1, 10);
    waited += 10;
  }
  return true;
}
}  // namespace

const char* Serial::PortName(int portIndex) {
  return portIndex >= 0 && portIndex < 12 ? kPortNames[portIndex] : kPortNames[0];
}

std::string Serial::PortDevicePath(int portIndex) {
  const int index = portIndex >= 0 && portIndex < 12 ? portIndex : 0;
  if (const auto configured = store::ReadString(kPortKey, kPortNames[index]); configured && !configured->empty())
    return *configured;
  static const char* const kKinds[] = {"/dev/ttyUSB", "/dev/ttyACM", "/dev/ttyS"};
  return std::string(kKinds[index % 3]) + std::to_string(index / 3);
}

void Serial::SetMessageHandler(MessageHandler handler) { messageHandler = handler ? handler : &ShowMessageBox; }

int Serial::Open(int portIndex, int baudRate) {
  if (UseInternalCore) {
    SetCoreProtocolSink(&CoreProtocol);
    if (!ExeDir.empty()) {
      SetCoreFolder(ExeDir);
      SetDefaultSystemFile(ExeDir + "resources/WVELKOR.SYS");
    }
    RefreshCoreCounterKey();
    // The controller link: real FTDI hardware when found, else the simulated controller.
    RegisterSimulatedController();
    SetDefaultCoreLink(&ControllerLink());
    vk_comm_open();
    return 1;
  }
  const std::string path = PortDevicePath(portIndex);
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return 0;
  // Not shared: a port another program holds is not opened.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return 0;
  }
  ::ioctl(fd, TIOCEXCL);
  termios t{};
  speed_t speed = B115200;
  if (::tcgetattr(fd, &t) != 0 || !BaudConstant(baudRate, speed)) {
    ::close(fd);
    return 0;
  }
  cfmakeraw(&t);
  t.c_cflag &= ~static_cast<tcflag_t>(PARENB | CSTOPB | CSIZE | CRTSCTS);
  t.c_cflag |= CS8 | CREAD | CLOCAL;
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  cfsetispeed(&t, speed);
  cfsetospeed(&t, speed);
  if (::tcsetattr(fd, TCSANOW, &t) != 0) {
    ::close(fd);
    return 0;
  }
  portHandle_ = fd;
  deviceControl_ = t;
  // The driver's queues need no sizing here.
  return 1;
}

bool Serial::Close() {
  if (UseInternalCore) {
    vk_comm_close();
    return true;
  }
  if (portHandle_ < 0) return false;
  const bool ok = ::close(portHandle_) == 0;
  portHandle_ = -1;
  return ok;
}

void Serial::SendString(const char* text) {
  if (!text) text = "";
  if (!ProtocolFileName.empty() && !CoreFileTransferActive) ProtocolLine(ProtocolText(text));
  if (UseInternalCore) {
    RefreshCoreCounterKey();
    vk_comm_puts(text);
  } else if (portHandle_ >= 0) {
    WriteAll(portHandle_, reinterpret_cast<const uint8_t*>(text), std::strlen(text));
  }
  LastSendTime = Tick;
}

bool Serial::SendByte(uint8_t byte) {
  if (!ProtocolFileName.empty() && !CoreFileTransferActive) {
    if (byte == 22)
      ProtocolLine("#SYN");
    else
      ProtocolLineFormat("#%03d", byte);
  }
  bool handed = false;
  if (UseInternalCore)
    handed = vk_comm_putc(static_cast<char>(byte));
  else if (portHandle_ >= 0)
    handed = WriteAll(portHandle_, &byte, 1);
  LastSendTime = Tick;
  return handed;
}

uint8_t Serial::ReadByte() {
  if (UseInternalCore) return static_cast<uint8_t>(vk_comm_getc());
  if (!BytesAvailable()) return 0;
  uint8_t byte = 0;
  if (::read(portHandle_, &byte, 1) != 1) {
    messageHandler("Fehler beim Empfangen");
    return 0;
  }
  return byte;
}

bool Serial::BytesAvailable() {
  if (UseInternalCore) return vk_comm_avail() != 0;
  if (portHandle_ < 0) return false;
  int waiting = 0;
  return ::ioctl(portHandle_, FIONREAD, &waiting) == 0 && waiting > 0;
}
