#include "core/engine/CoreSystemFile.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/engine/CoreEnvironment.h"
#include "core/engine/CoreErrors.h"
#include "core/engine/CoreParamTable.h"
#include "core/engine/CoreSetupData.h"
#include "core/engine/CoreTextParse.h"
#include "core/engine/SignalMap.h"
#include "platform/ProgramPaths.h"
#include "platform/TextCodec.h"
#include "platform/TextFile.h"

namespace {
constexpr size_t kMinGoodSize = 1799;
constexpr size_t kMaxLine = 89;
constexpr double kPi = 3.14159265358979323846;

// Tab is below 32 as well, so a file holding a tab fails CoreSystemFileGood, and CopyFiltered
// drops tabs.
bool BadByte(unsigned char c) { return c < 32 && c != '\n' && c != '\r'; }

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The index after the record letter: digits only, so that an unknown key that merely
// begins with S, A, R, I or Q is not taken for a record.
bool RecordIndex(const std::string& token, int limit, int& index) {
  const std::string digits = token.substr(1);
  // The limit of six digits keeps stoi inside int range; for example, "S12" gives index 12, which
  // is accepted only when it is below the limit.
  if (digits.empty() || digits.size() > 6) return false;
  for (char c : digits)
    if (c < '0' || c > '9') return false;
  index = std::stoi(digits);
  return index < limit;
}

// Reads "speed[,angle]". A missing speed leaves the profile untouched. The speed is clamped to
// 10..10000000 and resets prepared to 0. The angle is clamped to 0..90 degrees and also kept in
// radians, so 45 gives about 0.785.
void ReadSpeedProfile(int n, TokenReader& t) {
  const auto speed = t.Next(" ,\t");
  if (!speed) return;
  SpeedProfileEntry& p = SpeedProfile[n];
  p.speed = Clamp(ParseDecimal(*speed), 10, 10000000);
  p.prepared = 0;
  if (const auto angle = t.Next(" ,\t")) {
    p.angle = Clamp(ParseDecimal(*angle), 0, 90);
    p.angleRad = p.angle * kPi / 180.0;
  }
}

// The fields are read in the order numerator, denominator, backlash, direction; the first missing
// field ends the record and leaves the later fields as they were.
void ReadAxisRecord(int n, TokenReader& t) {
  AxisRecord& a = AxisRecords[n];
  // A resolution of 0 or below cannot be scaled by: it keeps the value it had.
  if (const auto v = t.Next(" ,\t"); v) {
    if (const int32_t x = ParseDecimal(*v); x > 0) a.numerator = x;
  } else {
    return;
  }
  if (const auto v = t.Next(" ,\t"); v) {
    if (const int32_t x = ParseDecimal(*v); x > 0) a.denominator = x;
  } else {
    return;
  }
  if (const auto v = t.Next(" ,\t"); v)
    a.backlash = Clamp(ParseDecimal(*v), 0, 10000);
  else
    return;
  if (const auto v = t.Next(" ,\t")) a.direction = Clamp(ParseDecimal(*v), 0, 1);
}

// Reads three profile numbers, a direction and an offset. Each profile number is clamped to
// 0..kSpeedProfiles-1, and reading stops at the first missing field.
void ReadHomingRecord(int n, TokenReader& t) {
  HomingRecordEntry& h = HomingRecord[n];
  for (int k = 0; k < 3; ++k) {
    const auto v = t.Next(" ,\t");
    if (!v) return;
    h.profile[k] = Clamp(ParseDecimal(*v), 0, kSpeedProfiles - 1);
  }
  const auto dir = t.Next(" ,\t");
  if (!dir) return;
  h.direction = Clamp(ParseDecimal(*dir), 0, 1);
  if (const auto off = t.Next(" ,\t")) h.offset = Clamp(ParseDecimal(*off), -10000000, 10000000);
}

// Port, bit and invert flag are all required. A line missing one of them, or with a port outside
// 0..65534, a bit outside 0..7 or an invert other than 0 or 1, maps nothing. The port may be hex
// with an H suffix, as WriteCoreSystemFile writes it.
void ReadSignalLine(bool output, int n, TokenReader& t) {
  const auto portToken = t.Next(" ,\t");
  if (!portToken) return;
  const int32_t port = ParseNumberWithHexSuffix(*portToken);
  if (port < 0 || port >= 65535) return;
  // Bit and invert end only at a comma or CR, so a blank after the comma stays in the token;
  // ParseDecimal skips it as leading whitespace.
  const auto bitToken = t.Next(",\r");
  const auto invertToken = bitToken ? t.Next(",\r") : std::nullopt;
  if (!invertToken) return;
  const int32_t bit = ParseDecimal(*bitToken);
  const int32_t invert = ParseDecimal(*invertToken);
  if (bit < 0 || bit > 7 || invert < 0 || invert > 1) return;
  if (output)
    MapOutputSignal(n, port, bit, invert);
  else
    MapInputSignal(n, port, bit, invert);
}

void ReadLine(const std::string& line) {
  // Lines starting with '*' are comments.
  if (line.empty() || line[0] == '*' || line[0] == '\n') return;
  TokenReader t(line);
  const auto first = t.Next(" =\t");
  if (!first) return;
  // The key is upper-cased, so keys match in any case. A key found in the parameter table is
  // handled first, before any record letter is considered.
  const std::string key = ToUpperAscii(*first);
  const int param = FindCoreParam(key.c_str());
  if (param >= 0) {
    auto value = t.Next(" =\t");
    if (!value) return;
    while (!value->empty() && value->back() == '\n') value->pop_back();
    if (value->empty()) return;
    CoreParamTable[param].value = ParseDecimal(*value);
    return;
  }
  int n = 0;
  switch (key[0]) {
    case 'S':
      if (RecordIndex(key, kSpeedProfiles, n)) ReadSpeedProfile(n, t);
      break;
    case 'A':
      if (RecordIndex(key, kAxes, n)) ReadAxisRecord(n, t);
      break;
    case 'R':
      if (RecordIndex(key, kAxes, n)) ReadHomingRecord(n, t);
      break;
    case 'I':
    case 'Q':
      if (RecordIndex(key, kSignals, n)) ReadSignalLine(key[0] == 'Q', n, t);
      break;
    default:
      break;
  }
}

// Copies a file, leaving out the bytes that make a system file bad.
bool CopyFiltered(const std::string& from, const std::string& to) {
  std::string data;
  if (!ReadFileBytes(from, data)) return false;
  std::string clean;
  clean.reserve(data.size());
  for (char c : data)
    if (!BadByte(static_cast<unsigned char>(c))) clean += c;
  // The filtered bytes are written with WriteFileAtomic; the result is false when either the read
  // or the write fails.
  return WriteFileAtomic(to, clean);
}

bool CopyExact(const std::string& from, const std::string& to) {
  std::string data;
  if (!ReadFileBytes(from, data)) return false;
  return WriteFileAtomic(to, data);
}
}  // namespace

bool CoreSystemFileGood(const std::string& path) {
  std::string data;
  if (!ReadFileBytes(path, data)) return false;
  if (data.size() < kMinGoodSize) return false;
  for (char c : data)
    if (BadByte(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string CheckCoreSystemFiles() {
  const std::string sys = CoreFilePath(kCoreSystemFile);
  const std::string backup = CoreFilePath(kCoreSystemBackup);
  const std::string spare = CoreFilePath(kCoreSystemSpare);
  // A fresh install: the shipped configuration becomes the system file.
  const std::string shipped = DefaultSystemFile();
  // The shipped default is copied in only when none of the three core files exists.
  if (!shipped.empty() && !FileExists(sys) && !FileExists(spare) && !FileExists(backup) && FileExists(shipped))
    CopyExact(shipped, sys);

  // An existing system file makes the spare redundant, so the spare is deleted. Without a system
  // file, the spare is renamed to take its place.
  if (FileExists(sys)) {
    if (FileExists(spare)) std::remove(spare.c_str());
  } else if (FileExists(spare)) {
    std::rename(spare.c_str(), sys.c_str());
  }
  // Both files are checked after the spare has been handled, so a renamed spare is checked as the
  // system file.
  bool sysGood = CoreSystemFileGood(sys);
  const bool backupGood = CoreSystemFileGood(backup);
  // A bad system file with a good backup is rewritten from the backup with its control bytes
  // dropped. When both are bad, "" is returned and nothing is copied.
  if (!sysGood && backupGood) {
    if (CopyFiltered(backup, sys)) {
      sysGood = true;
    } else {
      // The system file cannot be restored: work from the good backup and leave it as it is.
      CoreFileAccessDenied.store(true);
      return backup;
    }
  }
  if (!sysGood) return "";
  // A good system file is copied over the backup on every check. A failed copy still returns the
  // system file but sets CoreFileAccessDenied.
  if (!CopyExact(sys, backup)) CoreFileAccessDenied.store(true);
  return sys;
}

void ReadCoreSystemFile(const std::string& path) {
  // Lines are read through LineReader with kMaxLine as its line limit.
  LineReader reader(path, kMaxLine);
  if (reader.IsOpen()) {
    std::string line;
    while (reader.Next(line)) ReadLine(line);
  }
  // ClampCoreParams runs even when the file could not be opened and no line was read.
  ClampCoreParams();
}

// Builds the whole text in memory and writes it with a single WriteFileAtomic call. The order is
// parameters, speed profiles, axis records, homing records, then mapped inputs (I) and mapped
// outputs (Q). Every line ends in CR LF.
int WriteCoreSystemFile() {
  std::string out;
  char line[128];
  for (int i = 0; i < CP_COUNT; ++i) {
    std::snprintf(line, sizeof line, "%s=%ld\r\n", CoreParamTable[i].key, static_cast<long>(CoreParamTable[i].value));
    out += line;
  }
  for (int n = 0; n < kSpeedProfiles; ++n) {
    std::snprintf(line, sizeof line, "S%d=%ld,%d\r\n", n, static_cast<long>(SpeedProfile[n].speed),
                  static_cast<int>(SpeedProfile[n].angle));
    out += line;
  }
  for (int k = 0; k < kAxes; ++k) {
    const AxisRecord& a = AxisRecords[k];
    std::snprintf(line, sizeof line, "A%d=%ld,%ld,%d,%d\r\n", k, static_cast<long>(a.numerator),
                  static_cast<long>(a.denominator), static_cast<int>(a.backlash), static_cast<int>(a.direction));
    out += line;
  }
  for (int k = 0; k < kAxes; ++k) {
    const HomingRecordEntry& h = HomingRecord[k];
    std::snprintf(line, sizeof line, "R%d=%d,%d,%d,%d,%ld\r\n", k, static_cast<int>(h.profile[0]),
                  static_cast<int>(h.profile[1]), static_cast<int>(h.profile[2]), static_cast<int>(h.direction),
                  static_cast<long>(h.offset));
    out += line;
  }
  for (int direction = 0; direction < 2; ++direction) {
    for (int n = 0; n < kSignals; ++n) {
      int32_t port = 0;
      int bit = 0;
      int invert = 0;
      const int mapped = direction == 0 ? GetInputMapping(n, port, bit, invert) : GetOutputMapping(n, port, bit, invert);
      // Unmapped signals produce no line, so reading the file back leaves them as they were.
      if (!mapped) continue;
      // %03X pads the port to at least three hex digits and adds the H suffix that
      // ParseNumberWithHexSuffix recognises; for example, port 18 is written as "012h".
      std::snprintf(line, sizeof line, "%c%d=%03Xh,%d,%d\r\n", direction == 0 ? 'I' : 'Q', n,
                    static_cast<unsigned>(port), bit, invert);
      out += line;
    }
  }
  if (!WriteFileAtomic(CoreFilePath(kCoreSystemFile), out)) {
    CoreFileAccessDenied.store(true);
    CoreError(26);
    return 0;
  }
  return 1;
}
