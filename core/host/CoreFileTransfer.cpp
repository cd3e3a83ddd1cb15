/*
 * Runs a controller file transfer as a state machine that the heartbeat advances one sub-state per
 * call of RunCoreFileTransfer. A transfer starts in 200 by sending "@M9" and waiting for its
 * reply. CoreFileTransferKind then chooses fetch (230..232), send (240..244) or remove (280, 281).
 * Every path ends through 252 and 253, which close the exchange file, send "@M0", publish the
 * result and pop the program state. The receive side reports through CommaLineReceived,
 * ReplyReceived and the ACK/NAK event flags. TransferWatchdog ends any state that waits too long.
 */
#include "core/host/CoreFileTransfer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "app/FileNames.h"
#include "app/MotionMessageBox.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "core/host/ReceivePump.h"
#include "core/host/ReceiveState.h"
#include "core/host/Serial.h"
#include "ui/main/Quorvex.h"

int32_t CoreFileTransferKind = 0;
int32_t CoreFileTransferResult = 0;
int32_t CoreFileTransferState = 200;
uint8_t CoreFileTransferActive = 0;

namespace {

constexpr char kAck = 6;
constexpr char kNak = 21;
constexpr int kBlockCount = 256;
// After this many NAKs on one line or block, the transfer ends with result 5.
constexpr int kRepetitions = 5;

int32_t result = 0;
std::string command;
FILE* exchange = nullptr;
int32_t sum = 0;
int32_t blockCounter = 0;
int32_t endCounter = 0;
int32_t repetitions = 0;
// Holds the file offset after the last acknowledged line or block; a NAK rolls back to it.
long savedPosition = 0;
bool atEnd = false;
int32_t noted = 0;
int32_t watchedState = -1;
int32_t watchedTick = 0;

void Send(const std::string& text) { TQuorvex::ControllerChannel.SendString(text.c_str()); }

void ResetWatchdog() { watchedState = -1; }

void CloseExchange() {
  if (exchange) std::fclose(exchange);
  exchange = nullptr;
}

void End() { CoreFileTransferState = 252; }

int8_t Signed(int value) { return static_cast<int8_t>(static_cast<uint8_t>(value)); }

const char* CommandName(int32_t kind) {
  // Only the last decimal digit picks the file, so fetch, send and remove kinds share names: kind
  // 12 gives VELKOR.AWL.
  switch (kind % 10) {
    case 0: return "VELKOR.SYS";
    case 1: return "VELKOR.PLO";
    case 2: return "VELKOR.AWL";
    default: return "VELKOR.STR";
  }
}

// The exchange file is made fresh for every fetch, never through a link planted in its place.
FILE* CreateExchange() {
  // Unlinking first and opening with O_EXCL and O_NOFOLLOW makes the open fail rather than reuse
  // an existing file or follow a link. A failed fdopen closes the descriptor.
  const std::string path = CoreFileExchangeName();
  ::unlink(path.c_str());
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return nullptr;
  FILE* f = ::fdopen(fd, "wb");
  if (!f) ::close(fd);
  return f;
}

void StartFetch() {
  exchange = CreateExchange();
  if (!exchange) {
    result = 2;
    End();
    return;
  }
  ResetWatchdog();
  CoreFileTransferActive = 1;
  sum = 0;
  savedPosition = 0;
  repetitions = 0;
  CommaLineReceived = 0;
  ReplyReceived = 0;
  Send(command);
  CoreFileTransferState = 231;
}

// Writes the decoded pairs of one data line and answers it.
void TakeDataLine(const char* line) {
  const char* p = line;
  if (*p == ':' && p[1] != '\0') p += 2;
  std::string bytes;
  // Kind 1 writes each hex pair back as text on its own line. Other kinds write the decoded byte,
  // and kind 3 adds a line feed after each carriage return.
  for (; p[0] != ',' && p[0] != '\r' && p[0] != '\0'; p += 2) {
    if (p[1] == ',' || p[1] == '\r' || p[1] == '\0') {
      ++p;  // a lone digit before the comma carries no byte
      break;
    }
    const int value = HexNibble(p[0]) << 4 | HexNibble(p[1]);
    sum += Signed(value);
    if (CoreFileTransferKind == 1) {
      bytes += p[0];
      bytes += p[1];
      bytes += "\r\n";
    } else {
      bytes += static_cast<char>(value);
      if (CoreFileTransferKind == 3 && value == '\r') bytes += '\n';
    }
  }
  uint32_t expected = 0;
  // The hex digits after the comma are compared with the low 16 bits of the sum of signed bytes,
  // so bytes 01 and FF sum to 0 and match a checksum of 0.
  if (*p == ',')
    for (++p; *p != '\r' && *p != '\0' && *p != ','; ++p) expected = expected << 4 | static_cast<uint32_t>(HexNibble(*p));
  std::fwrite(bytes.data(), 1, bytes.size(), exchange);
  std::fflush(exchange);
  if (static_cast<uint32_t>(sum & 0xFFFF) == expected) {
    savedPosition = std::ftell(exchange);
    repetitions = 0;
    Send(std::string(1, kAck));
  } else {
    // The repeated line is written once: what the bad one left is cut off.
    std::fseek(exchange, savedPosition, SEEK_SET);
    if (::ftruncate(::fileno(exchange), savedPosition) != 0) std::fflush(exchange);
    ++repetitions;
    Send(std::string(1, kNak));
  }
  sum = 0;
  ResetWatchdog();
  if (repetitions >= kRepetitions) {
    result = 5;
    End();
  }
}

void FetchStep() {
  if (CommaLineReceived) {
    CommaLineReceived = 0;
    TakeDataLine(LastReplyLine());
    return;
  }
  if (ReplyReceived) {
    CoreFileTransferState = 232;
    return;
  }
  TransferWatchdog(300);
}

void EndFetch() {
  CoreFileTransferActive = 0;
  CloseExchange();
  result = ControllerErrorNo == 54 ? 3 : 1;
  ControllerErrorNo = 0;
  End();
}

// The FAT date and time words of the file's modification time, in local time.
void FatStamp(time_t modified, unsigned& date, unsigned& time) {
  std::tm t{};
  localtime_r(&modified, &t);
  // The FAT layout puts years since 1980 in bits 9..15, the month in 5..8 and the day in 0..4. The
  // time word holds the hour in 11..15, the minute in 5..10 and the seconds halved in 0..4, so
  // 13:45:30 gives 28079.
  date = static_cast<unsigned>((t.tm_year - 80) << 9 | (t.tm_mon + 1) << 5 | t.tm_mday) & 0xFFFF;
  time = static_cast<unsigned>(t.tm_hour << 11 | t.tm_min << 5 | t.tm_sec / 2) & 0xFFFF;
}

void StartSend() {
  const std::string path = CoreFileExchangeName();
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    End();
    return;
  }
  unsigned date = 0, time = 0;
  FatStamp(st.st_mtime, date, time);
  // The send command is built without a carriage return; date, time and the closing CR are
  // appended here.
  command += "," + std::to_string(date) + "," + std::to_string(time) + "\r";
  exchange = std::fopen(path.c_str(), "rb");
  if (!exchange) {
    result = 3;
    End();
    return;
  }
  Send(command);
  blockCounter = 0;
  sum = 0;
  endCounter = 0;
  atEnd = false;
  savedPosition = 0;
  ResetWatchdog();
  CoreFileTransferActive = 1;
  CoreFileTransferState = 241;
}

std::string HexPair(int value) { return {NibbleHex(value >> 4 & 0xF), NibbleHex(value & 0xF)}; }

void SendBlock() {
  std::string text;
  while (blockCounter < kBlockCount) {
    const int c = std::fgetc(exchange);
    if (c == EOF) {
      atEnd = true;
      blockCounter = kBlockCount;
      break;
    }
    if (CoreFileTransferKind == 11) {
      if (c == '\r' || c == '\n') continue;
      text += static_cast<char>(c);
      // Kind 11 files already hold hex text. Line breaks are skipped, each character counts toward
      // the 256, so a block carries 128 bytes, and each completed pair is added to the sum.
      if (text.size() % 2 == 0) sum += Signed(HexNibble(text[text.size() - 2]) << 4 | HexNibble(text.back()));
    } else {
      if (CoreFileTransferKind == 13 && c == '\n') continue;
      text += HexPair(c);
      sum += Signed(c);
    }
    ++blockCounter;
  }
  // The tail is the sum's low 16 bits as four hex digits between commas; a sum of -1 gives
  // ",FFFF,".
  const std::string tail = "," + HexPair(sum >> 8 & 0xFF) + HexPair(sum & 0xFF) + ",";
  // Over the USB link the block goes out as one string; otherwise each pair is sent on its own,
  // then the tail.
  if (ControllerPortIsUsbLink) {
    Send(text + tail);
  } else {
    for (size_t i = 0; i < text.size(); i += 2) Send(text.substr(i, 2));
    Send(tail);
  }
  Event6Received = 0;
  Event21Received = 0;
  blockCounter = 0;
  sum = 0;
  ResetWatchdog();
  CoreFileTransferState = 242;
}

void BlockAnswerStep() {
  if (Event6Received || Event21Received) {
    if (Event6Received) {
      Event6Received = 0;
      savedPosition = std::ftell(exchange);
      // An ACK of a block that hit end of file ends the sending; any other ACK leads to the next
      // block.
      if (atEnd) ++endCounter;
      repetitions = 0;
    } else {
      Event21Received = 0;
      // A NAK rewinds to the last acknowledged offset and clears atEnd, so the same bytes are read
      // and sent again.
      std::fseek(exchange, savedPosition, SEEK_SET);
      atEnd = false;
      ++repetitions;
    }
    if (endCounter) {
      result = 1;
      ReplyReceived = 0;
      Send("\r");
      ResetWatchdog();
      CoreFileTransferState = 243;
    } else {
      CoreFileTransferState = 241;
    }
    if (repetitions >= kRepetitions) {
      result = 5;
      End();
    }
    return;
  }
  if (ControllerErrorNo) {
    result = 4;
    ControllerErrorNo = 0;
    End();
    return;
  }
  TransferWatchdog(600);
}

void SendReplyStep() {
  if (!ReplyReceived) {
    TransferWatchdog(300);
    return;
  }
  CloseExchange();
  // Only a reply that starts with ":D" counts as accepted, and it is followed by the 100-tick
  // pause of state 244.
  if (LastReplyLine()[0] == ':' && LastReplyLine()[1] == 'D') {
    noted = Tick;
    CoreFileTransferState = 244;
  } else {
    result = 4;
    End();
  }
}

void CloseMessageBox() {
  if (Meldung) Meldung->done(1);
}

}  // namespace

int HexNibble(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

char NibbleHex(int value) { return value >= 0 && value <= 15 ? "0123456789ABCDEF"[value] : '0'; }

std::string CoreFileExchangeName() { return MakeExeFileName(ExePath, "CCC"); }

void TransferWatchdog(int32_t limitMs) {
  if (watchedState == CoreFileTransferState && limitMs > 0) {
    if (Tick - watchedTick > limitMs) {
      result = 4;
      End();
    }
    return;
  }
  watchedState = CoreFileTransferState;
  watchedTick = Tick;
}

void CancelCoreFileTransfer() { CoreFileTransferState = 270; }

void RunCoreFileTransfer() {
  switch (CoreFileTransferState) {
    case 200:
      CoreFileTransferActive = 0;
      result = 0;
      ReplyReceived = 0;
      Send("@M9\r");
      noted = Tick;
      ResetWatchdog();
      CoreFileTransferState = 201;
      break;
    case 201:
      if (ReplyReceived)
        CoreFileTransferState = 202;
      else
        TransferWatchdog(300);
      break;
    case 202: {
      const int32_t kind = CoreFileTransferKind;
      if (kind >= 0 && kind <= 3) {
        command = std::string(":U") + CommandName(kind) + "\r";
        CoreFileTransferState = 230;
      } else if (kind >= 10 && kind <= 13) {
        command = std::string(":D") + CommandName(kind);
        CoreFileTransferState = 240;
      } else if (kind >= 21 && kind <= 23) {
        command = std::string(":L") + CommandName(kind) + "\r";
        CoreFileTransferState = 280;
      } else {
        End();
      }
      break;
    }
    case 230: StartFetch(); break;
    case 231: FetchStep(); break;
    case 232: EndFetch(); break;
    case 240: StartSend(); break;
    case 241: SendBlock(); break;
    case 242: BlockAnswerStep(); break;
    case 243: SendReplyStep(); break;
    case 244:
      if (Tick - noted > 100) End();
      break;
    case 280:
      CommaLineReceived = 0;
      ReplyReceived = 0;
      Send(command);
      ResetWatchdog();
      CoreFileTransferState = 281;
      break;
    case 281:
      // A removal ends on error 54 or on any reply, with the result still 0 from state 200.
      if (ControllerErrorNo == 54) {
        ControllerErrorNo = 0;
        End();
      } else if (ReplyReceived) {
        End();
      } else {
        TransferWatchdog(300);
      }
      break;
    case 270:
      noted = Tick;
      result = 6;
      CoreFileTransferState = 271;
      break;
    case 271:
      if (Tick - noted > 250) End();
      break;
    case 252:
      CloseExchange();
      noted = Tick;
      CoreFileTransferActive = 0;
      ReplyReceived = 0;
      Send("@M0\r");
      CoreFileTransferState = 253;
      break;
    case 253:
      // Goes back to 200 on the reply to "@M0" or after 1000 ticks. Only here is the result
      // published, the program state popped and the box closed.
      if (ReplyReceived || Tick - noted > 1000) {
        CoreFileTransferState = 200;
        CoreFileTransferResult = result;
        ZustandOp(POP, 0);
        CloseMessageBox();
      }
      break;
    default: End(); break;
  }
}
