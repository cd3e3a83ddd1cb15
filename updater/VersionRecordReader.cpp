/*
 * Finds a program file's version record in one pass over its bytes. Scan first collects the three
 * "VQn" records, then searches further on for a marker that repeats record 2's version characters,
 * and reads the revision and variant code after it. ReadVersionRecord checks what Scan found,
 * builds the version number from record 2 and the revision, and takes the date and letter from
 * record 3. VariantCode and CoreVariantLetter are set as side effects of a read rather than
 * returned.
 */
#include "updater/VersionRecordReader.h"

#include <sys/stat.h>

#include <cstddef>
#include <cstdio>
#include <vector>

#include "updater/UpdaterMessages.h"

int VariantCode = -1;
char CoreVariantLetter = 0;

namespace {
// A record holds at most 99 characters before its NUL.
constexpr size_t kMaxRecord = 99;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int DigitValue(char c) { return IsDigit(c) ? c - '0' : 0; }

int VariantCodeOf(const char code[3]) {
  const std::string s(code, 3);
  if (s == "PRO") return 0;
  if (s == "USB") return 1;
  if (s == "NET") return 2;
  return -1;
}

// Empty fields are kept: "a//b/" gives "a", "", "b", "".
std::vector<std::string> SplitAtSlash(const std::string& s) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == '/') {
      fields.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  return fields;
}

// Reads up to kMaxRecord characters after "VQn" up to and including the NUL.
std::string ReadRecordRest(FILE* f, std::string record) {
  // The limit counts the "VQn" prefix too; the closing NUL is consumed but not stored.
  while (record.size() < kMaxRecord) {
    const int c = std::getc(f);
    if (c == EOF || c == 0) break;
    record += static_cast<char>(c);
  }
  return record;
}

struct ScanResult {
  std::string records[3];
  bool found[3] = {false, false, false};
  char revision[2] = {'0', '0'};
  bool markerComplete = false;
};

void Scan(FILE* f, ScanResult& r) {
  // Phase 1: the three records. A byte that breaks a partial match is not looked at again.
  int match = 0;
  // The search stops at record 3 and the marker search starts right after it, so records 1 or 2
  // that appear later are never seen.
  while (!r.found[2]) {
    const int c = std::getc(f);
    if (c == EOF) return;
    if (match == 0) {
      if (c == 'V') match = 1;
    } else if (match == 1) {
      match = c == 'Q' ? 2 : 0;
    } else {
      match = 0;
      if (c >= '1' && c <= '3') {
        const int slot = c - '1';
        r.records[slot] = ReadRecordRest(f, std::string("VQ") + static_cast<char>(c));
        r.found[slot] = true;
      }
    }
  }
  // Phase 2: the marker, the four version characters of record 2 (positions 12 to 15).
  const std::string& r2 = r.records[1];
  if (!r.found[1] || r2.size() < 16) return;
  // For a record 2 of "VQ2/Version 4.10/…" these are '4', '.', '1' and '0'.
  const char v0 = r2[12], v1 = r2[13], v2 = r2[14], v3 = r2[15];
  int k = 0;
  for (;;) {
    const int c = std::getc(f);
    if (c == EOF) return;
    bool ok = false;
    switch (k) {
      case 0: ok = c == v0; break;
      case 1: ok = c == v1; break;
      case 2: ok = c == v2 || c == 'b'; break;
      case 3: ok = c == v3 || c == 'b'; break;
      default: ok = c == '/' || c == '.'; break;
    }
    if (!ok) {
      k = 0;
      continue;
    }
    // Five matched bytes, such as "4.10/", complete a marker; the next three bytes are the
    // revision and its terminator.
    if (++k < 5) continue;
    k = 0;
    char rev[3] = {0, 0, 0};
    for (char& ch : rev) {
      const int b = std::getc(f);
      ch = b == EOF ? 0 : static_cast<char>(b);
    }
    r.revision[0] = rev[0];
    r.revision[1] = rev[1];
    // 'X' counts as the NUL. Only two revision digits followed by this terminator end the search;
    // any other marker still leaves its revision and variant code, and scanning goes on.
    const char terminator = rev[2] == 'X' ? 0 : rev[2];
    const bool complete = IsDigit(rev[0]) && IsDigit(rev[1]) && terminator == 0;
    char code[3] = {0, 0, 0};
    for (char& ch : code) {
      const int b = std::getc(f);
      ch = b == EOF ? 0 : static_cast<char>(b);
    }
    VariantCode = VariantCodeOf(code);
    if (complete) {
      r.markerComplete = true;
      return;
    }
  }
}
}  // namespace

bool ReadVersionRecord(const std::string& path, int& version, int64_t& fileSize, std::string& dateText,
                       bool coreFlag) {
  FILE* f = std::fopen(path.c_str(), "rb");
  struct stat st {};
  if (!f || ::fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
    if (f) std::fclose(f);
    ShowUpdateMessage(100, path);
    return false;
  }
  ScanResult r;
  Scan(f, r);
  std::fclose(f);
  if (!r.found[0] || !r.found[1] || !r.found[2]) {
    ShowUpdateMessage(101, path);
    return false;
  }
  const std::vector<std::string> fields2 = SplitAtSlash(r.records[1]);
  // Field 1 is the text between the first and second slash, such as "Version 4.10", cut to 15
  // characters.
  const std::string versionField = fields2.size() > 1 ? fields2[1].substr(0, 15) : std::string();
  const size_t point = versionField.find('.');
  if (point == std::string::npos) {
    ShowUpdateMessage(102, path);
    return false;
  }
  auto at = [&](std::ptrdiff_t i) -> char {
    return i >= 0 && static_cast<size_t>(i) < versionField.size() ? versionField[static_cast<size_t>(i)] : ' ';
  };
  // "Version 4.10" with revision "51" gives 0*100000 + 4*10000 + 1*1000 + 0*100 + 5*10 + 1 =
  // 41051.
  const std::ptrdiff_t p = static_cast<std::ptrdiff_t>(point);
  // A blank or any other non-digit counts as 0.
  const int number = DigitValue(at(p - 2)) * 100000 + DigitValue(at(p - 1)) * 10000 + DigitValue(at(p + 1)) * 1000 +
                     DigitValue(at(p + 2)) * 100 + DigitValue(r.revision[0]) * 10 + DigitValue(r.revision[1]);
  // A revision still at "00" without a complete marker means that no marker was found, or that
  // only an incomplete one ending in "00" was found.
  if (!r.markerComplete && r.revision[0] == '0' && r.revision[1] == '0') {
    ShowUpdateMessage(103, path);
    return false;
  }
  std::string r3 = r.records[2];
  // For "VQ3/R/10.03.25/Linux/", the trailing slash is dropped, the letter at index 4 is 'R', and
  // the date text starting at index 6 is "10.03.25".
  if (!r3.empty() && r3.back() == '/') r3.pop_back();
  if (coreFlag) CoreVariantLetter = r3.size() > 4 ? r3[4] : 0;
  dateText = r3.size() > 6 ? r3.substr(6, 8) : std::string();
  version = number;
  fileSize = static_cast<int64_t>(st.st_size);
  return true;
}

bool GetFileSizeTime(const std::string& path, int64_t& size, int64_t& modTime) {
  struct stat st {};
  // On failure, both outputs are zeroed before the message is shown.
  if (::stat(path.c_str(), &st) != 0) {
    size = 0;
    modTime = 0;
    ShowUpdateMessage(104, path);
    return false;
  }
  size = static_cast<int64_t>(st.st_size);
  modTime = static_cast<int64_t>(st.st_mtime);
  return true;
}

void DateTextToNumber(const std::string& dateText, int& number) {
  number = 0;
  // Only digit positions are checked, so any character is accepted at indices 2 and 5; the
  // two-digit year is counted from 2000.
  if (dateText.size() < 8) return;
  const std::string& d = dateText;
  for (size_t i : {0u, 1u, 3u, 4u, 6u, 7u})
    if (!IsDigit(d[i])) return;
  const int day = DigitValue(d[0]) * 10 + DigitValue(d[1]);
  const int month = DigitValue(d[3]) * 10 + DigitValue(d[4]);
  const int year = DigitValue(d[6]) * 10 + DigitValue(d[7]);
  number = (2000 + year) * 10000 + month * 100 + day;
}

std::string VersionText(int version) {
  char buf[32];
  // Integer division splits 20805 into 2, 8 and 5, which gives "2.08/05".
  std::snprintf(buf, sizeof buf, "%d.%02d/%02d", version / 10000, (version % 10000) / 100, version % 100);
  return buf;
}
