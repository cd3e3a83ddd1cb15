/*
 * Reads the replies of a finished query run. ReplyTo pairs a query with its reply by index, since
 * CommandList and ReplyList are parallel arrays. The other readers start from ReplyTo and pull one
 * field out of the reply text with short scans that stop at a fixed digit count or at the text's
 * end. When the text is absent they return false or 0.
 */
#include "operations/ConnectionReplies.h"

#include <cstdio>
#include <cstring>

#include "operations/CommandList.h"

namespace {

// Reply entries are fixed-size buffers, and strnlen stops at kCommandEntrySize even when an entry
// has no terminator.
size_t BoundedLength(const char* text) { return strnlen(text, kCommandEntrySize); }

}  // namespace

const char* ReplyTo(const char* query) {
  const size_t n = std::strlen(query);
  // The scan ends at the first empty command entry, which marks the end of the list.
  for (int i = 0; i < kCommandEntries && CommandList[i][0] != '\0'; ++i) {
    const char* line = CommandList[i];
    // Only exact matches count. "&C3" does not pick up the entry "&C30\r", because the character
    // right after the query must be the carriage return and the one after that the end.
    if (std::strncmp(line, query, n) != 0 || line[n] != '\r' || line[n + 1] != '\0') continue;
    // Only the first matching entry is used; a duplicate query later in the list is never read.
    return ReplyList[i][0] != '\0' ? ReplyList[i] : nullptr;
  }
  return nullptr;
}

bool SignalReplyAssigned(const char* query) {
  const char* reply = ReplyTo(query);
  if (!reply) return false;
  const size_t n = std::strlen(query);
  // The reply must be longer than the query and begin with it plus a comma. For "&I221" it must
  // start with "&I221,".
  if (BoundedLength(reply) <= n || std::strncmp(reply, query, n) != 0 || reply[n] != ',') return false;
  return std::strstr(reply, ",000h,0,0") == nullptr;
}

char CValue(int n) {
  char query[16];
  std::snprintf(query, sizeof query, "&C%d", n);
  const char* reply = ReplyTo(query);
  if (!reply) return 0;
  char echo[16];
  std::snprintf(echo, sizeof echo, "C%d,", n);
  const char* at = std::strstr(reply, echo);
  if (!at) return 0;
  // Only one character is taken, the one right after the "C<n>," echo. A carriage return there
  // gives 0.
  const char c = at[std::strlen(echo)];
  return c == '\r' ? 0 : c;
}

bool ReadNumber(const char* text, int32_t& value) {
  if (!text) return false;
  int i = 0;
  const bool negative = text[i] == '-';
  if (text[i] == '-' || text[i] == '+') ++i;
  int64_t v = 0;
  int digits = 0;
  // At most ten digits are read, which always fits the 64-bit sum. Any further digits are left
  // unread.
  while (text[i] >= '0' && text[i] <= '9' && digits < 10) {
    v = v * 10 + (text[i] - '0');
    ++i;
    ++digits;
  }
  if (digits == 0) return false;
  if (negative) v = -v;
  // Out-of-range values saturate: "4294967296" gives INT32_MAX and "-9999999999" gives INT32_MIN.
  if (v > INT32_MAX) v = INT32_MAX;
  if (v < INT32_MIN) v = INT32_MIN;
  value = static_cast<int32_t>(v);
  return true;
}

bool NumberAfterComma(const char* query, int32_t& value) {
  const char* reply = ReplyTo(query);
  // Only the first comma counts; a reply without one gives false.
  const char* comma = reply ? std::strchr(reply, ',') : nullptr;
  return comma && ReadNumber(comma + 1, value);
}

bool NumberAfterLetter(const char* query, char letter, int32_t& value) {
  const char* reply = ReplyTo(query);
  if (!reply || reply[0] == '\0') return false;
  // The search starts after the reply's first character, so a letter in that position is never
  // taken.
  const char* at = std::strchr(reply + 1, letter);
  return at && ReadNumber(at + 1, value);
}

bool ParseControllerVersion(const char* reply, int32_t& version, char& kind) {
  kind = 0;
  const char* v = reply ? std::strchr(reply, 'V') : nullptr;
  if (!v) return false;
  const size_t rest = BoundedLength(v);
  // kind is the ninth character counted from the 'V', if there is one and it is not the line end.
  // In "V1.80/64A" it is 'A'.
  if (rest > 8 && v[8] != '\r') kind = v[8];
  int32_t part[3] = {};
  const char* p = v + 1;
  for (int k = 0; k < 3; ++k) {
    int32_t n = 0;
    // A missing or negative part does not make the parse fail. A 'V' followed by an unreadable
    // number gives true with version 0.
    if (!ReadNumber(p, n) || n < 0) {
      version = 0;
      return true;
    }
    part[k] = n;
    while (*p >= '0' && *p <= '9') ++p;
    if (k < 2) {
      // Parts may be separated by '.' or '/', as in 1.80/64.
      if (*p != '.' && *p != '/') {
        version = 0;
        return true;
      }
      ++p;
    }
  }
  // Each later part is weighted as two decimal places: 1.80/64 gives 10000 + 8000 + 64 = 18064.
  version = part[0] * 10000 + part[1] * 100 + part[2];
  return true;
}

bool UnsignedAfterLetter(const char* query, char letter, uint32_t& value) {
  const char* reply = ReplyTo(query);
  const char* at = reply && reply[0] ? std::strchr(reply + 1, letter) : nullptr;
  if (!at) return false;
  uint64_t v = 0;
  int digits = 0;
  // Digits only, with no sign and at most ten of them. The 64-bit sum saturates to UINT32_MAX
  // above 4294967295.
  for (const char* p = at + 1; *p >= '0' && *p <= '9' && digits < 10; ++p, ++digits) v = v * 10 + (*p - '0');
  if (digits == 0) return false;
  value = v > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(v);
  return true;
}

int32_t OverridePercent(int32_t v) {
  if (v == 0) return 100;
  // rest is the remainder brought into 0 to 4, even for negative v. Thus 97 has rest 2 and gives
  // 100, and -3 has rest 2 and gives 0.
  const int32_t rest = ((v % 5) + 5) % 5;
  return rest == 0 ? v : v + 5 - rest;
}
