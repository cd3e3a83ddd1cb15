/*
 * Brings up and takes down the link to the controller. InitLink resets the link state, work area
 * and timing, then lists the driver's devices. If any description begins with "TarUSB", it opens
 * the highest-numbered match through the driver; otherwise it probes COM ports for the serial
 * kind. Both paths read the firmware version and hardware number, send the start commands and
 * report through SetCoreConnectionState: 11 on failure paths, 10 once the device is open. Port
 * configuration then follows, and the link timer starts when CoreLinkMode is not zero. CloseLink
 * and ShutdownLink stop the timer before they release the device, and LinkDevice.started lets
 * InitReal and ShutdownLink act once per start.
 */
#include "core/engine/LinkStart.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/engine/BlockRing.h"
#include "core/engine/CoreClock.h"
#include "core/engine/CoreEnvironment.h"
#include "core/engine/CoreFrame.h"
#include "core/engine/CoreLog.h"
#include "core/engine/CoreParamTable.h"
#include "core/engine/CoreState.h"
#include "core/engine/LinkDeviceIo.h"
#include "core/engine/LinkState.h"
#include "core/engine/LinkTick.h"
#include "core/engine/LinkTimer.h"
#include "core/engine/LinkTiming.h"
#include "core/engine/LinkWorkArea.h"
#include "core/engine/Serial2.h"
#include "core/engine/SignalMap.h"
#include "platform/DeviceSelection.h"

LinkDeviceData LinkDevice;
// 0 until a version is read; InitLink resets it.
int32_t LinkFirmwareVersion = 0;
std::string HardwareNumberText = "00000";

namespace {
// The driver's list from the last InitLink; CloseLink clears it.
std::vector<ftd::DeviceInfo> deviceList;

void Trace(const char* text) { CoreProtocolLine(text); }

void TraceNumber(const char* format, uint32_t value) {
  char text[96];
  std::snprintf(text, sizeof text, format, value);
  CoreProtocolLine(text);
}

void Log(const char* format, long value) {
  if (!CoreLogOn()) return;
  char text[128];
  std::snprintf(text, sizeof text, format, value);
  CoreLogWrite(text);
}

// Zero-padded, not cut: 42 gives "00042".
std::string FiveDigits(int32_t n) {
  char text[16];
  std::snprintf(text, sizeof text, "%05d", static_cast<int>(n));
  return text;
}

// Waits up to limitMs for n bytes from the device, looking every stepMs; false when they
// did not come.
bool WaitForBytes(uint32_t n, int32_t stepMs, int32_t limitMs, int32_t* waited = nullptr) {
  // Spent time is counted in steps, not read from a clock. Without a serial port or handle, rx
  // stays 0 and the call waits out the whole limit. Example: step 50 and limit 500 give up to 11
  // looks over 500 ms.
  int32_t spent = 0;
  for (;;) {
    uint32_t rx = 0;
    if (LinkDevice.serial) {
      rx = LinkDevice.serial->BytesAvailable();
    } else if (LinkDevice.driver && LinkDevice.handle) {
      LinkDevice.driver->GetQueueStatus(LinkDevice.handle, rx);
    }
    if (rx >= n) {
      if (waited) *waited = spent;
      return true;
    }
    if (spent >= limitMs) {
      if (waited) *waited = spent;
      return false;
    }
    LinkWaitMs(stepMs);
    spent += stepMs;
  }
}

// A probe of an ST port: open, ask for the version, count what answers, close.
bool ProbeStPort(int port) {
  Serial2 probe;
  if (!probe.Open(port, 115200, true)) return false;
  const uint8_t vers = kCmdVersion;
  uint32_t written = 0;
  probe.Write(&vers, 1, written);
  int32_t waited = 0;
  uint32_t bytes = 0;
  // Up to 100 waits of 1 ms; the count is read again afterwards, and only exactly four bytes count
  // as a controller.
  while (waited < 100) {
    bytes = probe.BytesAvailable();
    if (bytes >= 4) break;
    LinkWaitMs(1);
    ++waited;
  }
  bytes = probe.BytesAvailable();
  Log("Wartezeit    = %d\n", waited);
  if (bytes == 4) Log("Bytes found  = 4\n", 0);
  else if (bytes != 0) Log("Bytes found  = %d\n", static_cast<long>(bytes));
  probe.Close();
  return bytes == 4;
}

// The start of both kinds: Reset (answered), Stop with its post-stop count, and the spindle
// override at 128.
void SendResetStopAndOverride() {
  SendShortCommand(kCmdReset, 0, 1);
  AddOutstanding();
  SendShortCommand(kCmdStop, 0, 1);
  LinkVars.postStop = 5;
  SendShortCommand(kCmdSpindleOverride, 128, 2);
}

// Nulling the pointer makes LinkIsSerialKind false and sends the Device calls to the driver path.
void DeleteSerial() {
  if (LinkDevice.serial) {
    LinkDevice.serial->Close();
    delete LinkDevice.serial;
    LinkDevice.serial = nullptr;
  }
}

// Goes to the driver when no serial port exists, so it needs a driver set.
bool ReadFour(uint8_t bytes[4]) {
  uint32_t got = 0;
  if (LinkDevice.serial)
    LinkDevice.serial->Read(bytes, 4, got);
  else
    LinkDevice.driver->Read(LinkDevice.handle, bytes, 4, got);
  return got == 4;
}

void SearchStController() {
  CoreLogWrite("Suche ST     = 1\n");
  Trace("Velkor : Suche ST-Controller");
  int found = -1;
  const int saved = CoreParamValue(CP_USBCOM);
  // CP_USBCOM holds the port 1-based. The saved port is probed first, then ports 0 to 63, stopping
  // at the first that answers.
  if (saved > 0) {
    Log("Saved COM    = %d\n", saved);
    if (ProbeStPort(saved - 1)) found = saved - 1;
  }
  for (int p = 0; found < 0 && p < 64; ++p) {
    Log("Try COM port = %d\n", p + 1);
    if (ProbeStPort(p)) found = p;
  }
  if (found < 0) {
    Trace("Velkor : kein Controller gefunden");
    SetCoreConnectionState(11);
    return;
  }
  // The probe and the working port are opened with different last arguments.
  LinkDevice.serial = new Serial2;
  if (!LinkDevice.serial->Open(found, 115200, false)) {
    DeleteSerial();
    SetCoreConnectionState(11);
    return;
  }
  Log("ST ComPort   = %ld\n", found + 1);
  TraceNumber("Velkor : ST-Controller an COM%u", static_cast<uint32_t>(found + 1));
  SendShortCommand(kCmdVersion, 0, 1);
  uint8_t bytes[4] = {0, 0, 0, 0};
  if (!WaitForBytes(4, 50, 500)) SetCoreConnectionState(11);
  ReadFour(bytes);
  LinkFirmwareVersion = FirmwareVersionFromBytes(bytes, true);
  Log("Version      = %ld\n", LinkFirmwareVersion);
  TraceNumber("Velkor : Version %u", static_cast<uint32_t>(LinkFirmwareVersion));
  SetCoreConnectionState(10);
  SendShortCommand(kCmdSerial, 0, 1);
  uint8_t serial[4] = {0, 0, 0, 0};
  if (!WaitForBytes(4, 50, 500)) SetCoreConnectionState(11);
  ReadFour(serial);
  // The four answer bytes form the number with the first byte highest.
  const uint32_t number = static_cast<uint32_t>(serial[0]) << 24 | static_cast<uint32_t>(serial[1]) << 16 |
                          static_cast<uint32_t>(serial[2]) << 8 | serial[3];
  char text[16];
  // %05u pads to five digits but does not shorten; a ten-digit number still fits the 16 bytes.
  std::snprintf(text, sizeof text, "%05u", number);
  HardwareNumberText = text;
  if (CoreLogOn()) CoreLogWrite(("HW Nummer    = " + HardwareNumberText + "\n").c_str());
  TraceNumber("Velkor : Hardware %05u", number);
  Trace("Velkor : Reset, Stop, DrehOvr 128, Prell 20");

  SendResetStopAndOverride();
  SendShortCommand(kCmdDebounce, 20, 2);
  // Hardware numbers whose first digit is 5 to 8 get an input mapping instead of kCmdEStop.
  const char first = HardwareNumberText.empty() ? '0' : HardwareNumberText[0];
  if (first >= '5' && first <= '8')
    MapInputSignal(247, 1, 7, 1);
  else
    SendShortCommand(kCmdEStop, 0, 2);
  // Saved 1-based, so the next start probes this port first.
  CoreParamTable[CP_USBCOM].value = found + 1;
  LinkDevice.stPortIndex = found;
  LinkTiming.periodMs = 1;
}

void OpenFtdiController(ftd::Driver& driver) {
  // The controller is the candidate with the highest number, also its hardware number.
  int best = -1;
  int32_t bestNumber = -1;
  for (size_t i = 0; i < deviceList.size(); ++i) {
    const ftd::DeviceInfo& d = deviceList[i];
    // A candidate's description must begin with "TarUSB" and contain "Kesmar" after those six
    // characters; otherwise it is skipped.
    if (std::strncmp(d.description, "TarUSB", 6) != 0) continue;
    if (std::strlen(d.description) < 6 || !std::strstr(d.description + 6, "Kesmar")) continue;
    const int32_t n = HardwareNumberOfSerial(d.serialNumber);
    // Strictly greater, so of equal numbers the earlier entry wins.
    if (n > bestNumber) {
      bestNumber = n;
      best = static_cast<int>(i);
    }
  }
  if (best < 0) {
    SetCoreConnectionState(11);
    return;
  }
  char serial[17] = {};
  // The zeroed 17-byte buffer ends a full 16-character serial with a NUL.
  std::memcpy(serial, deviceList[static_cast<size_t>(best)].serialNumber, 16);
  ftd::Status s = driver.OpenBySerialNumber(serial, LinkDevice.handle);
  if (s != ftd::FtOk) {
    LinkDevice.handle = 0;
    LogFtError(6, s);
    SetCoreConnectionState(11);
    return;
  }
  LinkDevice.driver = &driver;
  Trace("Velkor : FTDI-Controller geöffnet");
  TraceNumber("Velkor : Hardware %05u", static_cast<uint32_t>(bestNumber));
  const auto fail = [](int where, ftd::Status status) {
    LogFtError(where, status);
    SetCoreConnectionState(11);
  };
  if ((s = driver.ResetDevice(LinkDevice.handle)) != ftd::FtOk) return fail(18, s);
  if ((s = driver.SetTimeouts(LinkDevice.handle, 1000, 1000)) != ftd::FtOk) return fail(18, s);
  if ((s = driver.SetBaudRate(LinkDevice.handle, 3000000)) != ftd::FtOk) return fail(7, s);
  if ((s = driver.SetDataCharacteristics(LinkDevice.handle, ftd::kBits8, ftd::kStopBits1, ftd::kParityNone)) !=
      ftd::FtOk)
    return fail(8, s);
  // Both queues are emptied before the first command, so the version answer is not mixed with
  // older bytes.
  driver.Purge(LinkDevice.handle, ftd::kPurgeRx | ftd::kPurgeTx);
  SetCoreConnectionState(10);
  driver.SetLatencyTimer(LinkDevice.handle, static_cast<uint8_t>(LinkTiming.latencyMs));
  HardwareNumberText = FiveDigits(bestNumber);

  SendShortCommand(kCmdVersion, 0, 1);
  if (!WaitForBytes(4, 50, 500)) SetCoreConnectionState(11);
  // With link mode off, the version is not read and no start commands are sent.
  if (CoreLinkMode.load() == 0) return;
  uint8_t bytes[4] = {0, 0, 0, 0};
  ReadFour(bytes);
  LinkFirmwareVersion = FirmwareVersionFromBytes(bytes, false);
  Log("Version %ld\n", LinkFirmwareVersion);
  TraceNumber("Velkor : Version %u", static_cast<uint32_t>(LinkFirmwareVersion));
  SetCoreConnectionState(10);
  Trace("Velkor : Reset, Stop, DrehOvr 128, Konfig -9, Konfig -10");
  SendResetStopAndOverride();
  AddOutstanding();
  SendShortCommand(kCmdKonfig, -9, 2);
  AddOutstanding();
  SendShortCommand(kCmdKonfig, -10, 2);
  AddOutstanding();
}
}  // namespace

bool LinkIsSerialKind() { return LinkDevice.serial != nullptr; }

// Each byte holds two decimal digits, one per nibble, so four bytes give eight digits. Example: 01
// 02 03 04 gives 1020304, plus 2000000000 on the driver path gives 2001020304.
int32_t FirmwareVersionFromBytes(const uint8_t b[4], bool serialKind) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = v * 100 + (b[i] >> 4) * 10 + (b[i] & 0x0F);
  v += serialKind ? 4000000000u : 2000000000u;
  return static_cast<int32_t>(v);
}

// Reads at most 16 characters; atoll takes the leading digits, so a null or non-digit text gives
// 0. The sign is dropped, then the number is divided by 10 until it is at most 99999, keeping its
// first five digits: "1234567" gives 12345.
int32_t HardwareNumberOfSerial(const char* serialText) {
  char text[17] = {};
  if (serialText) std::strncpy(text, serialText, 16);
  long long n = std::atoll(text);
  if (n < 0) n = -n;
  while (n > 99999) n /= 10;
  return static_cast<int32_t>(n);
}

void InitReal() {
  // Runs InitLink only on the first call after start or after ShutdownLink.
  if (LinkDevice.started) return;
  InitLink();
  LinkDevice.started = true;
}

void InitLink() {
  Trace("Velkor : InitLink");
  LinkDevice.closing = false;
  if (CoreLogOn() && OpenCoreLogFile(true)) {
    CoreLogWrite(("WVELKOR.DEB - USB Protokoll - " + CoreVersionText + "\n").c_str());
    CloseCoreLogFile();
  }
  // Reset before the search, so a failed start leaves version 0 and "00000".
  ResetLinkState();
  if (!AllocateLinkWorkArea()) Trace("Velkor : kein Speicher für den Blockpuffer");
  ChooseLinkTiming();
  LinkFirmwareVersion = 0;
  HardwareNumberText = "00000";

  ftd::Driver& driver = SelectFtDriver();
  // Set before the search even for the serial kind; the Device calls still prefer the serial port
  // once one exists.
  LinkDevice.driver = &driver;
  LinkDevice.handle = 0;
  deviceList.clear();
  uint32_t count = 0;
  ftd::Status s = driver.CreateDeviceInfoList(count);
  if (s != ftd::FtOk) {
    LogFtError(4, s);
    SetCoreConnectionState(11);
  } else {
    Log("USB devices  = %d\n\n", static_cast<long>(count));
    TraceNumber("Velkor : USB-Geräte %u", count);
    deviceList.resize(count);
    uint32_t read = count;
    // Asked only when count is positive; read returns the real number of entries, and the list
    // shrinks to it.
    s = count > 0 ? driver.GetDeviceInfoList(deviceList.data(), read) : ftd::FtOk;
    if (s != ftd::FtOk) {
      LogFtError(5, s);
      deviceList.clear();
      SetCoreConnectionState(11);
    } else {
      deviceList.resize(read);
      bool candidate = false;
      for (size_t i = 0; i < deviceList.size(); ++i) {
        const ftd::DeviceInfo& d = deviceList[i];
        if (CoreLogOn()) {
          char text[512];
          std::snprintf(text, sizeof text,
                        "Device       = %d\nFlags        = 0x%x\nType         = 0x%x\nID           = 0x%x\n"
                        "LocId        = 0x%x\nSerialNumber = %.16s\nDescription  = %.64s\nftHandle     = 0x%x\n\n",
                        static_cast<int>(i), d.flags, d.type, d.id, d.locId, d.serialNumber, d.description,
                        d.handle);
          CoreLogWrite(text);
        }
        // One "TarUSB" prefix is enough to choose the driver path. OpenFtdiController also needs
        // "Kesmar", so it can fail with state 11 without any COM port being probed.
        candidate = candidate || std::strncmp(d.description, "TarUSB", 6) == 0;
      }
      if (!candidate)
        SearchStController();
      else
        OpenFtdiController(driver);
    }
  }
  // Done even when no device was found.
  Trace("Velkor : Port-Konfiguration");
  PushPortConfig(true);
  if (SpeedPwmOutputInverted()) EnqueueShortBlock(kBlockSpindle, 0);
  // Both times start now, so the first tick measures from the end of the start-up.
  LinkVars.lastCommandTime = CoreClockMs();
  LinkVars.lastStatusTime = CoreClockMs();
  if (CoreLinkMode.load() != 0) {
    StartLinkTimer(LinkTiming.periodMs);
    Trace("Velkor : Link-Timer gestartet");
  }
  if (CoreLogOn()) OpenCoreLogFile(false);
}

void CloseLink() {
  LinkDevice.closing = true;
  KillLinkTimer();
  // A tick that was still running has ended with the timer; give the device its time.
  UpdateCoreClock();
  const int32_t start = CoreClockMs();
  while (CoreClockMs() - start < 50) LinkWaitMs(1);
  FreeLinkWorkArea();
  if (LinkDevice.serial) {
    DeleteSerial();
  } else if (LinkDevice.driver && LinkDevice.handle) {
    // The driver device is reset before it is closed.
    LinkDevice.driver->ResetDevice(LinkDevice.handle);
    LinkDevice.driver->Close(LinkDevice.handle);
  }
  // Afterwards the Device calls return FtInvalidHandle until the next InitLink.
  LinkDevice.handle = 0;
  LinkDevice.driver = nullptr;
  deviceList.clear();
}

void ShutdownLink() {
  if (!LinkDevice.started) return;
  // The timer stops first, so that this thread alone drives the link from here on.
  LinkDevice.closing = true;
  KillLinkTimer();
  if (pAppPtr) {
    sofort_halten(false);
    // The outputs that the shutdown switched off still reach the controller, also when the
    // stop dropped the queue that held them.
    EnqueueShortBlock(kBlockOutputs, 0);
    // Up to 200 ticks are driven on this thread while link mode stays on, until the two pointers
    // of pAppPtr are equal. Each round still short of that waits 1 ms, at most about 200 ms in
    // all.
    for (int i = 0; i < 200 && CoreLinkMode.load() != 0 && pAppPtr->outUSB != pAppPtr->inzeiger; ++i) {
      LinkTick(1);
      if (pAppPtr->outUSB != pAppPtr->inzeiger) LinkWaitMs(1);
    }
  }
  CloseLink();
  // Clearing started lets a later InitReal start the link again.
  LinkDevice.started = false;
}
