/*
 * Drives the controller firmware update as a state machine that moves at most one state per call
 * and returns 0 until it ends with 1 (done), 2 (failed) or 3 (failed in the boot-loader part). The
 * run loads the keys, checks the image, drains the port, reads the version and serial number,
 * sends the guarded update command, sends 0xA0 0xA4 and reopens the port, reads the boot-loader
 * version, then streams the firmware frames, each answered before the next. After another reopen
 * it reads the version again; if the boot loader is older than 104 it streams that image and reads
 * version and serial once more. Waits compare the core clock with the time stored by Note, and the
 * reopen states from 3000 are shared.
 */
#include "core/engine/FirmwareUpdate.h"

#include <cstdio>
#include <initializer_list>
#include <vector>

#include "core/engine/CoreClock.h"
#include "core/engine/FirmwareImage.h"
#include "core/engine/LinkStart.h"
#include "core/engine/LinkTimer.h"
#include "core/engine/Serial2.h"

std::atomic<uint8_t> FirmwareUpdatePending{0};
std::atomic<int32_t> FirmwareUpdateResult{0};
uint32_t ccversion_12 = 0;
uint32_t SN_21 = 0;
uint32_t Bo_1006 = 0;

namespace {

constexpr uint32_t kRequiredBootLoader = 104;

// state is the current step. afterVersion and afterSerial name where the shared version and serial
// reads (states 10 to 21) continue, afterReopen where the reopen sequence ends, and noted holds
// the clock time each wait counts from.
int32_t state = 0;
int32_t afterVersion = 0;
int32_t afterSerial = 0;
int32_t afterReopen = 0;
int32_t noted = 0;
FirmwareUpdateKeys keys;
uint8_t frame[kImageFrameSize];

void Line(const char* text) { QueueLinkProtocolLine(text); }

void LineNumber(const char* format, uint32_t value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  Line(text);
}

int32_t Now() { return CoreClockMs(); }

void Note() { noted = Now(); }

// False when no port exists or the write reports an error; no caller looks at the result.
bool Send(const uint8_t* data, uint32_t length) {
  uint32_t written = 0;
  return LinkDevice.serial && LinkDevice.serial->Write(data, length, written) == 0;
}

void Go(int32_t next) { state = next; }

void SendBytes(std::initializer_list<uint8_t> bytes) {
  const std::vector<uint8_t> data(bytes);
  Send(data.data(), static_cast<uint32_t>(data.size()));
  Note();
}

void SendAndGo(std::initializer_list<uint8_t> bytes, int32_t next) {
  SendBytes(bytes);
  Go(next);
}

void ReopenThen(int32_t next) {
  afterReopen = next;
  Go(3000);
}

uint32_t BigEndian(const uint8_t b[4]) {
  return static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 | static_cast<uint32_t>(b[2]) << 8 | b[3];
}

// One look at the port for an answer of n bytes within limitMs of the time noted: true with
// the answer read; on a time-out or an answer of another length the errors are logged and
// the machine goes to errorState.
enum class Answer { Waiting, Got, Failed };
Answer LookForAnswer(uint32_t n, int32_t limitMs, const char* timeoutText, const char* lengthText, int32_t errorState,
                     uint8_t* answer) {
  const uint32_t waiting = LinkDevice.serial ? LinkDevice.serial->BytesAvailable() : 0;
  // Fewer bytes than expected means waiting while the limit holds, and more bytes than expected
  // fails at once. With n = 4 and a limit of 800, three bytes at 900 ms log the time-out text and
  // then the length text, since 3 is not 4.
  if (waiting < n && Now() - noted <= limitMs) return Answer::Waiting;
  if (waiting < n) Line(timeoutText);
  if (waiting == n) {
    uint32_t got = 0;
    LinkDevice.serial->Read(answer, n, got);
    if (got == n) return Answer::Got;
  }
  Line(lengthText);
  Go(errorState);
  return Answer::Failed;
}

// NextImageFrame returning 0 means no whole chunk is left. The image is then done, so the closing
// bytes are sent and the port is reopened.
void SendFrameOrFinish(FirmwareImageKind kind, int32_t frameState) {
  if (NextImageFrame(kind, frame) == kImageFrameSize) {
    Send(frame, kImageFrameSize);
    Note();
    Go(frameState);
    return;
  }
  if (kind == FirmwareImageKind::Firmware) {
    Line("Update Last Message 1010");
    SendBytes({0x85, 0x01});
    ReopenThen(1020);
  } else {
    Line("Last Message 1022");
    SendBytes({0xA0, 0xA4});
    ReopenThen(1030);
  }
}

void FrameAnswer(int32_t limitMs, const char* timeoutText, const char* lengthText, const char* refusedText,
                 int32_t errorState, int32_t nextState) {
  uint8_t answer[10];
  if (LookForAnswer(10, limitMs, timeoutText, lengthText, errorState, answer) != Answer::Got) return;
  // A 10-byte answer whose first byte is not 0 refuses the frame; the other nine bytes are not
  // examined.
  if (answer[0] != 0) {
    Line(refusedText);
    Go(errorState);
    return;
  }
  Go(nextState);
}

// Resetting to 0 makes the next call start a fresh update from the key and image check.
int Finish(int result) {
  state = 0;
  return result;
}

}  // namespace

int32_t FirmwareUpdateState() { return state; }

int RunFirmwareUpdate(int portIndex, int baud, bool withTimeouts) {
  uint8_t answer[4];
  switch (state) {
    case 0:
      Line("Init Update");
      afterVersion = 20;
      afterSerial = 1000;
      // Without its keys or a sound image the update is refused before anything is sent.
      if (!LoadFirmwareUpdateKeys(keys) || !CheckImage(FirmwareImageKind::Firmware)) {
        Line("Update Error State 1000");
        Go(2000);
        break;
      }
      Go(10);
      break;
    // States 10, 8 and 9 wait 500 ms, then read off stale input, at most 10 bytes per step, until
    // the port is empty. Bytes still arriving 2000 ms after state 10 are an error.
    case 10:
      Note();
      Go(8);
      break;
    case 8:
      if (Now() - noted >= 500) Go(9);
      break;
    case 9: {
      const uint32_t waiting = LinkDevice.serial ? LinkDevice.serial->BytesAvailable() : 0;
      if (waiting == 0) {
        Go(11);
      } else if (Now() - noted > 2000) {
        Line("Update Error State 10");
        Go(2000);
      } else {
        uint8_t drop[10];
        uint32_t got = 0;
        LinkDevice.serial->Read(drop, waiting < 10 ? waiting : 10, got);
      }
      break;
    }
    case 11: SendAndGo({0x09}, 12); break;
    case 12:
      if (LookForAnswer(4, 800, "Update Error State 12_1", "Update Error State 12_2", 2000, answer) == Answer::Got) {
        ccversion_12 = static_cast<uint32_t>(FirmwareVersionFromBytes(answer, true));
        LineNumber("ccversion_12 : %u", ccversion_12);
        // The version read continues at afterVersion: 20 on the first pass and 1021 after the
        // firmware frames, so the same states serve both reads.
        Go(afterVersion);
      }
      break;
    case 20: SendAndGo({0x30}, 21); break;
    case 21:
      if (LookForAnswer(4, 500, "Update Error State 21_1", "Update Error State 21_2", 2000, answer) == Answer::Got) {
        SN_21 = BigEndian(answer);
        LineNumber("SN_21 : %u", SN_21);
        Go(afterSerial);
      }
      break;
    case 1000:
      if (CheckImage(FirmwareImageKind::Firmware) && OpenImage(FirmwareImageKind::Firmware)) {
        Go(1001);
      } else {
        Line("Update Error State 1000");
        Go(2000);
      }
      break;
    case 1001: {
      const uint8_t command[10] = {0xC9, 0xC8, 0, 0, 0, 1, keys.guard[0], keys.guard[1], keys.guard[2], keys.guard[3]};
      Send(command, sizeof command);
      Note();
      Go(1002);
      break;
    }
    case 1002:
      if (LookForAnswer(2, 500, "Update Error State 1002_1", "Update Error State 1002_3", 2000, answer) == Answer::Got) {
        // The answer must be exactly 0 followed by the acknowledgement byte from STUSB.SET.
        if (answer[0] != 0 || answer[1] != keys.acknowledgement) {
          Line("Update Error State 1002_2");
          Go(2000);
        } else {
          Go(1003);
        }
      }
      break;
    case 1003: SendAndGo({0xA0, 0xA4}, 1004); break;
    case 1004: ReopenThen(1005); break;
    case 1005: SendAndGo({0x09}, 1006); break;
    case 1006:
      if (LookForAnswer(4, 800, "Update Error State 1006_1", "Update Error State 1006_3", 2000, answer) == Answer::Got) {
        Bo_1006 = BigEndian(answer);
        LineNumber("Version Bo_1006 : %u", Bo_1006);
        // The boot-loader version is logged before its first byte is checked, and a nonzero first
        // byte ends the update with failure.
        if (answer[0] != 0) {
          Line("Update Error State 1006_2");
          Go(2000);
        } else {
          Go(1010);
        }
      }
      break;
    case 1010: SendFrameOrFinish(FirmwareImageKind::Firmware, 1011); break;
    case 1011:
      FrameAnswer(500, "Update Error State 1011_1", "Update Error State 1011_3", "Update Error State 1011_2", 2000,
                  1010);
      break;
    case 1020:
      // The version is cleared first, so a read that succeeds but yields 0 still fails in 1021; a
      // read that fails outright goes to 2000.
      ccversion_12 = 0;
      afterVersion = 1021;
      Go(10);
      break;
    case 1021:
      if (ccversion_12 == 0) {
        Line("Update Error State 1021_3");
        Go(2000);
      } else if (Bo_1006 >= kRequiredBootLoader) {
        Line("Update Done 1021");
        return Finish(1);
      } else {
        Line("Update Bo Required 1021");
        if (CheckImage(FirmwareImageKind::BootLoader) && OpenImage(FirmwareImageKind::BootLoader)) {
          Go(1022);
        } else {
          Line("Update Error State 1021_2");
          // Errors from here on pass through 2100 and end with result 3 instead of 2.
          Go(2100);
        }
      }
      break;
    case 1022: SendFrameOrFinish(FirmwareImageKind::BootLoader, 1023); break;
    case 1023:
      FrameAnswer(800, "Update Error State 1023_1", "Update Error State 1023_3", "Update Error State 1023_2", 2100,
                  1022);
      break;
    case 1030:
      ccversion_12 = 0;
      SN_21 = 0;
      afterVersion = 20;
      afterSerial = 1031;
      Go(10);
      break;
    case 1031:
      // The update counts as done only once both the version and the serial number read back
      // nonzero after the last reopen.
      if (ccversion_12 != 0 && SN_21 != 0) {
        Line("Update Done 1031");
        return Finish(1);
      }
      break;
    case 2000:
      Line("Update Error 2000");
      ReopenThen(2001);
      break;
    case 2001: return Finish(2);
    case 2100:
      Line("Update Error 2100");
      ReopenThen(2101);
      break;
    case 2101: return Finish(3);
    // The reopen sequence waits 7000 ms, closes the port, waits 800 ms, opens it with the caller's
    // settings, waits 800 ms, then goes on to afterReopen.
    case 3000:
      Note();
      Go(3001);
      break;
    case 3001:
      if (Now() - noted >= 7000) Go(3002);
      break;
    case 3002:
      Line("Update Try Close 3002");
      if (LinkDevice.serial) LinkDevice.serial->Close();
      Line("Update Closed 3002");
      Note();
      Go(3003);
      break;
    case 3003:
      if (Now() - noted >= 800) Go(3004);
      break;
    case 3004:
      Line("Update Try Open 3004");
      if (LinkDevice.serial) LinkDevice.serial->Open(portIndex, baud, withTimeouts);
      Line("Update Opened 3004");
      Note();
      Go(3005);
      break;
    case 3005:
      if (Now() - noted >= 800) Go(3006);
      break;
    case 3006: Go(afterReopen); break;
    default: Go(2000); break;
  }
  return 0;
}

bool FirmwareUpdateTick() {
  // A withdrawn request resets the state, so a later request starts again from state 0.
  if (!FirmwareUpdatePending.load()) {
    state = 0;
    return false;
  }
  const int result = RunFirmwareUpdate(LinkDevice.stPortIndex, 115200, true);
  if (result != 0) {
    // The result is stored before the request is cleared, so a thread that sees the request
    // cleared also finds the result.
    FirmwareUpdateResult.store(result);
    FirmwareUpdatePending.store(0);
  }
  return true;
}
