#pragma once
#include <cstdint>
#include <string>

#include "platform/SerialLine.h"

// The program's one command channel to the controller. Every command line of every part
// of the program goes out through SendString, every reply byte comes back through
// ReadByte. Two transports: the in-process control core while UseInternalCore is set,
// otherwise a serial port "COM1".."COM12", which stands for a configurable device path.
class Serial {
 public:
  // 1 on success, 0 on failure. baudRate is the rate itself (4800..115200).
  int Open(int portIndex, int baudRate);
  bool Close();
  // Sends the whole text as it is (as a rule one command line ending in CR).
  void SendString(const char* text);
  bool SendByte(uint8_t byte);
  // The next reply byte, 0 when none waits.
  uint8_t ReadByte();
  bool BytesAvailable();

  // "COM1".."COM12" for the port indices 0..11; any other index is "COM1".
  static const char* PortName(int portIndex);
  // The device behind a port name: the settings value "Software\Talvio\Quorvex\SerialPorts"
  // of that name when it is set, else the default list (/dev/ttyUSB0, /dev/ttyACM0,
  // /dev/ttyS0, /dev/ttyUSB1, ...).
  static std::string PortDevicePath(int portIndex);

  // Where the channel's own messages go ("Fehler beim Empfangen"); a modal box by default.
  using MessageHandler = void (*)(const char* text);
  static void SetMessageHandler(MessageHandler handler);

 private:
  SerialLine port_;
};
