/*
 * Keeps the sequencer's fixed-size command and reply tables. Lines are appended at the first empty
 * entry, and the final entry is always left empty so that a scan for the end mark stops there.
 * Replies are stored at the index of the command they answer. Refused input is reported on the
 * protocol and stores nothing, but a refused reply still empties its entry.
 */
#include "operations/CommandList.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/host/Protocol.h"

char CommandList[kCommandEntries][kCommandEntrySize] = {};
char ReplyList[kCommandEntries][kCommandEntrySize] = {};
int32_t CommandIndex = 0;
int32_t SendTick = 0;

namespace {

// The last entry stays free for the end mark.
constexpr int kLastLine = kCommandEntries - 1;

// True for at most 101 characters, so the copy and its NUL fit the 102-byte entry.
bool Fits(const char* text) { return std::strlen(text) < static_cast<size_t>(kCommandEntrySize); }

}  // namespace

void ClearCommandList() {
  std::memset(CommandList, 0, sizeof CommandList);
  std::memset(ReplyList, 0, sizeof ReplyList);
  CommandIndex = 0;
}

int CommandListLength() {
  int n = 0;
  while (n < kCommandEntries && CommandList[n][0] != '\0') ++n;
  return n;
}

bool AppendCommand(const char* line) {
  const int n = CommandListLength();
  // With 200 entries only n up to 198 is accepted, so at most 199 lines are stored and entry 199
  // stays empty.
  if (n >= kLastLine) {
    ProtocolLine("Commands : list full, line refused");
    return false;
  }
  if (!Fits(line)) {
    ProtocolLine("Commands : line too long, refused");
    return false;
  }
  std::strcpy(CommandList[n], line);
  return true;
}

bool AppendCommandFormat(const char* format, ...) {
  char text[kCommandEntrySize + 1];
  va_list args;
  va_start(args, format);
  const int length = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (length < 0 || length >= kCommandEntrySize) {
    ProtocolLine("Commands : line too long, refused");
    return false;
  }
  return AppendCommand(text);
}

bool StoreReply(int index, const char* reply) {
  if (index < 0 || index >= kCommandEntries) return false;
  // Cleared before the length check, so a refused reply reads as no reply rather than an older
  // one.
  ReplyList[index][0] = '\0';
  if (!Fits(reply)) {
    ProtocolLineFormat("Commands : reply %d too long, refused", index);
    return false;
  }
  std::strcpy(ReplyList[index], reply);
  return true;
}
