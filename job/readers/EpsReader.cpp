/*
 * Turns PostScript and Illustrator text into 2D moves, one line per EpsReaderStep call.
 * EpsReaderInit resets the matrix, the current point and the line and block counters, writes a
 * note to the listing file and sets MA to 6 unless NOAMAI is set. Each step reads a line with
 * ReadEpsLine and skips lines inside "%Begin"/"%End" blocks. Lines starting with a digit or '-' go
 * to OperatorLine, and lines starting with '[' go to BracketLine. Points pass through
 * TransformEpsPoint and are scaled by 1000, and curves are split in FlattenBezier. Colours map to
 * tools through a table that lasts for the whole program.
 */
#include "job/readers/EpsReader.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "job/JobCharReader.h"
#include "job/JobEmitters.h"
#include "job/JobListingFile.h"
#include "job/JobLoadFlags.h"
#include "job/JobRecords.h"
#include "job/SideTextFile.h"
#include "job/readers/DecimalText.h"
#include "core/host/Protocol.h"
#include "settings/ParamChangeLog.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"

namespace {
// Buffer length without the terminator; ReadEpsLine stops a line at this length and reads the rest
// as the next line.
constexpr size_t kLineSize = 249;
// Distinct colours get tools 1 to 100; once all slots are taken, a colour not yet in the table
// selects no tool.
constexpr int kColourCount = 100;
// Upper bound on the pieces of one curve, counted in curvePieces and reset when FlattenBezier
// starts at depth 0.
constexpr int64_t kMaxCurvePieces = 1 << 20;
int64_t curvePieces = 0;
// Lines read in this load, named in the message written when a curve is cut off.
int64_t epsLine = 0;

char line[kLineSize + 1];
size_t lineLength = 0;
// Set by the first ReadEpsLine call, which alone skips the bytes before the first '%'.
uint8_t firstLineRead = 0;
// Nesting of "%Begin"/"%End" blocks; every line read while it is above zero is ignored.
int32_t blockDepth = 0;
// Last point reached, already transformed and scaled; it is the start of the next curve.
EpsPoint current{0, 0};
// Affine matrix: x' = ma*x + mc*y + mtx and y' = mb*x + md*y + mty. Init sets it to identity, and
// a "tm" bracket line replaces it.
double ma = 1, mb = 0, mc = 0, md = 1, mtx = 0, mty = 0;

struct Colour {
  double C[4];
};
// Kept from load to load, so that a colour keeps its tool from file to file.
Colour colourTable[kColourCount];

// An all-zero entry marks a free slot, so an all-zero colour is never stored; it takes the first
// free slot's tool without filling that slot.
bool IsEmpty(const Colour& c) { return c.C[0] == 0 && c.C[1] == 0 && c.C[2] == 0 && c.C[3] == 0; }

// Linear search: the first free slot takes a new colour and gives tool n+1, and a bytewise match
// gives that slot's tool. Example: colour A gives tool 1, colour B gives tool 2, and A again gives
// tool 1.
void SelectColourTool(const double (&components)[4]) {
  for (int n = 0; n < kColourCount; ++n) {
    Colour& entry = colourTable[n];
    if (IsEmpty(entry)) {
      Colour c{{components[0], components[1], components[2], components[3]}};
      if (!IsEmpty(c)) entry = c;
      SelectTool(n + 1);
      return;
    }
    if (std::memcmp(entry.C, components, sizeof entry.C) == 0) {
      SelectTool(n + 1);
      return;
    }
  }
}

// A decimal number as the whole token.
bool ParseNumber(const std::string& token, double& v) {
  // The whole token must be consumed, so a token with trailing letters fails.
  const char* end = token.data() + token.size();
  const char* stop = nullptr;
  const double out = ParseDecimalPrefix(token.data(), end, &stop);
  if (stop != end || token.empty()) return false;
  v = out;
  return true;
}

// The prefix value of a token, 0 when it starts with no number (for colour components).
double PrefixNumber(const std::string& token) {
  const char* stop = nullptr;
  return ParseDecimalPrefix(token.data(), token.data() + token.size(), &stop);
}

// Runs of separators collapse, so no empty tokens are produced.
std::vector<std::string> Split(const char* s, size_t n, const char* separators) {
  std::vector<std::string> out;
  std::string token;
  for (size_t i = 0; i < n; ++i) {
    if (std::strchr(separators, s[i])) {
      if (!token.empty()) out.push_back(token), token.clear();
    } else {
      token.push_back(s[i]);
    }
  }
  if (!token.empty()) out.push_back(token);
  return out;
}

// The first count tokens as numbers; false when one is missing or no number.
bool Numbers(const std::vector<std::string>& tokens, size_t count, double* out) {
  if (tokens.size() < count) return false;
  for (size_t i = 0; i < count; ++i)
    if (!ParseNumber(tokens[i], out[i])) return false;
  return true;
}

// Transformed and times 1000; false when the result is not finite.
bool Place(double x, double y, EpsPoint& p) {
  TransformEpsPoint(x, y);
  p = {x * 1000.0, y * 1000.0};
  return std::isfinite(p.X) && std::isfinite(p.Y);
}

// KR below 100 gives depth 5; otherwise KR/20, so a KR of 240 gives 12.
int32_t MaxBezierDepth() {
  const int32_t kr = ParamTable[P::KR].value;
  return kr < 100 ? 5 : kr / 20;
}

bool EndsWith(const std::string& s, const char* tail) {
  const size_t n = std::strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// Reads up to four components by their prefix value, and missing ones stay 0. Only the k/cmyk path
// lifts the pen before the tool change.
void ColourFromTokens(const std::vector<std::string>& tokens, bool penUp) {
  double c[4] = {0, 0, 0, 0};
  for (size_t i = 0; i < 4 && i < tokens.size(); ++i) c[i] = PrefixNumber(tokens[i]);
  if (penUp) PenUpMove();
  SelectColourTool(c);
}

// 'c' has three explicit points, 'v' uses the current point as the first control point, and 'y'
// repeats the end point as the second. The pen goes down even if the tokens fail to parse.
void Curve(const std::vector<std::string>& tokens, int form) {
  PenDownMove();
  double v[6];
  EpsPoint p1{}, p2{}, p3{};
  if (form == 'c') {
    if (!Numbers(tokens, 6, v) || !Place(v[0], v[1], p1) || !Place(v[2], v[3], p2) || !Place(v[4], v[5], p3)) return;
  } else {
    if (!Numbers(tokens, 4, v)) return;
    EpsPoint a{}, b{};
    if (!Place(v[0], v[1], a) || !Place(v[2], v[3], b)) return;
    if (form == 'v')
      p1 = current, p2 = a, p3 = b;
    else
      p1 = a, p2 = b, p3 = b;
  }
  FlattenBezier(current, p1, p2, p3, 0, MaxBezierDepth());
  current = p3;
}

void OperatorLine(std::string s) {
  const size_t n = s.size();
  // The operator is the last character only when a blank precedes it, so "10 20 m" gives 'm'.
  const char op = (n >= 2 && s[n - 2] == ' ') ? s[n - 1] : 0;
  const std::vector<std::string> tokens = Split(s.data(), s.size(), " \t,");
  double v[2];
  EpsPoint p{};
  switch (op) {
    case 'm': case 'M': {
      // cut lies after the last character that is not a digit, blank, point or minus (the operator
      // excluded), so a word before the coordinates is dropped. For "x 10 20 m", parsing starts at
      // " 10 20 m".
      size_t cut = 0;
      for (size_t i = 0; i + 1 < n; ++i) {
        const char c = s[i];
        if (!((c >= '0' && c <= '9') || c == ' ' || c == '.' || c == '-')) cut = i + 1;
      }
      PenUpMove();
      const std::vector<std::string> rest = Split(s.data() + cut, n - cut, " \t,");
      if (Numbers(rest, 2, v) && Place(v[0], v[1], p)) {
        EmitMove2D(p.X, p.Y);
        current = p;
      }
      return;
    }
    case 'l': case 'L':
      PenDownMove();
      if (Numbers(tokens, 2, v) && Place(v[0], v[1], p)) {
        EmitMove2D(p.X, p.Y);
        current = p;
      }
      return;
    case 'c': case 'C': Curve(tokens, 'c'); return;
    case 'v': case 'V': Curve(tokens, 'v'); return;
    case 'y': case 'Y': Curve(tokens, 'y'); return;
    default: break;
  }
  // A bracket is also a separator for set_outline_color and setcolor, so the first component
  // inside an array is read as a number.
  if (op == 'k' || op == 'K' || s.find("create_cmyk_color") != std::string::npos) {
    ColourFromTokens(tokens, true);
  } else if (EndsWith(s, "set_outline_color") || EndsWith(s, "setcolor")) {
    ColourFromTokens(Split(s.data(), s.size(), " \t,["), false);
  }
}

void BracketLine(const std::string& s) {
  const std::vector<std::string> tokens = Split(s.data(), s.size(), " \t,[");
  if (EndsWith(s, "tm")) {
    // The last number carries the bracket that closes the array.
    if (tokens.size() >= 6) {
      double v[6];
      // Fewer than six tokens leave the matrix unchanged.
      for (size_t i = 0; i < 6; ++i) v[i] = PrefixNumber(tokens[i]);
      ma = v[0], mb = v[1], mc = v[2], md = v[3], mtx = v[4], mty = v[5];
    }
  } else if (EndsWith(s, "set_outline_color") || EndsWith(s, "setcolor")) {
    ColourFromTokens(tokens, false);
  }
}
}  // namespace

void EpsReaderInit() {
  CreateJobListingFile();
  static const char kNote[] =
      "EPS/AI Daten nicht\nals Programmcode\ndarstellbar\n\nEPS/AI data files\ncannot be displayed\nas nc code\n";
  WriteSideText(JobListingFile, kNote, sizeof kNote - 1);
  CloseJobListingFile();
  current = {0, 0};
  epsLine = 0;
  firstLineRead = 0;
  blockDepth = 0;
  // The change is logged with its old value before MA is overwritten.
  if (!ParamTable[P::NOAMAI].value) {
    LogParamChange(P::MA, ParamTable[P::MA].value, 6);
    ParamTable[P::MA].value = 6;
  }
  ma = md = 1;
  mb = mc = mtx = mty = 0;
  UpdateJobTransformOn();
  JobSourceLine = 1;
}

// The first call keeps the first '%' as the line's first character and returns 0 if none comes. A
// NUL byte ends reading. An empty line between newlines still returns 1, but a partial line at the
// end returns 1 only if it is non-empty.
int32_t ReadEpsLine() {
  lineLength = 0;
  if (!firstLineRead) {
    firstLineRead = 1;
    for (;;) {
      const unsigned char c = ReadJobChar();
      if (c == 0) return 0;
      if (c == '%') break;
    }
    line[lineLength++] = '%';
  }
  for (;;) {
    const unsigned char c = ReadJobChar();
    if (c == 0) break;
    if (c == '\n') {
      line[lineLength] = 0;
      return 1;
    }
    line[lineLength++] = static_cast<char>(c);
    if (lineLength == kLineSize) break;
  }
  line[lineLength] = 0;
  return lineLength > 0 ? 1 : 0;
}

void TransformEpsPoint(double& x, double& y) {
  const double nx = ma * x + mc * y + mtx;
  const double ny = mb * x + md * y + mty;
  x = nx, y = ny;
}

// Splits at t = 0.5 (de Casteljau) and emits a straight line to p3 at each leaf. Splitting stops
// past maxDepth, when the ends are within 500 scaled units on both axes, at the piece limit, or at
// the record limit. Depth 5 gives at most 64 pieces.
void FlattenBezier(EpsPoint p0, EpsPoint p1, EpsPoint p2, EpsPoint p3, int32_t depth, int32_t maxDepth) {
  if (depth == 0) curvePieces = 0;
  // A huge curve at a deep KR would split for ever: past the bound the rest ends in lines.
  if (depth > maxDepth || (std::fabs(p0.X - p3.X) < 500 && std::fabs(p0.Y - p3.Y) < 500) ||
      curvePieces >= kMaxCurvePieces || JobRecordLimitHit) {
    // The message is written once, when the count reaches the limit exactly; later pieces are
    // emitted without it.
    if (++curvePieces == kMaxCurvePieces)
      ProtocolLine("EPS: a curve of line " + std::to_string(epsLine) + " was cut off at " +
                   std::to_string(kMaxCurvePieces) + " pieces");
    EmitMove2D(p3.X, p3.Y);
    return;
  }
  auto mid = [](EpsPoint a, EpsPoint b) { return EpsPoint{(a.X + b.X) * 0.5, (a.Y + b.Y) * 0.5}; };
  const EpsPoint a = mid(p0, p1), b = mid(p1, p2), c = mid(p2, p3);
  const EpsPoint d = mid(a, b), e = mid(b, c);
  const EpsPoint m = mid(d, e);
  FlattenBezier(p0, a, d, m, depth + 1, maxDepth);
  FlattenBezier(m, e, c, p3, depth + 1, maxDepth);
}

int32_t EpsReaderStep() {
  if (!ReadEpsLine()) {
    PenUpMove();
    JobDataEnd = 1;
    return 0;
  }
  ++epsLine;
  std::string s(line, lineLength);
  // Block depth is counted before the skip, so a "%End" line brings the depth to 0 but is itself
  // ignored, because it starts with '%'.
  if (s.find("%Begin") != std::string::npos)
    ++blockDepth;
  else if (s.find("%End") != std::string::npos && blockDepth > 0)
    --blockDepth;
  size_t lead = 0;
  while (lead < s.size() && s[lead] == ' ') ++lead;
  s.erase(0, lead);
  if (blockDepth > 0 || s.empty()) return 1;
  if ((s[0] >= '0' && s[0] <= '9') || s[0] == '-')
    OperatorLine(s);
  else if (s[0] == '[')
    BracketLine(s);
  return 1;
}

void ClearEpsColourTableForTest() {
  for (Colour& c : colourTable) c = Colour{{0, 0, 0, 0}};
}
