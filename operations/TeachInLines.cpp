/*
 * Builds the text of teach-in program lines for the HPGL, drill and DIN/ISO formats. Each
 * coordinate is a point's difference from the origin, computed in 64 bits. HPGL divides
 * micrometres by 25, drill writes micrometres as they are, and DIN/ISO writes millimetres with
 * three decimals through FormatAxisWord. Arc lines become straight moves when their points
 * coincide or cannot make a circle. The dialog calls these functions with the rules it gathers.
 */
#include "operations/TeachInLines.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/UnitArithmetic.h"

namespace {
constexpr int32_t kHpglUnit = 25;  // micrometres per HPGL unit

// 64 bits keep the difference exact even for int32 extremes, such as 2000000000 minus -2000000000.
int64_t Rel(const TeachPoint& p, const TeachPoint& origin, int axis) {
  return static_cast<int64_t>(p.a[axis]) - origin.a[axis];
}

// Division truncates toward zero: 1030 µm gives 41 and -1030 gives -41.
std::string HpglPoint(const char* command, const TeachPoint& p, const TeachPoint& origin) {
  char line[64];
  std::snprintf(line, sizeof line, "%s%lld,%lld;", command, static_cast<long long>(Rel(p, origin, 0) / kHpglUnit),
                static_cast<long long>(Rel(p, origin, 1) / kHpglUnit));
  return line;
}

std::string Word(char letter, int32_t value, int32_t origin) {
  std::string w;
  FormatAxisWord(w, letter, value, origin);
  return w;
}

// The axis words of p; changedOnly leaves out the axes that equal last.
std::string AxisWords(const TeachLineRules& rules, const TeachPoint& p, const TeachPoint& last,
                      const TeachPoint& origin, bool changedOnly, int axes) {
  // Axis 3 has no entry here; it takes rules.fourthLetter.
  static const char letters[3] = {'X', 'Y', 'Z'};
  std::string out;
  for (int a = 0; a < axes; ++a) {
    if (a == 3 && !rules.fourthAxis) continue;
    if (changedOnly && p.a[a] == last.a[a]) continue;
    out += Word(a < 3 ? letters[a] : rules.fourthLetter, p.a[a], origin.a[a]);
  }
  return out;
}

// The fourth axis is ignored.
bool SamePoint3(const TeachPoint& a, const TeachPoint& b) { return a.a[0] == b.a[0] && a.a[1] == b.a[1] && a.a[2] == b.a[2]; }
}  // namespace

void FormatAxisWord(std::string& buffer, char letter, int32_t value, int32_t origin) {
  // Example: value 12345 with origin 500 gives d = 11845 and "X11.845 "; d = -50 gives "X-0.050 ".
  const int64_t d = static_cast<int64_t>(value) - origin;
  const int64_t magnitude = d < 0 ? -d : d;
  char word[48];
  std::snprintf(word, sizeof word, "%c%s%lld.%03lld ", letter, d < 0 ? "-" : "", static_cast<long long>(magnitude / 1000),
                static_cast<long long>(magnitude % 1000));
  // The buffer is replaced, not appended to.
  buffer = word;
}

char FourthAxisLetter(int32_t x4prog) {
  static const char letters[7] = {'U', 'V', 'W', 'A', 'B', 'C', 'E'};
  // Any index outside 0..6 gives 'U'.
  return x4prog >= 0 && x4prog < 7 ? letters[x4prog] : 'U';
}

std::vector<std::string> TeachStartLines(TeachFormat format) {
  switch (format) {
    case TeachHpgl: return {"IN;PA;PU;", "SP1;"};
    case TeachDrill: return {"%drill", "T1"};
    case TeachDin: return {"%prog", "G90 G71 G17", "T1 M6"};
  }
  // A value outside the enum gives no lines.
  return {};
}

std::vector<std::string> TeachEndLines(TeachFormat format) {
  // Drill and DIN/ISO both end with M30.
  if (format == TeachHpgl) return {"PU;", "SP;"};
  return {"M30"};
}

std::string TeachToolLine(TeachFormat format, int tool) {
  char line[32];
  // For tool 3 this gives "SP3;", "T3" or "T3 M6".
  std::snprintf(line, sizeof line, format == TeachHpgl ? "SP%d;" : format == TeachDrill ? "T%d" : "T%d M6", tool);
  return line;
}

std::string TeachPointLine(const TeachLineRules& rules, bool lowered, const TeachPoint& p, const TeachPoint& last,
                           const TeachPoint& origin, bool allAxes) {
  switch (rules.format) {
    // With MELSUDA every point is PA and the pen is set by separate PU;/PD; lines from the dialog.
    case TeachHpgl: return HpglPoint(rules.melsuda ? "PA" : lowered ? "PD" : "PU", p, origin);
    case TeachDrill: {
      char line[64];
      // Micrometres, no separators: "X1500Y-200".
      std::snprintf(line, sizeof line, "X%lldY%lld", static_cast<long long>(Rel(p, origin, 0)),
                    static_cast<long long>(Rel(p, origin, 1)));
      return line;
    }
    // Four axis slots are offered; when nothing changed and allAxes is false, the line is only
    // "G01 ".
    case TeachDin: return std::string(lowered ? "G01 " : "G00 ") + AxisWords(rules, p, last, origin, !allAxes, 4);
  }
  return {};
}

std::string TeachArcLine(const TeachLineRules& rules, const TeachPoint& start, const TeachPoint& middle,
                         const TeachPoint& end, const TeachPoint& origin) {
  const bool degenerate = SamePoint3(start, middle) || SamePoint3(middle, end);
  if (rules.format == TeachHpgl) {
    // Only exactly equal steps count as straight, e.g. start (0,0), middle (10,5), end (20,10);
    // other points in a line are written as AT.
    const bool straight = degenerate || (end.a[0] - middle.a[0] == middle.a[0] - start.a[0] &&
                                         end.a[1] - middle.a[1] == middle.a[1] - start.a[1]);
    if (straight) return HpglPoint(rules.melsuda ? "PA" : "PD", end, origin);
    char line[96];
    std::snprintf(line, sizeof line, "AT%lld,%lld,%lld,%lld;", static_cast<long long>(Rel(middle, origin, 0) / kHpglUnit),
                  static_cast<long long>(Rel(middle, origin, 1) / kHpglUnit),
                  static_cast<long long>(Rel(end, origin, 0) / kHpglUnit),
                  static_cast<long long>(Rel(end, origin, 1) / kHpglUnit));
    return line;
  }
  // The drill format has no arcs.
  if (rules.format != TeachDin) return {};
  double cx = 0, cy = 0;
  long double sweep = 0;
  // When the points coincide or CircleFrom3Points returns false, a G01 to end is written with the
  // X, Y and Z that differ from start.
  if (degenerate || !CircleFrom3Points(start.a[0], start.a[1], middle.a[0], middle.a[1], end.a[0], end.a[1], cx, cy, sweep))
    return "G01 " + AxisWords(rules, end, start, origin, true, 3);
  // A positive sweep writes G03, otherwise G02.
  std::string line = sweep > 0 ? "G03 " : "G02 ";
  line += Word('X', end.a[0], origin.a[0]) + Word('Y', end.a[1], origin.a[1]);
  line += Word('I', static_cast<int32_t>(cx), start.a[0]) + Word('J', static_cast<int32_t>(cy), start.a[1]);
  // Z is written only when it changes; arcs never write the fourth axis.
  if (end.a[2] != start.a[2]) line += Word('Z', end.a[2], origin.a[2]);
  return line;
}

std::string TeachFeedLine(double value) {
  // The value is rounded to hundredths: 12.05 gives 1205 and "F12.05", and 12.0 gives 1200 and
  // "F12".
  const long long f = std::llround(std::nearbyint(value * 100.0));
  char line[48];
  if (f % 100 == 0)
    std::snprintf(line, sizeof line, "F%lld", f / 100);
  else
    std::snprintf(line, sizeof line, "F%lld.%02lld", f / 100, std::llabs(f % 100));
  return line;
}
