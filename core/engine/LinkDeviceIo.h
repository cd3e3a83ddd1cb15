#pragma once
#include <cstdint>

#include "platform/FtDriver.h"

// The link's access to its device, of either kind: the FTDI driver's calls, or the ST
// kind's COM port (framed writes). Without a device every call fails.
ftd::Status DeviceQueueStatus(uint32_t& rxBytes, uint32_t& txBytes);
ftd::Status DeviceRead(uint8_t* buffer, uint32_t length, uint32_t& bytesRead);
ftd::Status DeviceWrite(const uint8_t* data, uint32_t length, uint32_t& bytesWritten);
