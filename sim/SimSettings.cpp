/*
 * Parses and loads the simulated controller's settings. The constructor puts each axis's power-on
 * position and reference-switch bit in place. ParseSimSettings reads the text line by line, trims
 * and lowercases each key, and hands each key and value to Apply. Apply either routes them to the
 * axis, block or bore helpers or sets a field after checking its range. LoadSimSettings reads the
 * file named by SimSettingsPath and parses it, and falls back to the defaults when the path is
 * empty or the file will not open.
 */
#include "sim/SimSettings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/ProgramPaths.h"

SimSettings::SimSettings() {
  // Inside the travel, a little way off the reference switches, so that homing has to move.
  const int refBits[4] = {0, 2, 3, 4};
  // Index k is the axis in the order x, y, z, u used by Apply's axis keys.
  const int32_t starts[4] = {10000, 10000, 20000, 10000};
  for (int k = 0; k < 4; ++k) {
    axes[k].start = starts[k];
    axes[k].referenceBit = refBits[k];
  }
}

namespace {
std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

// Strict decimal: strtoll must consume the whole value, so "12a" or "12 " fails. Overlong numbers
// saturate in strtoll and are then rejected by each caller's range check.
bool Number(const std::string& v, long long& out) {
  if (v.empty()) return false;
  char* end = nullptr;
  out = std::strtoll(v.c_str(), &end, 10);
  return end && *end == '\0';
}

// Decimal, or hexadecimal with 0x.
bool AnyBaseNumber(const std::string& v, long long& out) {
  if (v.empty()) return false;
  char* end = nullptr;
  // Base 16 only with a 0x or 0X prefix and at least one more character, so "0x5A" gives 90. "0x"
  // alone is parsed in base 10 and fails at the x.
  out = std::strtoll(v.c_str(), &end, v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X') ? 16 : 10);
  return end && *end == '\0';
}

bool Bit(const std::string& v, int& out) {
  long long n = 0;
  // -1 stands for an unwired input. Anything else must be a bit of a 32-bit word.
  if (!Number(v, n) || n < -1 || n > 31) return false;
  out = static_cast<int>(n);
  return true;
}

bool Value32(const std::string& v, int32_t& out) {
  long long n = 0;
  if (!Number(v, n) || n < INT32_MIN || n > INT32_MAX) return false;
  out = static_cast<int32_t>(n);
  return true;
}

bool Flag(const std::string& v, bool& out) {
  if (v == "1" || v == "yes" || v == "true") return out = true, true;
  if (v == "0" || v == "no" || v == "false") return out = false, true;
  return false;
}

bool AxisKey(SimAxis& a, const std::string& key, const std::string& v) {
  if (key == "start") return Value32(v, a.start);
  if (key == "direction") {
    int32_t d = 0;
    // Only the two signs are accepted. A bad value leaves the axis's direction as it was.
    if (!Value32(v, d) || (d != 1 && d != -1)) return false;
    a.direction = d;
    return true;
  }
  if (key == "reference") return Value32(v, a.reference);
  if (key == "reference_bit") return Bit(v, a.referenceBit);
  if (key == "minus_limit") return Value32(v, a.minusLimit);
  if (key == "minus_limit_bit") return Bit(v, a.minusLimitBit);
  if (key == "plus_limit") return Value32(v, a.plusLimit);
  if (key == "plus_limit_bit") return Bit(v, a.plusLimitBit);
  return false;
}

bool BlockKey(SimBlock& b, const std::string& key, const std::string& v) {
  if (key == "min_x") return Value32(v, b.minX);
  if (key == "max_x") return Value32(v, b.maxX);
  if (key == "min_y") return Value32(v, b.minY);
  if (key == "max_y") return Value32(v, b.maxY);
  if (key == "top") return Value32(v, b.top);
  return false;
}

bool BoreKey(SimBore& b, const std::string& key, const std::string& v) {
  // Any key under "bore." marks the bore present, including a key that is then rejected.
  b.present = true;
  if (key == "x") return Value32(v, b.x);
  if (key == "y") return Value32(v, b.y);
  // Radius must be positive, but a rejected value is stored before the check fails.
  if (key == "radius") return Value32(v, b.radius) && b.radius > 0;
  if (key == "top") return Value32(v, b.top);
  return false;
}

bool Apply(SimSettings& s, const std::string& key, const std::string& v) {
  static const char kAxes[] = "xyzu";
  // "x.start" becomes axis 0 with key "start". The size check needs at least one character after
  // the dot.
  if (key.size() > 2 && key[1] == '.') {
    const char* p = std::strchr(kAxes, key[0]);
    // strchr also matches the string's own terminating null, so a null first character is ruled
    // out explicitly.
    if (!p || key[0] == '\0') return false;
    return AxisKey(s.axes[p - kAxes], key.substr(2), v);
  }
  long long n = 0;
  if (key == "kind") {
    if (v == "ftdi") return s.kind = SimKind::Ftdi, true;
    if (v == "st") return s.kind = SimKind::St, true;
    return false;
  }
  if (key == "device") return Flag(v, s.deviceAttached);
  // Text fields are length-capped: description below 64 characters, serial below 16.
  if (key == "description") return v.size() < 64 ? (s.description = v, true) : false;
  if (key == "serial") return v.size() < 16 ? (s.serialNumber = v, true) : false;
  if (key == "hardware") return Number(v, n) && n >= 0 && n <= 0xFFFFFFFFLL ? (s.hardwareNumber = static_cast<uint32_t>(n), true) : false;
  if (key == "firmware") return Number(v, n) && n >= 0 && n <= 99999999 ? (s.firmware = static_cast<uint32_t>(n), true) : false;
  if (key == "update.guard") return AnyBaseNumber(v, n) && n >= 0 && n <= 0xFFFFFFFFLL ? (s.updateGuard = static_cast<uint32_t>(n), true) : false;
  if (key == "update.ack") return AnyBaseNumber(v, n) && n >= 0 && n <= 255 ? (s.updateAcknowledgement = static_cast<uint32_t>(n), true) : false;
  if (key == "update.bootloader") return Number(v, n) && n >= 0 && n <= 0xFFFFFF ? (s.bootLoader = static_cast<uint32_t>(n), true) : false;
  if (key == "update.firmware") return Number(v, n) && n >= 0 && n <= 99999999 ? (s.updatedFirmware = static_cast<uint32_t>(n), true) : false;
  if (key == "st_port") return Number(v, n) && n >= 0 && n <= 63 ? (s.stPort = static_cast<int>(n), true) : false;
  if (key == "probe.surface") return Value32(v, s.probeSurface);
  if (key == "probe.slope_x") return Value32(v, s.probeSlopeX);
  if (key == "probe.slope_y") return Value32(v, s.probeSlopeY);
  if (key == "probe.bit") return Bit(v, s.probeBit);
  if (key == "probe.tip_radius") return Value32(v, s.probeTipRadius) && s.probeTipRadius >= 0;
  // "block1.min_x" .. "block4.top": the blocks in use are those named.
  if (key.rfind("block", 0) == 0 && key.size() > 7 && key[6] == '.' && key[5] >= '1' &&
      key[5] < '1' + SimSettings::kBlocks) {
    const int n = key[5] - '1';
    s.blockCount = std::max(s.blockCount, n + 1);
    return BlockKey(s.blocks[n], key.substr(7), v);
  }
  if (key.rfind("bore.", 0) == 0) return BoreKey(s.bore, key.substr(5), v);
  if (key == "toolsensor.x") return Value32(v, s.toolSensorX);
  if (key == "toolsensor.y") return Value32(v, s.toolSensorY);
  if (key == "toolsensor.radius") return Value32(v, s.toolSensorRadius);
  if (key == "toolsensor.top") return Value32(v, s.toolSensorTop);
  if (key == "toolsensor.bit") return Bit(v, s.toolSensorBit);
  if (key == "guard.bit") return Bit(v, s.guardBit);
  if (key == "guard.active") return Flag(v, s.guardActive);
  if (key == "stop.bit") return Bit(v, s.stopBit);
  if (key == "stop.active") return Flag(v, s.stopActive);
  if (key == "sequence") return Number(v, n) && n >= 0 && n <= 1023 ? (s.initialSequence = static_cast<int32_t>(n), true) : false;
  return false;
}
}  // namespace

SimSettings ParseSimSettings(const std::string& text, int* errors) {
  SimSettings s;
  int bad = 0;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // Strips the carriage return of CRLF files, since getline only removes the newline.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string t = Trim(line);
    // A line counts as a comment only when '*' or '#' is its first non-blank character.
    if (t.empty() || t[0] == '*' || t[0] == '#') continue;
    const size_t eq = t.find('=');
    if (eq == std::string::npos) {
      ++bad;
      continue;
    }
    std::string key = Trim(t.substr(0, eq));
    // Keys are case-insensitive: "X.Start = 500" sets axes[0].start. Values keep their case, so
    // "kind = ST" is rejected.
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The first '=' splits the line, so the value may itself contain '='.
    if (!Apply(s, key, Trim(t.substr(eq + 1)))) ++bad;
  }
  // errors may be null; the count is written only when it is given.
  if (errors) *errors = bad;
  return s;
}

std::string SimSettingsPath() {
  const std::string program = RunningProgramPath();
  // An empty path tells LoadSimSettings to use the defaults.
  if (program.empty()) return std::string();
  std::string base = BaseNameOf(program);
  for (char& c : base) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The upper-cased base name plus ".SIM", inside the program's folder.
  return FolderOf(program) + base + ".SIM";
}

SimSettings LoadSimSettings() {
  const std::string path = SimSettingsPath();
  if (path.empty()) return SimSettings();
  // Binary mode keeps carriage returns, which the parser strips.
  std::ifstream f(path, std::ios::binary);
  if (!f) return SimSettings();
  std::ostringstream text;
  text << f.rdbuf();
  // The error count is not asked for, so bad lines are silently skipped here.
  return ParseSimSettings(text.str());
}
