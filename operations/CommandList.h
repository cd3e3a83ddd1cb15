#pragma once
#include <cstdint>

// The sequencer's command list and the replies of a query run. An entry holds a line of up
// to 100 characters, its carriage return and the NUL; the first empty entry ends the list.
constexpr int kCommandEntries = 200;
constexpr int kCommandEntrySize = 102;
extern char CommandList[kCommandEntries][kCommandEntrySize];
extern char ReplyList[kCommandEntries][kCommandEntrySize];
extern int32_t CommandIndex;  // the next entry to send
extern int32_t SendTick;      // the Tick at which the last entry went out

// Empties both lists and starts the next run at entry 0.
void ClearCommandList();
// The number of entries before the end mark.
int CommandListLength();
// Appends the line (with its carriage return) before the end mark. A line that does not fit
// its entry, or a full list, is refused with a protocol line and stores nothing.
bool AppendCommand(const char* line);
bool AppendCommandFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Stores the reply to entry index; a reply too long for its entry is refused in the same way
// and leaves the entry empty, which counts as no reply.
bool StoreReply(int index, const char* reply);
