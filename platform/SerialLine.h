#pragma once
#include <termios.h>

#include <cstddef>
#include <cstdint>
#include <string>

// A serial port as a byte stream, raw 8N1, for the controller that is driven over a virtual
// COM port. Ports are numbered 0..63 as COM1..COM64; each stands for a device path (see
// ComPortDevicePath).
class SerialLine {
 public:
  SerialLine() = default;
  ~SerialLine() { Close(); }
  SerialLine(const SerialLine&) = delete;
  SerialLine& operator=(const SerialLine&) = delete;

  // Opens the port exclusively at the baud rate; withTimeouts: a read gives up after 10 ms.
  // Bytes that waited from before are dropped. False when the port does not open.
  bool Open(int portIndex, int baud, bool withTimeouts);
  bool Close();
  bool IsOpen() const { return fd_ >= 0; }
  // Writes the whole buffer (bounded by the write time-out); false on failure.
  bool Write(const uint8_t* data, size_t length, size_t& written);
  // How long a write may wait for the port to take its bytes (100 ms unless set).
  void SetWriteTimeout(int milliseconds) { writeTimeoutMs_ = milliseconds; }
  // Bytes waiting in the input queue; 0 on failure.
  int BytesAvailable();
  // Reads up to length bytes that are waiting.
  size_t Read(uint8_t* buffer, size_t length);

 private:
  int fd_ = -1;
  bool timeouts_ = false;
  int writeTimeoutMs_ = 100;
  termios settings_{};
};

// The device path of a COM port index 0..63: an override set in this process, else the
// settings value "Software\Talvio\Quorvex\SerialPorts" COMn, else the default list
// (/dev/ttyUSB0, /dev/ttyACM0, /dev/ttyS0, /dev/ttyUSB1, ...).
std::string ComPortDevicePath(int portIndex);
// An override for one port of this process (empty: none), e.g. the simulated controller's
// pseudo-terminal.
void SetComPortOverride(int portIndex, const std::string& path);
// While disabled no port opens (the no-device choice).
void SetComPortsEnabled(bool enabled);
bool ComPortsEnabled();
