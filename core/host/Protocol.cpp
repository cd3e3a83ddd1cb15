/*
 * Buffers the program's trace lines in 50 fixed slots of 500 characters, each stamped with
 * ProtocolLineCounter and Tick and stripped of password values, and appends them to
 * ProtocolFileName once threshold lines wait. The file is opened in append mode at each flush, so
 * a failed open leaves the lines buffered for the next try, and a full buffer then drops its
 * oldest line. SetProtocolBuffer sets the threshold and FlushProtocol forces the rest out.
 * ProtocolWriteDirect goes past the buffer, so its lines can reach the file ahead of earlier,
 * lower-numbered buffered lines.
 */
#include "core/host/Protocol.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "app/ProgramGlobals.h"

std::string ProtocolFileName;
int32_t ProtocolLineCounter = 0;
bool ProtocolDetail = false;
int32_t ControllerErrorLines = 0;

namespace {
constexpr int kSlots = 50;
constexpr int kSlotSize = 500;

// Each slot holds one finished line with its '\n'; slots 0 to buffered-1 are waiting, oldest
// first.
char slots[kSlots][kSlotSize];
int buffered = 0;
// Number of lines that may wait before a flush, kept between 1 and kSlots.
int threshold = 50;

// Parameter lines can carry passwords ("PW1=6091"); their values never reach the file.
constexpr const char* kSecretKeys[] = {"PW1", "PW2", "MP"};

// Scans for each key, case-insensitive and not preceded by a letter, digit or underscore, then
// optional blanks, '=', optional blanks and a value that runs to the next blank or line end. "PW1
// = 123456" becomes "PW1 = ****"; a shorter value such as "mp=12" grows by two bytes and needs
// that room left in the 500-byte slot.
void MaskSecrets(char* line) {
  for (const char* key : kSecretKeys) {
    const size_t len = std::strlen(key);
    for (char* p = line; *p; ++p) {
      if (strncasecmp(p, key, len) != 0) continue;
      if (p > line && (std::isalnum(static_cast<unsigned char>(p[-1])) || p[-1] == '_')) continue;
      char* v = p + len;
      while (*v == ' ' || *v == '\t') ++v;
      if (*v != '=') continue;
      ++v;
      while (*v == ' ' || *v == '\t') ++v;
      char* end = v;
      while (*end && *end != '\n' && *end != '\r' && *end != ' ' && *end != '\t') ++end;
      if (end == v) continue;
      // Replace the value by four stars and close the gap.
      const size_t rest = std::strlen(end);
      if (end - v >= 4) {
        std::memcpy(v, "****", 4);
        std::memmove(v + 4, end, rest + 1);
      } else {
        const size_t room = kSlotSize - 1 - std::strlen(line);
        const size_t grow = 4 - static_cast<size_t>(end - v);
        if (grow > room) continue;
        std::memmove(v + 4, end, rest + 1);
        std::memcpy(v, "****", 4);
      }
      // With the loop's ++p the scan resumes just past the stars, so the mask itself is not
      // scanned again.
      p = v + 3;
    }
  }
}

// The controller's parameter store carries the same secrets as numbers 1061 to 1063
// ("#V1061,1234", "&V1062,1234"): their values never reach the file either.
void MaskStoreSecrets(char* line) {
  // Matches "#V" or "&V" followed by 1061, 1062 or 1063 and a comma; the value after the comma, up
  // to the next blank or line end, becomes "****", so "&V1062,1234" reads "&V1062,****". An empty
  // value still gets the stars.
  for (char* p = line; *p; ++p) {
    if ((*p != '#' && *p != '&') || p[1] != 'V') continue;
    if (std::strncmp(p + 2, "1061,", 5) != 0 && std::strncmp(p + 2, "1062,", 5) != 0 &&
        std::strncmp(p + 2, "1063,", 5) != 0)
      continue;
    char* v = p + 7;
    char* end = v;
    while (*end && *end != '\n' && *end != '\r' && *end != ' ' && *end != '\t') ++end;
    const size_t rest = std::strlen(end);
    const size_t room = kSlotSize - 1 - std::strlen(line);
    // A value shorter than four characters needs extra bytes; without room in the slot the line is
    // cut right after the comma and the scan ends.
    if (end - v < 4 && static_cast<size_t>(4 - (end - v)) > room) {
      *v = '\0';
      return;
    }
    std::memmove(v + 4, end, rest + 1);
    std::memcpy(v, "****", 4);
    p = v + 3;
  }
}

// Writes all waiting lines through one open of the file; on a failed open nothing is dropped and
// buffered keeps its count.
bool WriteBuffered() {
  FILE* f = std::fopen(ProtocolFileName.c_str(), "a");
  if (!f) return false;
  for (int i = 0; i < buffered; ++i) std::fputs(slots[i], f);
  std::fclose(f);
  buffered = 0;
  return true;
}
}  // namespace

// Does nothing, and uses up no line number, while the protocol is off.
void ProtocolLine(const char* text) {
  if (ProtocolFileName.empty()) return;
  if (!text) text = "";
  if (buffered == kSlots) {
    // The file has not opened for a while: keep the newest lines.
    std::memmove(slots[0], slots[1], sizeof(slots[0]) * (kSlots - 1));
    --buffered;
  }
  char* slot = slots[buffered];
  int n = std::snprintf(slot, kSlotSize, "%5ld : % 8ld :   %s\n", static_cast<long>(ProtocolLineCounter),
                        static_cast<long>(Tick), text);
  ++ProtocolLineCounter;
  // snprintf returns the untruncated length; a cut line gets '\n' at index 498, and the NUL is
  // already at 499.
  if (n >= kSlotSize) {
    // Cut to the slot, keeping the line end.
    n = kSlotSize - 1;
    slot[n - 1] = '\n';
  }
  // Text ending in CR gives "\r\n": the CR turns into the line end and the '\n' is dropped, so
  // "@X00\r" is written as a single line.
  if (n >= 2 && slot[n - 2] == '\r') {
    slot[n - 2] = '\n';
    slot[n - 1] = '\0';
  }
  // Masking runs on the formatted slot, so its room check counts the number and tick prefix as
  // well.
  MaskSecrets(slot);
  MaskStoreSecrets(slot);
  ++buffered;
  if (buffered >= threshold) WriteBuffered();
}

// Opens the file for this one line; a failed open loses the line without using up a line number.
void ProtocolWriteDirect(const char* text) {
  if (ProtocolFileName.empty()) return;
  FILE* f = std::fopen(ProtocolFileName.c_str(), "a");
  if (!f) return;
  std::fprintf(f, "%5ld : % 8ld :    %s\n", static_cast<long>(ProtocolLineCounter), static_cast<long>(Tick),
               text ? text : "");
  ++ProtocolLineCounter;
  std::fclose(f);
}

void ProtocolLineFormat(const char* format, int value) {
  char text[200];
  std::snprintf(text, sizeof text, format, value);
  ProtocolLine(text);
}

void ProtocolStarLine(const char* format, int value) {
  ProtocolLineFormat(format, value);
  ++ProtocolStarLines;
}

// Level 2 also turns on ProtocolDetail and then buffers like level 1; other values are clamped to
// 1..50, so level 10 flushes every tenth line and level 0 every line.
void SetProtocolBuffer(int level) {
  if (level == 2) {
    ProtocolDetail = true;
    level = 1;
  }
  if (level < 1) level = 1;
  if (level > kSlots) level = kSlots;
  threshold = level;
  char text[64];
  std::snprintf(text, sizeof text, "Protocol Buffer : %d", threshold);
  ProtocolLine(text);
}

// Setting threshold to buffered + 1 makes the "Clear Protocol Buffer" line itself trigger the
// write: with seven lines waiting, threshold becomes 8 and all eight go out. The threshold keeps
// that value afterwards.
void FlushProtocol() {
  threshold = buffered + 1;
  ProtocolLine("Clear Protocol Buffer");
  if (ControllerErrorLines != 0) {
    char text[64];
    std::snprintf(text, sizeof text, "Protocol * Zeilen : %d", ControllerErrorLines);
    ProtocolLine(text);
    // The program ends after this: the count must not stay in the buffer.
    if (buffered > 0 && !ProtocolFileName.empty()) WriteBuffered();
  }
}

void ResetProtocolForTest() {
  buffered = 0;
  threshold = 50;
  ProtocolLineCounter = 0;
  ProtocolDetail = false;
  ControllerErrorLines = 0;
  ProtocolFileName.clear();
}
