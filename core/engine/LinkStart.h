#pragma once
#include <cstdint>
#include <string>

#include "platform/FtDriver.h"

class Serial2;

// The controller link's start-up, device search and close, and the device it found.

struct LinkDeviceData {
  ftd::Driver* driver = nullptr;  // FTDI kind: the driver of the device list
  ftd::Handle handle = 0;         // FTDI kind: the open device, 0 when none
  Serial2* serial = nullptr;      // ST kind: the open port; its presence selects the kind
  int32_t stPortIndex = -1;       // ST kind: the port found (0-based)
  bool started = false;           // InitReal ran
  bool closing = false;           // the link is being closed: waits inside the core end
};
extern LinkDeviceData LinkDevice;

extern int32_t LinkFirmwareVersion;
extern std::string HardwareNumberText;

// True when the link holds a Serial2 (the ST kind: 32-byte records, framed writes).
bool LinkIsSerialKind();

// Starts the link once per program run.
void InitReal();
void InitLink();
void CloseLink();
// The link's part of the core shutdown: stop at once, close, clear the started flag.
void ShutdownLink();

// The firmware version of the four version bytes (FTDI kind, or the ST kind's).
int32_t FirmwareVersionFromBytes(const uint8_t bytes[4], bool serialKind);
// A serial number text read as a number and divided by 10 until it is 99999 or less.
int32_t HardwareNumberOfSerial(const char* serialText);
