/*
 * Moves bytes between the host side and the core through three rings. Host bytes go to the command
 * ring, or to the query ring for lines starting with '@'; the core's replies and flow-control
 * bytes go to the reply ring. vk_comm_open allocates and clears the command and reply rings and
 * turns flow control on; vk_comm_close shuts the core down and frees them. The command ring sends
 * XOFF above 64500 unread bytes and XON once reading brings it under 50000. Reply bytes lost for
 * lack of room are counted in an atomic and reported by vk_comm_avail.
 */
#include "core/engine/InProcessChannel.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "core/engine/ByteRing.h"
#include "core/engine/CoreDumpFiles.h"
#include "core/engine/CoreErrors.h"
#include "core/engine/CoreEnvironment.h"
#include "core/engine/CoreFrame.h"
#include "core/engine/CoreLink.h"
#include "core/engine/CoreLog.h"
#include "core/engine/CoreState.h"

namespace {

// A host-to-core ring with the state of a line that did not fit.
struct LineRing {
  explicit LineRing(size_t size) : ring(size) {}
  ByteRing ring;
  bool dropping = false;       // the rest of a line that did not fit is being dropped
  bool cancelPending = false;  // the cancel byte still has to follow that line
};

LineRing commandRing(65536);
LineRing queryRing(256);
uint8_t queryStorage[256];
ByteRing replyRing(1024);

std::mutex channelLock;
std::mutex replyLock;

std::atomic<bool> channelOpen{false};
bool flowControl = false;
bool xoffSent = false;       // under channelLock
bool queryLineOpen = false;  // user-interface thread only
std::atomic<int32_t> repliesDropped{0};

// Static objects of one file are built in declaration order, so queryRing already exists when this
// hands it the static queryStorage array.
const struct QueryStorageInit {
  QueryStorageInit() { queryRing.ring.UseStorage(queryStorage); }
} queryStorageInit;

// Under replyLock. Replies pass only while the channel is open and the core is not silent.
void PutReplyLocked(const uint8_t* bytes, size_t n) {
  // All or nothing: a 10-byte reply with 6 bytes of room stores no byte and adds 10 to the drop
  // count.
  if (replyRing.Room() < n) {
    repliesDropped.fetch_add(static_cast<int32_t>(n));
    return;
  }
  for (size_t i = 0; i < n; ++i) replyRing.Put(bytes[i]);
}

bool RepliesPass() { return channelOpen.load() && CoreLinkMode.load() != 0; }

// Under channelLock: the flow-control byte goes into the reply ring while the channel lock
// is still held, so that an XOFF and the XON that answers it cannot change places.
void PutFlowByte(uint8_t byte) {
  CoreLogDetail(byte == kChannelXoff ? "03" : "02");
  if (!RepliesPass()) return;
  std::lock_guard<std::mutex> lock(replyLock);
  PutReplyLocked(&byte, 1);
}

// Under channelLock. Returns false when the byte was dropped; *startedDrop is set when this
// byte began the loss of a line.
bool PutLineByte(LineRing& r, uint8_t byte, bool* startedDrop) {
  // A cancel byte still owed is placed before anything else, as soon as the ring has room.
  if (r.cancelPending && r.ring.Put(kChannelLineCancel)) r.cancelPending = false;
  // During a drop every byte up to and including the carriage return is discarded; the return ends
  // the drop.
  if (r.dropping) {
    if (byte == 13) r.dropping = false;
    return false;
  }
  // While the cancel byte is still owed no new byte may pass it, so this byte is lost too and
  // counts as a new drop. A lost carriage return starts no drop, since its line is already over.
  if (r.cancelPending || !r.ring.Put(byte)) {
    r.cancelPending = true;
    r.dropping = byte != 13;
    *startedDrop = true;
    return false;
  }
  return true;
}

void ProtocolDrop(const char* ring) {
  char text[80];
  std::snprintf(text, sizeof text, "Velkor : %s voll, Zeile verworfen", ring);
  CoreProtocolLine(text);
}

}  // namespace

int vk_comm_open() {
  const bool commandOk = commandRing.ring.Allocate();
  const bool replyOk = replyRing.Allocate();
  // An allocation failure is reported, but the channel still opens and 1 is returned.
  if (!commandOk || !replyOk) CoreError(22);
  {
    std::lock_guard<std::mutex> lock(channelLock);
    commandRing.ring.Clear();
    commandRing.dropping = false;
    commandRing.cancelPending = false;
  }
  {
    std::lock_guard<std::mutex> lock(replyLock);
    replyRing.Clear();
  }
  channelOpen.store(true);
  {
    std::lock_guard<std::mutex> lock(channelLock);
    flowControl = true;
    xoffSent = false;
  }
  InitFunc();
  return 1;
}

bool vk_comm_close() {
  CoreShutdown();
  CloseStreamFile();
  if (channelOpen.load()) {
    {
      std::lock_guard<std::mutex> lock(channelLock);
      // An XOFF still standing is answered with XON before the rings are freed. channelOpen is
      // still true here, as PutFlowByte requires.
      if (xoffSent && flowControl) PutFlowByte(kChannelXon);
      xoffSent = false;
      commandRing.ring.Free();
      commandRing.dropping = false;
      commandRing.cancelPending = false;
    }
    std::lock_guard<std::mutex> lock(replyLock);
    replyRing.Free();
  }
  channelOpen.store(false);
  return true;
}

bool vk_comm_putc(char ch) {
  const uint8_t byte = static_cast<uint8_t>(ch);
  bool startedDrop = false;
  // Any '@' while no query line is open starts one, and its bytes go to the query ring until a
  // carriage return closes it.
  if (queryLineOpen || byte == '@') {
    {
      std::lock_guard<std::mutex> lock(channelLock);
      PutLineByte(queryRing, byte, &startedDrop);
    }
    queryLineOpen = byte != 13;
    if (startedDrop) ProtocolDrop("QueryRing");
  } else {
    {
      std::lock_guard<std::mutex> lock(channelLock);
      PutLineByte(commandRing, byte, &startedDrop);
      // XOFF is sent once per crossing; xoffSent blocks repeats until ReadHostByte sends XON.
      if (commandRing.ring.Count() > kXoffAbove && flowControl && !xoffSent) {
        xoffSent = true;
        PutFlowByte(kChannelXoff);
      }
    }
    if (startedDrop) ProtocolDrop("CommandRing");
  }
  if (byte == 13) Link().CheckLinkTimer();
  return true;
}

bool vk_comm_puts(const char* text) {
  if (!text) return true;
  for (const char* p = text; *p; ++p) vk_comm_putc(*p);
  return true;
}

char vk_comm_getc() {
  uint8_t byte = 0;
  std::lock_guard<std::mutex> lock(replyLock);
  replyRing.Take(byte);
  return static_cast<char>(byte);
}

int vk_comm_avail() {
  // Drop counts gathered since the last call are reported once, then reset.
  const int32_t dropped = repliesDropped.exchange(0);
  if (dropped > 0) {
    char text[80];
    std::snprintf(text, sizeof text, "Velkor : ReplyRing voll, %d Bytes verworfen", dropped);
    CoreProtocolLine(text);
  }
  return replyRing.Count() > 0 ? 1 : 0;
}

int vk_comm_loop() { return 1; }

bool HostBytesWaiting() { return commandRing.ring.Count() > 0; }

uint8_t ReadHostByte() {
  uint8_t byte = 0;
  std::lock_guard<std::mutex> lock(channelLock);
  commandRing.ring.Take(byte);
  // XON is sent once reading brings the command ring below 50000 bytes, leaving a gap to the 64500
  // XOFF mark so the pair does not alternate on every byte.
  if (commandRing.ring.Count() < kXonBelow && xoffSent) {
    xoffSent = false;
    PutFlowByte(kChannelXon);
  }
  return byte;
}

bool QueryBytesWaiting() { return queryRing.ring.Count() > 0; }

uint8_t ReadQueryByte() {
  uint8_t byte = 0;
  std::lock_guard<std::mutex> lock(channelLock);
  queryRing.ring.Take(byte);
  return byte;
}

bool ReplyRoom() { return replyRing.Count() < 1023; }

void PutReplyByte(uint8_t byte) {
  if (!RepliesPass()) return;
  std::lock_guard<std::mutex> lock(replyLock);
  PutReplyLocked(&byte, 1);
}

void PutReplyString(const char* text) {
  if (!text) return;
  CoreLogDetail(text);
  if (!RepliesPass()) return;
  std::lock_guard<std::mutex> lock(replyLock);
  PutReplyLocked(reinterpret_cast<const uint8_t*>(text), std::strlen(text));
}

int32_t CommandRingCount() { return commandRing.ring.Count(); }
int32_t QueryRingCount() { return queryRing.ring.Count(); }
int32_t ReplyRingCount() { return replyRing.Count(); }
bool ChannelIsOpen() { return channelOpen.load(); }
