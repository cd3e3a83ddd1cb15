/*
 * Reads an NCP job one line per step and turns each keyword line into emitter calls: moves, arcs
 * and helices broken into chords, drill cycles, speeds, outputs, dwells and tool changes.
 * NcpReadLine fills NcpState's line buffer, upper-cased and without the leading line number, and
 * collects the listing line. NcpReaderStep then writes the listing, cuts the ';' comment, picks
 * the keyword with FindKeyword and dispatches on it. The current position lives in ReaderPosition
 * and is updated by every move, arc, helix and drill. Speeds, plane, last tool, drill definition
 * and the first-move flag persist in NcpState between lines, so NcpReaderInit must run before the
 * first step.
 */
#include "job/readers/NcpReader.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/ErrorDisplay.h"
#include "core/host/Protocol.h"
#include "job/JobCharReader.h"
#include "job/JobEmitters.h"
#include "job/JobListingFile.h"
#include "job/JobLoadFlags.h"
#include "job/JobPostPasses.h"
#include "job/JobRecords.h"
#include "job/readers/HpglReader.h"
#include "settings/ParamChangeLog.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"

NcpReaderState NcpState;
double NcpLengthFactor = 1.0;
double NcpAngleFactor = 3.6;

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;
constexpr double kInt32Max = 2147483647.0;
// Below the rounding of an angle up to 2 pi in single precision.
constexpr double kSinglePrecisionAngle = 1e-6;

NcpReaderState& S = NcpState;
double arcResolution = 0;  // KR in file units

// The keywords in the order in which they are tried: the first of them that the line holds
// decides, so FASTVEL is found before VEL, WAITBIT before WAIT, DRILLDEF before DRILL.
enum Keyword : int {
  IMF, FASTVEL, VEL, MOVEABS, FASTABS, MOVEREL, FASTREL, PLANE, CCWABS, CWABS, CCWREL, CWREL, CCWHLXABS,
  CWHLXABS, CCWHLXREL, CWHLXREL, WPZEROABS, WPZERO, SETPORT, SETBIT, RESBIT, WAITBIT, WAITPORT, WAIT, PATHEND,
  PATH, GETTOOL, DRILLDEF, DRILL, HALT, SPINDLE, COOLANT, PROGEND, kKeywordCount, kNoKeyword = kKeywordCount
};
const char* const kKeywords[kKeywordCount] = {
    "IMF",       "FASTVEL",   "VEL",       "MOVEABS",  "FASTABS", "MOVEREL", "FASTREL",  "PLANE",    "CCWABS",
    "CWABS",     "CCWREL",    "CWREL",     "CCWHLXABS", "CWHLXABS", "CCWHLXREL", "CWHLXREL", "WPZEROABS", "WPZERO",
    "SETPORT",   "SETBIT",    "RESBIT",    "WAITBIT",  "WAITPORT", "WAIT",    "PATHEND", "PATH",     "GETTOOL",
    "DRILLDEF",  "DRILL",     "HALT",      "SPINDLE",  "COOLANT", "PROGEND"};
static_assert(kKeywordCount < 64, "the keywords found fit one mask");

// Built once from kKeywords: each keyword's length and, for each first letter, its keyword
// indexes. FindKeyword can then compare, at each position, only the keywords that start with the
// letter found there.
struct KeywordIndex {
  uint8_t lengths[kKeywordCount];
  // The keywords that begin with each upper-case letter, in table order.
  uint8_t byLetter[26][kKeywordCount];
  uint8_t countByLetter[26];
  KeywordIndex() : lengths{}, byLetter{}, countByLetter{} {
    for (int k = 0; k < kKeywordCount; ++k) {
      lengths[k] = static_cast<uint8_t>(std::strlen(kKeywords[k]));
      const int letter = kKeywords[k][0] - 'A';
      byLetter[letter][countByLetter[letter]++] = static_cast<uint8_t>(k);
    }
  }
};
const KeywordIndex kIndex;

// The first keyword of the order that the line holds, and where its first occurrence ends.
int FindKeyword(const char* line, size_t length, size_t& after) {
  // Bit k is set once keyword k has been seen, and later occurrences are skipped so that ends
  // keeps the first one. A keyword matches anywhere in the line, even inside another word.
  uint64_t found = 0;
  size_t ends[kKeywordCount];
  for (size_t p = 0; p < length; ++p) {
    const unsigned char c = static_cast<unsigned char>(line[p]);
    if (c < 'A' || c > 'Z') continue;
    const int letter = c - 'A';
    for (int n = 0; n < kIndex.countByLetter[letter]; ++n) {
      const int k = kIndex.byLetter[letter][n];
      if (found >> k & 1) continue;
      const size_t len = kIndex.lengths[k];
      if (p + len <= length && std::memcmp(line + p, kKeywords[k], len) == 0) {
        found |= uint64_t{1} << k;
        ends[k] = p + len;
      }
    }
  }
  // Without a keyword, after keeps the caller's value (0 in NcpReaderStep).
  if (!found) return kNoKeyword;
  // The lowest set bit is the earliest keyword in table order. Example "FASTVEL 5000": FASTVEL
  // (bit 1) and VEL (bit 2, at position 4) are both found; bit 1 wins, after = 7, and the text
  // left is " 5000".
  const int k = __builtin_ctzll(found);
  after = ends[k];
  return k;
}

// Commas split the words of axis lines, WAIT and the bit numbers. DRILLDEF, GETTOOL and SPINDLE
// numbers split at blanks and tabs only.
bool IsSeparator(char c, bool commas) { return c == ' ' || c == '\t' || (commas && c == ','); }

// The next word of text (split at blanks and tabs, and at commas when asked); false at its end.
bool NextWord(const char*& text, const char*& word, size_t& length, bool commas) {
  while (*text && IsSeparator(*text, commas)) ++text;
  if (!*text) return false;
  word = text;
  while (*text && !IsSeparator(*text, commas)) ++text;
  length = static_cast<size_t>(text - word);
  return true;
}

// Clamps to ±2147483647, so the low end is one above INT32_MIN.
double Saturate(double v) { return v > kInt32Max ? kInt32Max : (v < -kInt32Max ? -kInt32Max : v); }

// A decimal number at the start of [p, end); false when it holds no digit. Values beyond the
// 32-bit range are held at its ends.
bool ParseDecimal(const char* p, const char* end, double& value) {
  const char* q = p;
  if (q < end && (*q == '-' || *q == '+')) ++q;
  int64_t mantissa = 0;
  int digits = 0, decimals = 0;
  bool point = false, simple = true;
  for (; q < end; ++q) {
    if (*q >= '0' && *q <= '9') {
      // Up to 15 digits fit the mantissa exactly. Further digits after the point are dropped
      // (truncated); further digits before it send the number to strtod.
      if (digits < 15) {
        mantissa = mantissa * 10 + (*q - '0');
        ++digits;
        if (point) ++decimals;
      } else if (!point) {
        simple = false;
      }
    } else if (*q == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  const bool anyDigit = digits > 0 || !simple;
  // Fast path when no exponent follows. Example "-12.5": mantissa 125 and decimals 1 give 12.5,
  // negated to -12.5.
  if (simple && anyDigit && (q == end || (*q != 'e' && *q != 'E'))) {
    static const double kPow10[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    value = static_cast<double>(mantissa) / kPow10[decimals];
    if (*p == '-') value = -value;
    return true;
  }
  // Long integer parts and exponents go to strtod on a copy cut to the buffer size. A lone sign or
  // point gives false, and NaN becomes 0.
  char text[kNcpLineSize];
  const size_t n = static_cast<size_t>(end - p) < sizeof text - 1 ? static_cast<size_t>(end - p) : sizeof text - 1;
  std::memcpy(text, p, n);
  text[n] = 0;
  char* stop = nullptr;
  value = std::strtod(text, &stop);
  if (stop == text) return false;
  if (std::isnan(value)) value = 0;
  value = Saturate(value);
  return true;
}

// An integer at the start of [p, end) (0 without digits), held to the 32-bit range.
int32_t ParseInteger(const char* p, const char* end) {
  bool negative = false;
  if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  int64_t v = 0;
  for (; p < end && *p >= '0' && *p <= '9'; ++p)
    if (v <= static_cast<int64_t>(kInt32Max) + 1) v = v * 10 + (*p - '0');
  if (negative) v = -v;
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

// The first word of text as an integer; false without a word.
bool FirstInteger(const char* text, bool commas, int32_t& n) {
  const char* word;
  size_t length;
  if (!NextWord(text, word, length, commas)) return false;
  n = ParseInteger(word, word + length);
  return true;
}

// The axis words of a move, arc, helix or drill line.
enum Axis { kX, kY, kZ, kFourth, kI, kJ, kW, kAxisCount };
// Values are already scaled by their axis factor. An axis without a word keeps has false and value
// 0, which a relative move adds as no change.
struct AxisWords {
  bool any = false;  // a word follows the keyword
  bool has[kAxisCount] = {};
  double value[kAxisCount] = {};
};

AxisWords ReadAxisWords(char* text, bool arcLine) {
  // Joins "X 100" into "X100" in place before splitting, so text must be writable.
  NcpJoinAxisWords(text);
  AxisWords w;
  const bool zInverted = ParamTable[P::ZINV].value != 0;
  // axisMask is rebuilt for each line, with bits 0..3 for X, Y, Z and the fourth axis. Move and
  // DrillCycle pass it as the mask of the moves they emit.
  S.axisMask = 0;
  const char* cursor = text;
  const char* word;
  size_t length;
  while (NextWord(cursor, word, length, true)) {
    // Any word sets any, even one with an unknown letter.
    w.any = true;
    int axis;
    double factor = NcpLengthFactor;
    switch (word[0]) {
      case 'X': axis = kX; break;
      case 'Y': axis = kY; break;
      case 'Z': axis = kZ; break;
      case 'A': case 'B': case 'C':
        axis = kFourth;
        // A, B and C all feed the one fourth axis; on arc lines they take the length factor.
        if (!arcLine) factor = NcpAngleFactor;
        break;
      case 'I': axis = kI; break;
      case 'J': axis = kJ; break;
      // W is kept unscaled; Arc turns it into an angle.
      case 'W': axis = kW, factor = 1; break;
      default: continue;
    }
    double v;
    // A word without a number is skipped, and a later word of the same axis overrides an earlier
    // one.
    if (!ParseDecimal(word + 1, word + length, v)) continue;
    v = Saturate(v * factor);
    if (axis == kZ && zInverted && v != 0) v = -v;
    w.has[axis] = true;
    w.value[axis] = v;
    if (axis <= kFourth) S.axisMask |= 1 << axis;
  }
  return w;
}

void Take(const AxisWords& w, Axis a, double& target) {
  if (w.has[a]) target = w.value[a];
}

// Feed rates go out only when the speed changes. lastSpeed starts at 0, so the first speed is
// emitted unless it is 0.
void SpeedRecord(double speed) {
  if (speed == S.lastSpeed) return;
  EmitFeedRates(speed, speed, speed);
  S.lastSpeed = speed;
}

void ListingAppend(unsigned char c) {
  // One place is kept for the line end. When the buffer fills, the part read so far is written
  // under the next source line number and the buffer starts again.
  if (S.listingLength + 1 >= kNcpListingSize) {
    // A line number without a blank after it runs on; its listing line is cut here.
    S.listingLine[S.listingLength] = '\n';
    if (JobListingFile) WriteJobListingLine(++JobSourceLine, S.listingLine, S.listingLength + 1);
    S.listingLength = 0;
  }
  S.listingLine[S.listingLength++] = static_cast<char>(c);
}

// Chord points are rounded half away from zero: 2.5 gives 3 and -2.5 gives -3.
double RoundHalfAway(double v) { return v > 0 ? std::trunc(v + 0.5) : std::trunc(v - 0.5); }

// The plane's two axes (first, second) and the third, as indexes of X, Y, Z.
struct PlaneAxes {
  int first, second, third;
};
// Plane 1 (XZ) maps to first X, second Z, third Y. Plane 2 (YZ) maps to Y, Z, X. Any other value
// gives XY with Z third.
PlaneAxes AxesOf(int32_t plane) {
  if (plane == 1) return {0, 2, 1};
  if (plane == 2) return {1, 2, 0};
  return {0, 1, 2};
}
// Returns a reference so that the arc code can read and write the plane's axes by index.
double& PositionAxis(int axis) { return axis == 0 ? ReaderPosition.X : (axis == 1 ? ReaderPosition.Y : ReaderPosition.Z); }

// The chords of a sweep theta around the centre offset (i, j): their count by the chord rule.
int64_t ChordCount(double i, double j, double theta, double radius) {
  // The chord length starts at arcResolution and drops to a tenth of a non-zero truncated centre
  // offset when that is shorter, then is held between 0.1 and the radius. Example: arcResolution
  // 50, i = 300, j = 0, theta = π. The length is 30, asin(30/300) ≈ 0.1002, and π/0.1002 ≈ 31.4
  // gives 32 chords.
  double length = arcResolution;
  const double ai = 0.1 * std::fabs(std::trunc(i)), aj = 0.1 * std::fabs(std::trunc(j));
  if (i != 0 && ai < arcResolution) length = ai;
  if (j != 0 && aj < arcResolution && aj < length) length = aj;
  if (length < 0.1) length = 0.1;
  if (length > radius) length = radius;
  double n = std::ceil(std::fabs(theta) / std::asin(length / radius));
  if (n < 1) n = 1;
  // A count that is not finite, or above the chord limit of the plotter reader, is written to the
  // protocol and cut to that limit.
  const int64_t limit = HpglArcChordLimit();
  if (std::isfinite(n) && n <= static_cast<double>(limit)) return static_cast<int64_t>(n);
  char line[160];
  std::snprintf(line, sizeof line, "NCP arc in line %d: %g chords, cut to %lld", JobSourceLine, n,
                static_cast<long long>(limit));
  ProtocolLine(line);
  return limit;
}

// The chord points of an arc or helix: k = 1..count at a0 + k * step, the third axis rising
// by zstep per chord (helix) or staying. Returns the last point's offset from the centre.
void Chords(const PlaneAxes& a, double i, double j, double radius, double a0, double step, int64_t count,
            double zstep, uint32_t mask, double& lastX, double& lastY) {
  // Each point is computed from the start position rather than the previous point, so rounding
  // does not pile up; the centre is the start plus (i, j).
  const double base[3] = {ReaderPosition.X, ReaderPosition.Y, ReaderPosition.Z};
  // An aborted load ends the loop early; lastX and lastY then hold the last point emitted.
  for (int64_t k = 1; k <= count && !JobLoadAbort; ++k) {
    const double angle = a0 + static_cast<double>(k) * step;
    lastX = RoundHalfAway(radius * std::cos(angle));
    lastY = RoundHalfAway(radius * std::sin(angle));
    double p[3] = {base[0], base[1], base[2]};
    p[a.first] += i + lastX;
    p[a.second] += j + lastY;
    if (zstep != 0) p[a.third] += static_cast<double>(k) * zstep;
    EmitAxesMove(p[0], p[1], p[2], 0, mask);
  }
}

void DrillCycle(const AxisWords& w) {
  const NcpDrillDefinition& d = S.drillDefinition;
  // Until a DRILLDEF gives a depth, D and L are 0 and DRILL emits nothing.
  if (d.D == 0 || d.V == 0 || d.L == 0) return;
  // Z words are ignored. The target comes from X, Y and the fourth axis, and a missing word keeps
  // the current value.
  double tx = ReaderPosition.X, ty = ReaderPosition.Y, tu = ReaderPosition.U;
  Take(w, kX, tx);
  Take(w, kY, ty);
  Take(w, kFourth, tu);
  // Example with Z not inverted: DRILLDEF D5000 S2000 P0 gives D = -5000, S = 2000 and P = 0, so
  // safe = 2000 and depth = -5000.
  const double safe = static_cast<double>(d.P) + d.S;
  const double depth = static_cast<double>(d.P) + d.D;
  PenUpMove();
  SpeedRecord(S.rapidSpeed);
  // Z rises alone (mask 4) at rapid speed, then travels at the safe height with the mask of the
  // words read.
  EmitAxesMove(ReaderPosition.X, ReaderPosition.Y, safe, tu, 4);
  EmitAxesMove(tx, ty, safe, tu, static_cast<uint32_t>(S.axisMask));
  ReaderPosition = {tx, ty, safe, tu};
  PenDownMove();
  EmitAxesMove(tx, ty, d.P, tu, 4);
  // V is scaled like VEL, so the default V1000 gives 1.0.
  const double drillSpeed = d.V * 0.001;
  EmitFeedRates(drillSpeed, drillSpeed, drillSpeed);
  S.lastSpeed = drillSpeed;
  EmitAxesMove(tx, ty, depth, tu, 4);
  if (d.T != 0) EmitDwell(d.T);
  EmitAxesMove(tx, ty, depth + d.L, tu, 4);
  PenUpMove();
  EmitFeedRates(S.rapidSpeed, S.rapidSpeed, S.rapidSpeed);
  S.lastSpeed = S.rapidSpeed;
  EmitAxesMove(tx, ty, safe, tu, 4);
  // Only Z needs setting here; X, Y and U took the target at the travel move.
  ReaderPosition.Z = safe;
}

void DrillDefinition(const char* text) {
  const bool zInverted = ParamTable[P::ZINV].value != 0;
  NcpDrillDefinition& d = S.drillDefinition;
  const char* word;
  size_t length;
  // Each word is a letter and an integer, and unknown letters are ignored. Values persist into
  // later DRILLDEF lines that leave them out.
  while (NextWord(text, word, length, false)) {
    const int32_t n = ParseInteger(word + 1, word + length);
    // Heights point down unless Z is inverted; held off INT32_MIN so that negating is safe.
    const int32_t up = n == INT32_MIN ? -INT32_MAX : n;
    switch (word[0]) {
      case 'D': d.D = zInverted && n != 0 ? up : -up; break;
      case 'T': d.T = n; break;
      case 'L': d.L = zInverted ? -up : up; break;
      case 'S': d.S = zInverted ? -up : up; break;
      case 'V': d.V = n; break;
      case 'P': d.P = zInverted ? -up : up; break;
      default: break;
    }
  }
  // An L of 0 takes D's value.
  if (d.L == 0) d.L = d.D;
}

void Spindle(const char* line) {
  int32_t n;
  // Gives the text after the first occurrence of part anywhere in the line, or null.
  auto after = [line](const char* part) -> const char* {
    const char* at = std::strstr(line, part);
    return at ? at + std::strlen(part) : nullptr;
  };
  // The checks run in this fixed order, whatever the order in the line. " CW" needs a blank before
  // it, so CCW does not also match.
  if (after("ON")) EmitOutput(1);
  if (after(" CW")) EmitOutput(-8);
  if (after("CCW")) EmitOutput(8);
  if (const char* p = after("RPM"); p && FirstInteger(p, false, n)) {
    EmitPower(n);
    EmitOutput(1);
  }
  if (const char* p = after("RPS"); p && FirstInteger(p, false, n)) {
    // RPS is turned into a per-minute value: RPS 50 gives power 3000.
    EmitPower(static_cast<int32_t>(Saturate(static_cast<double>(n) * 60)));
    EmitOutput(1);
  }
  if (const char* p = after("TIME"); p && FirstInteger(p, false, n)) EmitDwell(n);
  if (after("OFF")) EmitOutput(-1);
}

void OutputBit(int keyword, const char* text) {
  int32_t n;
  if (!FirstInteger(text, true, n)) return;
  // A number outside 1..126 raises error 53 with that number and emits nothing.
  if (n < 1 || n > 126) {
    ShowError(53, n, nullptr);
    return;
  }
  // SETBIT passes n, RESBIT passes -n, and WAITBIT waits on input n.
  if (keyword == SETBIT) EmitOutput(n);
  else if (keyword == RESBIT) EmitOutput(-n);
  else EmitWaitInput(n);
}

void Speed(double& speed, const char* text) {
  const char* word;
  size_t length;
  double v;
  // Values are scaled by 0.001, so VEL 5000 sets 5.0. A missing or numberless value leaves the
  // speed as it was.
  if (NextWord(text, word, length, true) && ParseDecimal(word, word + length, v)) speed = v * 0.001;
}

void Move(int keyword, char* text) {
  const AxisWords w = ReadAxisWords(text, false);
  // A keyword without words moves nothing and does not count as the first move.
  if (!w.any) return;
  const bool rapid = keyword == FASTABS || keyword == FASTREL;
  const uint32_t mask = static_cast<uint32_t>(S.axisMask);
  ReaderPoint target = ReaderPosition;
  if (keyword == MOVEABS || keyword == FASTABS) {
    Take(w, kX, target.X);
    Take(w, kY, target.Y);
    Take(w, kZ, target.Z);
    Take(w, kFourth, target.U);
  } else {
    target.X += w.value[kX];
    target.Y += w.value[kY];
    target.Z += w.value[kZ];
    target.U += w.value[kFourth];
  }
  if (rapid) {
    S.firstMoveDone = 1;
    PenUpMove();
    SpeedRecord(S.rapidSpeed);
  } else {
    // Before any move, a feed move's target is passed to SetPendingPoint once.
    if (!S.firstMoveDone) {
      S.firstMoveDone = 1;
      SetPendingPoint(target.X, target.Y, target.Z, target.U);
    }
    PenDownMove();
    SpeedRecord(S.feedSpeed);
  }
  ReaderPosition = target;
  // The mask limits the emitted move to the axes named on the line.
  EmitAxesMove(target.X, target.Y, target.Z, target.U, mask);
}

void Arc(int keyword, char* text) {
  const AxisWords w = ReadAxisWords(text, true);
  if (!w.any) return;
  const bool absolute = keyword == CCWABS || keyword == CWABS || keyword == CCWHLXABS || keyword == CWHLXABS;
  const bool clockwise = keyword == CWABS || keyword == CWREL || keyword == CWHLXABS || keyword == CWHLXREL;
  // Relies on the four helix keywords being consecutive in the enum.
  const bool helix = keyword >= CCWHLXABS && keyword <= CWHLXREL;
  double x = absolute ? ReaderPosition.X : 0, y = absolute ? ReaderPosition.Y : 0;
  double z = absolute ? ReaderPosition.Z : 0, i = 0, j = 0, turn = 0;
  Take(w, kX, x);
  Take(w, kY, y);
  Take(w, kZ, z);
  Take(w, kI, i);
  Take(w, kJ, j);
  // W = 1296000 makes 2π, one full turn; W = 648000 makes a half turn.
  Take(w, kW, turn);
  SpeedRecord(S.feedSpeed);
  if (helix)
    NcpHelix(turn / 1296000.0 * kTwoPi, x, y, z, i, j, absolute, clockwise);
  else
    NcpArc(x, y, z, i, j, absolute, clockwise);
}
}  // namespace

void NcpJoinAxisWords(char* line) {
  // Only the first occurrence of each letter is joined, and only one blank is removed. "X  100"
  // keeps a blank, so "X" and "100" are read as two words and both are skipped.
  for (const char letter : {'X', 'Y', 'Z', 'A', 'B', 'C', 'I', 'J'}) {
    char* at = std::strchr(line, letter);
    if (at && at[1] == ' ') std::memmove(at + 1, at + 2, std::strlen(at + 2) + 1);
  }
}

void NcpReaderInit() {
  S.feedSpeed = 1.0;
  S.rapidSpeed = 10.0;
  S.lastSpeed = 0.0;
  ReaderPosition = {0, 0, 0, 0};
  // MA is forced to 3, and the change is logged first.
  LogParamChange(P::MA, ParamTable[P::MA].value, 3);
  ParamTable[P::MA].value = 3;
  S.axisMask = 0;
  S.plane = 0;
  S.lastTool = -1;
  UpdateJobTransformOn();
  // arcResolution = KR × units per millimetre × 0.001.
  arcResolution = ParamTable[P::KR].value * JobUnitsPerMillimetre() * 0.001;
  JobSourceLine = 0;
  CreateJobListingFile();
  // Without a listing the count would stay at 0, and the loader would take the job for an
  // empty one.
  if (!JobListingFile) JobSourceLine = 1;
  S.listingLength = 0;
  S.lineLength = 0;
  S.lineBuffer[0] = 0;
  S.drillDefinition = NcpDrillDefinition{};
  S.firstMoveDone = 0;
}

int32_t NcpReadLine() {
  unsigned char c = ReadJobChar();
  if (c != 0) ListingAppend(c);
  // A line number starts with N or n and is listed but never parsed.
  if (c == 'N' || c == 'n') {
    // A line number runs up to the next blank or tab, over line ends too.
    do {
      c = ReadJobChar();
      if (c != 0) ListingAppend(c);
    } while (c != 0 && c != ' ' && c != '\t');
  }
  S.lineLength = 0;
  // Data that ends inside or right after the line number gives 0 and ends the job.
  if (c == 0) {
    S.lineBuffer[0] = 0;
    return 0;
  }
  for (;;) {
    S.lineBuffer[S.lineLength++] = static_cast<char>(c);
    c = ReadJobChar();
    if (c == 0 || c == '\n') break;
    ListingAppend(c);
    if (S.lineLength == kNcpLineChars) break;  // the character just read is dropped
  }
  // The line end is listed but not kept in lineBuffer.
  if (c == '\n') ListingAppend(c);
  S.lineBuffer[S.lineLength] = 0;
  // Upper-casing lets keywords and axis letters match lower-case input.
  for (size_t k = 0; k < S.lineLength; ++k) {
    const char ch = S.lineBuffer[k];
    if (ch >= 'a' && ch <= 'z') S.lineBuffer[k] = static_cast<char>(ch - 'a' + 'A');
  }
  return 1;
}

int32_t NcpReaderStep() {
  if (!NcpReadLine()) {
    CloseJobListingFile();
    JobDataEnd = 1;
    ComputeJobExtents();
    return 0;
  }
  // Each line is listed under the next source line number before it is run.
  if (JobListingFile) WriteJobListingLine(++JobSourceLine, S.listingLine, S.listingLength);
  S.listingLength = 0;
  // Everything from ';' on is cut before the keyword search, so keywords there are ignored.
  if (char* comment = static_cast<char*>(std::memchr(S.lineBuffer, ';', S.lineLength))) {
    *comment = 0;
    S.lineLength = static_cast<size_t>(comment - S.lineBuffer);
  }
  size_t after = 0;
  const int keyword = FindKeyword(S.lineBuffer, S.lineLength, after);
  // text is what follows the keyword's first occurrence; a line without a keyword goes to default.
  char* text = S.lineBuffer + after;
  int32_t n;
  switch (keyword) {
    case FASTVEL: Speed(S.rapidSpeed, text); break;
    case VEL: Speed(S.feedSpeed, text); break;
    case MOVEABS: case FASTABS: case MOVEREL: case FASTREL: Move(keyword, text); break;
    case PLANE:
      // The last of XY, XZ and YZ that the line holds wins.
      if (std::strstr(S.lineBuffer, "XY")) S.plane = 0;
      if (std::strstr(S.lineBuffer, "XZ")) S.plane = 1;
      if (std::strstr(S.lineBuffer, "YZ")) S.plane = 2;
      break;
    case CCWABS: case CWABS: case CCWREL: case CWREL:
    case CCWHLXABS: case CWHLXABS: case CCWHLXREL: case CWHLXREL: Arc(keyword, text); break;
    case SETBIT: case RESBIT: case WAITBIT: OutputBit(keyword, text); break;
    case WAIT:
      if (FirstInteger(text, true, n)) EmitDwell(n);
      break;
    case GETTOOL:
      // A tool is selected only on a change. lastTool starts at -1, so the first GETTOOL selects
      // any tool from 0 up.
      if (FirstInteger(text, false, n)) {
        if (n != S.lastTool) SelectTool(n);
        S.lastTool = n;
      }
      break;
    case DRILLDEF: DrillDefinition(text); break;
    case DRILL: {
      const AxisWords w = ReadAxisWords(text, false);
      if (w.any) DrillCycle(w);
      break;
    }
    case HALT: EmitStop(); break;
    // Spindle and coolant search the whole line, keyword included.
    case SPINDLE: Spindle(S.lineBuffer); break;
    case COOLANT:
      // A line holding both ON and OFF emits both, ON first.
      if (std::strstr(S.lineBuffer, "ON")) EmitOutput(2);
      if (std::strstr(S.lineBuffer, "OFF")) EmitOutput(-2);
      break;
    default: break;  // IMF, work offsets, ports, paths, the program end and plain lines
  }
  return 1;
}

void NcpArc(double x, double y, double z, double i, double j, bool absolute, bool clockwise) {
  (void)z;
  PenDownMove();
  const PlaneAxes a = AxesOf(S.plane);
  const double s1 = std::trunc(PositionAxis(a.first)), s2 = std::trunc(PositionAxis(a.second));
  if (absolute) {
    i -= s1;
    j -= s2;
  }
  // A zero centre offset draws nothing, after the pen has already gone down.
  if (i == 0 && j == 0) return;
  // a0 is the start's angle seen from the centre, in [0, 2π).
  double a0 = std::atan2(-j, -i);
  if (a0 < 0) a0 += kTwoPi;
  double a1;
  if (absolute) {
    // For an absolute end, this is its truncated offset from the centre. An end on the centre gets
    // dy = 1, which is the angle π/2.
    double dy = std::trunc(y - s2 - j), dx = std::trunc(x - s1 - i);
    if (dx == 0 && dy == 0) dy = 1;
    a1 = std::atan2(static_cast<float>(dy), static_cast<float>(dx));
  } else {
    // For a relative end, x and y are offsets from the start, so (x - i, y - j) is the end seen
    // from the centre.
    a1 = std::atan2(y - j, x - i);
  }
  // a1 is held in (0, 2π]. Example, relative counter-clockwise I1000 J0 to X2000 Y0: a0 = π and a1
  // = 0 becomes 2π, so theta = π, a half circle of radius 1000.
  if (a1 <= 0) a1 += kTwoPi;
  double theta = a1 - a0;
  // The single-precision end angle misses the double start angle by its rounding: an end on
  // the start is still the full circle, not a sliver.
  if (absolute && std::fabs(theta) < kSinglePrecisionAngle) theta = 0;
  // Clockwise subtracts 2π from a positive sweep and makes a zero sweep -2π. Counter-clockwise
  // adds 2π to a negative sweep and makes a zero sweep 2π.
  if (clockwise) {
    if (theta == 0) theta = -kTwoPi;
    else if (theta > 0) theta -= kTwoPi;
  } else {
    if (theta == 0) theta = kTwoPi;
    else if (theta < 0) theta += kTwoPi;
  }
  const double radius = std::sqrt(i * i + j * j);
  // The chords are bracketed by an EmitArc with the centre offset and sweep, with -1 in the slot
  // of the axis outside the plane, and a closing EmitArc of zeros.
  if (S.plane == 1)
    EmitArc(i, -1, j, theta, 1);
  else if (S.plane == 2)
    EmitArc(-1, i, j, theta, 1);
  else
    EmitArc(i, j, -1, theta, 1);
  const int64_t count = ChordCount(i, j, theta, radius);
  // Starting at the start's offset means that, if no chord is emitted, the position ends at the
  // truncated start.
  double lastX = -i, lastY = -j;
  // Chords move only the plane's two axes.
  const uint32_t mask = (1u << a.first) | (1u << a.second);
  Chords(a, i, j, radius, a0, theta / static_cast<double>(count), count, 0, mask, lastX, lastY);
  // The plane axes end on the last chord point: truncated start plus centre offset plus rounded
  // offset.
  PositionAxis(a.first) = s1 + i + lastX;
  PositionAxis(a.second) = s2 + j + lastY;
  EmitArc(0, 0, 0, 0, 0);
}

void NcpHelix(double angle, double x, double y, double z, double i, double j, bool absolute, bool clockwise) {
  (void)x;
  (void)y;
  PenDownMove();
  const PlaneAxes a = AxesOf(S.plane);
  // Same truncation as for arcs, and an absolute Z also becomes a rise from the truncated third
  // axis.
  const double s1 = std::trunc(PositionAxis(a.first)), s2 = std::trunc(PositionAxis(a.second));
  const double s3 = std::trunc(PositionAxis(a.third));
  if (absolute) {
    i -= s1;
    j -= s2;
    z -= s3;
  }
  if (i == 0 && j == 0) return;
  // The sweep comes only from W, signed by the direction; the end words X and Y are ignored.
  const double a0 = std::atan2(-j, -i);
  const double theta = clockwise ? -angle : angle;
  const double radius = std::sqrt(i * i + j * j);
  const int64_t count = ChordCount(i, j, theta, radius);
  // The rise is split evenly, so chord k sits k × zstep above the start. Without W the sweep is 0,
  // which gives one chord back at the start that moves only the third axis, by z.
  const double zstep = z / static_cast<double>(count);
  double lastX = -i, lastY = -j;
  // Mask 7 moves X, Y and Z together.
  Chords(a, i, j, radius, a0, theta / static_cast<double>(count), count, zstep, 7, lastX, lastY);
  PositionAxis(a.first) = s1 + i + lastX;
  PositionAxis(a.second) = s2 + j + lastY;
  // The full rise is added to the untruncated third axis.
  PositionAxis(a.third) += z;
}
