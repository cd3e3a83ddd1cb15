/*
 * Implements the command channel on one of two transports, chosen on every call by
 * UseInternalCore: the in-process core's vk_comm functions or a SerialLine port. Each sent line or
 * byte is first written to the protocol, except during a core file transfer, and stamps
 * LastSendTime for the receive side's keep-alive. Read errors on the port go to a replaceable
 * message handler, a modal box by default.
 */
#include "core/host/Serial.h"

#include <algorithm>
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
#include "run/JobRun.h"
#include "sim/SimRegistration.h"

namespace {
constexpr const char* kPortNames[] = {"COM1", "COM2", "COM3", "COM4", "COM5", "COM6",
                                      "COM7", "COM8", "COM9", "COM10", "COM11", "COM12"};
constexpr int kWriteTimeoutMs = 1000;

// Ports COM1..COM12; any other index is COM1.
int KnownPort(int portIndex) { return portIndex >= 0 && portIndex < 12 ? portIndex : 0; }

void ShowMessageBox(const char* text) { ShowPlainMessage(QString::fromUtf8(text)); }
Serial::MessageHandler messageHandler = &ShowMessageBox;

void CoreProtocol(const char* text) { ProtocolLine(text); }

// The protocol text of a sent line, cut to its 160-byte buffer: an "E" line keeps its
// line counter, every CR followed by another character becomes a blank.
std::string ProtocolText(const char* text) {
  constexpr size_t kBuffer = 160;
  std::string out;
  if (text[0] == 'E') {
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, " -%d-", static_cast<int>(JobLineCounter));
    // The text is cut first so the suffix always fits within the 159 characters.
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

}  // namespace

const char* Serial::PortName(int portIndex) {
  return kPortNames[KnownPort(portIndex)];
}

std::string Serial::PortDevicePath(int portIndex) {
  return ComPortDevicePath(KnownPort(portIndex));
}

// A null handler restores the default message box.
void Serial::SetMessageHandler(MessageHandler handler) { messageHandler = handler ? handler : &ShowMessageBox; }

// In core mode the core's protocol sink, folder, system file and counter key are set before its
// link is opened, and the result is always 1.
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
  // A port that does not take a line within a second loses the rest of it.
  port_.SetWriteTimeout(kWriteTimeoutMs);
  return port_.Open(KnownPort(portIndex), baudRate, false) ? 1 : 0;
}

bool Serial::Close() {
  if (UseInternalCore) {
    vk_comm_close();
    return true;
  }
  return port_.Close();
}

void Serial::SendString(const char* text) {
  if (!text) text = "";
  // Logged before sending, so the protocol shows the command ahead of any reply to it.
  if (!ProtocolFileName.empty() && !CoreFileTransferActive) ProtocolLine(ProtocolText(text));
  if (UseInternalCore) {
    RefreshCoreCounterKey();
    vk_comm_puts(text);
  } else if (port_.IsOpen()) {
    size_t written = 0;
    port_.Write(reinterpret_cast<const uint8_t*>(text), std::strlen(text), written);
  }
  // Stamped even when no port is open, so the keep-alive counts the attempt as a send.
  LastSendTime = Tick;
}

bool Serial::SendByte(uint8_t byte) {
  if (!ProtocolFileName.empty() && !CoreFileTransferActive) {
    // Byte 22 is logged as "#SYN", any other byte as three digits such as "#005".
    if (byte == 22)
      ProtocolLine("#SYN");
    else
      ProtocolLineFormat("#%03d", byte);
  }
  bool handed = false;
  if (UseInternalCore)
    handed = vk_comm_putc(static_cast<char>(byte));
  else if (port_.IsOpen()) {
    size_t written = 0;
    handed = port_.Write(&byte, 1, written);
  }
  LastSendTime = Tick;
  return handed;
}

uint8_t Serial::ReadByte() {
  if (UseInternalCore) return static_cast<uint8_t>(vk_comm_getc());
  if (!BytesAvailable()) return 0;
  uint8_t byte = 0;
  // A failed read reports through the handler and returns 0, as for an empty port.
  if (port_.Read(&byte, 1) != 1) {
    messageHandler("Fehler beim Empfangen");
    return 0;
  }
  return byte;
}

bool Serial::BytesAvailable() {
  if (UseInternalCore) return vk_comm_avail() != 0;
  return port_.BytesAvailable() > 0;
}
