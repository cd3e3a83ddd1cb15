/*
 * Sends the link's status, read and write calls to the serial port when one exists, and otherwise
 * to the driver and its handle. When neither is there, each call returns FtInvalidHandle. Every
 * output is zeroed first, so a call that fails early leaves it at 0.
 */
#include "core/engine/LinkDeviceIo.h"

#include "core/engine/LinkStart.h"
#include "core/engine/Serial2.h"

ftd::Status DeviceQueueStatus(uint32_t& rx, uint32_t& tx) {
  rx = tx = 0;
  if (LinkDevice.serial) {
    // The serial kind reports only received bytes; tx stays 0 and the status is FtOk.
    rx = LinkDevice.serial->BytesAvailable();
    return ftd::FtOk;
  }
  if (!LinkDevice.driver || LinkDevice.handle == 0) return ftd::FtInvalidHandle;
  uint32_t events = 0;
  return LinkDevice.driver->GetStatus(LinkDevice.handle, rx, tx, events);
}

ftd::Status DeviceRead(uint8_t* buffer, uint32_t length, uint32_t& got) {
  got = 0;
  if (LinkDevice.serial) {
    LinkDevice.serial->Read(buffer, length, got);
    return ftd::FtOk;
  }
  if (!LinkDevice.driver || LinkDevice.handle == 0) return ftd::FtInvalidHandle;
  return LinkDevice.driver->Read(LinkDevice.handle, buffer, length, got);
}

ftd::Status DeviceWrite(const uint8_t* data, uint32_t length, uint32_t& written) {
  written = 0;
  // A non-zero result from the serial Write becomes FtIoError.
  if (LinkDevice.serial) return LinkDevice.serial->Write(data, length, written) == 0 ? ftd::FtOk : ftd::FtIoError;
  if (!LinkDevice.driver || LinkDevice.handle == 0) return ftd::FtInvalidHandle;
  return LinkDevice.driver->Write(LinkDevice.handle, data, length, written);
}
