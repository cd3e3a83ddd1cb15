#include "job/readers/HpglReader.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/ErrorDisplay.h"
#include "app/ProgramGlobals.h"
#include "app/UnitArithmetic.h"
#include "core/host/Protocol.h"
#include "job/JobCharReader.h"
#include "job/JobEmitters.h"
#include "job/JobListingFile.h"
#include "job/JobLoadFlags.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"

HpglReaderState HpglState;

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;
// A value above this is a negative number whose 32-bit pattern was written unsigned.
constexpr double kWrapThreshold = 4000000000.0;
constexpr double kWrap = 4294967296.0;

const char kCommands[20][3] = {"  ", "PA", "PR", "SP", "PD", "PU", "DT", "LB", "IN", "CA",
                               "LT", "VS", "SC", "IP", "CI", "AA", "AR", "FC", "PP", "AT"};
enum Command : int32_t {
  PA = 1, PR, SP, PD, PU, DT, LB, IN, CA, LT, VS, SC, IP, CI, AA, AR, FC, PP, AT
};

double arcResolution = 0;  // KR in file units
int64_t chordLimitForTest = 0;
int32_t lastToken = 0;     // the token code that the last ReadNumber met

HpglReaderState& S = HpglState;

enum class Kind { None, Letters, Number };

inline void ListingAppend(unsigned char c) {
  if (S.listingLength + 1 >= kHpglListingSize) HpglFlushListingLine();
  S.listingLine[S.listingLength++] = static_cast<char>(c);
}
inline void ListingDropLast() {
  if (S.listingLength > 0) --S.listingLength;
}
inline void TokenAppend(unsigned char c) {
  if (S.tokenLength + 1 < kHpglTokenSize) S.token[S.tokenLength++] = static_cast<char>(c);
}
inline bool IsNumberChar(unsigned char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.'; }

// The token as a decimal number; plain integers are read directly, the rest by strtod.
double TokenValue() {
  const char* p = S.token;
  const char* end = S.token + S.tokenLength;
  bool negative = false;
  if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  if (p < end && end - p <= 15) {
    int64_t v = 0;
    const char* q = p;
    while (q < end && *q >= '0' && *q <= '9') v = v * 10 + (*q++ - '0');
    if (q == end) return negative ? -static_cast<double>(v) : static_cast<double>(v);
  }
  S.token[S.tokenLength] = 0;
  const double v = std::strtod(S.token, nullptr);
  return std::isfinite(v) ? v : 0.0;
}

// The token's integer value (fraction dropped, held to 32 bits).
int32_t TokenInt() {
  const double v = TokenValue();
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

bool ReadNumber() {
  lastToken = HpglReadToken();
  return lastToken == kHpglNumber;
}
void HandBack() { S.pendingToken = lastToken; }

void Error8() {
  S.token[S.tokenLength] = 0;
  ShowError(8, 0, S.token);
  JobLoadAbort = 1;
}

bool LaserSwitchedByPen() { return ParamTable[P::UL].value && !ParamTable[P::AUTOLASGX].value; }

void RouteCoordinatesByMode() { S.lastCommand = S.absoluteMode ? PA : PR; }

double Unwrap(double v) { return v > kWrapThreshold ? v - kWrap : v; }

int64_t ChordCount(double n, const char* what) {
  const int64_t limit = HpglArcChordLimit();
  if (std::isfinite(n) && n <= static_cast<double>(limit)) return static_cast<int64_t>(n);
  char line[160];
  std::snprintf(line, sizeof line, "HPGL %s in line %d: %g chords, cut to %lld", what, JobSourceLine, n,
                static_cast<long long>(limit));
  ProtocolLine(line);
  return limit;
}

void SkipNumbers() {
  while (ReadNumber()) {
  }
  HandBack();
}

void MoveCommand(int32_t c, bool fromNumber) {
  S.absoluteMode = c == PA ? 1 : 0;
  if (!fromNumber && !ReadNumber()) {
    HandBack();
    return;
  }
  double x = TokenValue();
  if (!ReadNumber()) {
    Error8();
    return;
  }
  double y = TokenValue();
  HpglFlushListingLine();
  HpglTransformPoint(x, y);
  const double nx = c == PA ? x : ReaderPosition.X + x;
  const double ny = c == PA ? y : ReaderPosition.Y + y;
  if (S.afterArc && std::fabs(std::trunc(nx - ReaderPosition.X)) <= 2 &&
      std::fabs(std::trunc(ny - ReaderPosition.Y)) <= 2)
    return;
  EmitMove2D(nx, ny);
  ReaderPosition.X = nx;
  ReaderPosition.Y = ny;
  S.afterArc = 0;
}

void SelectPen() {
  int32_t pen = 0;
  if (ReadNumber()) {
    pen = TokenInt();
    HpglFlushListingLine();
  } else {
    HandBack();
  }
  if (!IsPenUp()) PenUpMove();
  SelectTool(pen);
  S.afterArc = 0;
}

void ScaleCommand() {
  S.afterArc = 0;
  if (!ReadNumber()) {
    HandBack();
    S.scalingOn = 0;
    return;
  }
  S.scaleWindow[0] = TokenInt();
  if (!ReadNumber()) return Error8();
  S.scaleWindow[1] = TokenInt();
  if (!ReadNumber()) return Error8();
  S.scaleWindow[2] = TokenValue();
  if (!ReadNumber()) return Error8();
  S.scaleWindow[3] = TokenValue();
  S.scaleSpan[0] = S.p2.X - S.p1.X;
  S.scaleSpan[1] = S.p2.Y - S.p1.Y;
  S.scaleSpan[2] = S.scaleWindow[1] - S.scaleWindow[0];
  S.scaleSpan[3] = S.scaleWindow[3] - S.scaleWindow[2];
  if (S.scaleSpan[2] == 0 || S.scaleSpan[3] == 0) {
    // No scale can be taken from an empty window: it acts as SC without numbers.
    S.scalingOn = 0;
    char line[120];
    std::snprintf(line, sizeof line, "HPGL SC in line %d: window of zero width or height, scaling off", JobSourceLine);
    ProtocolLine(line);
  } else {
    S.scalingOn = 1;
  }
  HpglFlushListingLine();
}

void ScalingPoints() {
  S.afterArc = 0;
  if (!ReadNumber()) {
    S.p1 = {603, 521};
    S.p2 = {10603, 7721};
    HandBack();
    return;
  }
  S.p1.X = TokenValue();
  if (!ReadNumber()) return Error8();
  S.p1.Y = TokenValue();
  if (!ReadNumber()) {
    HandBack();
    return;
  }
  const double x2 = TokenValue();
  if (!ReadNumber()) return Error8();
  S.p2 = {x2, TokenValue()};
  HpglFlushListingLine();
}

// The chords of an arc around the centre offset (x, y) from the pen, angle in degrees, as
// relative points; the caller emits the arc record. exactEnd: a last move to it (AT).
void ArcChords(double x, double y, double angle, const HpglPoint* exactEnd, const char* what) {
  const double radius = std::sqrt(x * x + y * y);
  double a0;
  if (x == 0 && y > 0)
    a0 = 3 * kPi / 2;
  else if (x == 0 && y < 0)
    a0 = kPi / 2;
  else if (y == 0 && x > 0)
    a0 = kPi;
  else if (y == 0 && x < 0)
    a0 = 0;
  else
    a0 = std::atan2(y, x) + kPi;
  if (a0 > kTwoPi) a0 -= kTwoPi;
  if (a0 < -kTwoPi) a0 += kTwoPi;
  const double t = radius < arcResolution ? radius : arcResolution;
  const double alpha = std::asin(t / radius);
  double n = std::ceil(std::fabs(angle) * kPi / 180 / alpha);
  if (n < 1) n = 1;
  const int64_t count = ChordCount(n, what);
  const double step = angle * kPi / 180 / static_cast<double>(count);
  double prevX = -x, prevY = -y;
  for (int64_t i = 1; i <= count && !JobLoadAbort; ++i) {
    double px = radius * std::cos(a0 + static_cast<double>(i) * step);
    double py = radius * std::sin(a0 + static_cast<double>(i) * step);
    double ex = px, ey = py;
    if (i == count) {
      if (angle == 180 || angle == -180) ex = x, ey = y;
      else if (angle == 360) ex = -x, ey = -y;
    }
    double dx = ex - prevX, dy = ey - prevY;
    prevX = px, prevY = py;
    HpglTransformPoint(dx, dy);
    EmitMove2D(ReaderPosition.X + dx, ReaderPosition.Y + dy);
    ReaderPosition.X += dx;
    ReaderPosition.Y += dy;
  }
  if (exactEnd) EmitMove2D(exactEnd->X, exactEnd->Y);
  EmitArc(0, 0, 0, 0, 0);
}

void Circle() {
  if (!ReadNumber()) {
    Error8();
    S.afterArc = 1;
    return;
  }
  double r = TokenInt();
  const double r0 = r;
  HpglFlushListingLine();
  if (r <= 0) {
    S.afterArc = 1;
    return;
  }
  if (ReadNumber())
    HpglFlushListingLine();
  else
    HandBack();
  S.savedAbsoluteMode = S.absoluteMode;
  S.absoluteMode = 0;
  if (S.scalingOn) HpglScaleRadius(r);
  double a0 = 0, n;
  if (r >= 0) {
    const double t = r < arcResolution ? r : arcResolution;
    n = std::ceil(kTwoPi / std::asin(t / r));
    if (n < 8) n = 8;
  } else {
    a0 = kPi;
    n = -8;
  }
  const int64_t count = ChordCount(std::fabs(n), "CI");
  const double step = kTwoPi / (n < 0 ? -static_cast<double>(count) : static_cast<double>(count));
  PenUpMove();
  EmitMove2D(ReaderPosition.X + r, ReaderPosition.Y);
  ReaderPosition.X += r;
  PenDownMove();
  EmitArc(-r, 0, 0, 6.283185, 1);
  double prevX = r, prevY = 0;
  const double rw = std::fabs(r0);
  for (int64_t i = 1; i <= count && !JobLoadAbort; ++i) {
    double px = rw * std::cos(a0 + static_cast<double>(i) * step);
    double py = rw * std::sin(a0 + static_cast<double>(i) * step);
    HpglTransformPoint(px, py);
    const double dx = px - prevX, dy = py - prevY;
    EmitMove2D(ReaderPosition.X + dx, ReaderPosition.Y + dy);
    ReaderPosition.X += dx;
    ReaderPosition.Y += dy;
    prevX = px, prevY = py;
  }
  EmitArc(0, 0, 0, 0, 0);
  PenUpMove();
  EmitMove2D(ReaderPosition.X - r, ReaderPosition.Y);
  ReaderPosition.X -= r;
  S.absoluteMode = S.savedAbsoluteMode;
  S.afterArc = 1;
}

void Arc(int32_t c) {
  double v[3];
  for (double& value : v) {
    if (!ReadNumber()) {
      Error8();
      S.afterArc = 1;
      return;
    }
    value = TokenValue();
  }
  double x = v[0], y = v[1];
  const double angle = v[2];
  const bool handedBack = !ReadNumber();
  if (handedBack) HandBack();
  if (c == AA) {
    x = Unwrap(x) - S.userPosition.X;
    y = Unwrap(y) - S.userPosition.Y;
  }
  if (!handedBack) HpglFlushListingLine();
  S.savedAbsoluteMode = S.absoluteMode;
  S.absoluteMode = 0;
  if (!((x == 0 && y == 0) || angle == 0)) {
    EmitArc(x, y, 0, angle * kPi * (1.0 / 180), 1);
    ArcChords(x, y, angle, nullptr, c == AA ? "AA" : "AR");
  }
  S.absoluteMode = S.savedAbsoluteMode;
  S.afterArc = 1;
}

void StraightTo(double xe, double ye) {
  HpglTransformPoint(xe, ye);
  EmitMove2D(xe, ye);
  ReaderPosition.X = xe;
  ReaderPosition.Y = ye;
}

void ArcThrough() {
  double v[4];
  for (double& value : v) {
    if (!ReadNumber()) return Error8();
    value = TokenValue();
  }
  const double xi = v[0], yi = v[1], xe = v[2], ye = v[3];
  if (IsPenUp()) PenDownMove();
  HpglFlushListingLine();
  const double xs = ReaderPosition.X, ys = ReaderPosition.Y;
  double cx = 0, cy = 0, angle = 0;
  bool straight = (xi == xs && yi == ys) || (xi == xe && yi == ye);
  if (!straight) {
    if (xe == xs && ye == ys) {
      cx = (xi + xe) / 2;
      cy = (yi + ye) / 2;
      angle = 360;
    } else {
      long double sweep = 0;
      if (CircleFrom3Points(xs, ys, xi, yi, xe, ye, cx, cy, sweep))
        angle = static_cast<double>(sweep) * 180 * (1 / kPi);
      else
        straight = true;
    }
  }
  if (straight) {
    StraightTo(xe, ye);
  } else {
    const double x = cx - S.userPosition.X, y = cy - S.userPosition.Y;
    S.savedAbsoluteMode = S.absoluteMode;
    S.absoluteMode = 0;
    EmitArc(x, y, 0, angle * kPi * (1.0 / 180), 1);
    const HpglPoint end{xe, ye};
    ArcChords(x, y, angle, &end, "AT");
    S.absoluteMode = S.savedAbsoluteMode;
    ReaderPosition.X = xe;
    ReaderPosition.Y = ye;
  }
  S.afterArc = 1;
  S.userPosition = {xe, ye};
}

int32_t AtMost(int32_t v, int32_t limit) { return v > limit ? limit : v; }

void FunctionCode() {
  if (!ReadNumber()) {
    HandBack();
    return;
  }
  const int32_t n = TokenInt();
  int32_t v = 0;
  if (ReadNumber())
    v = TokenInt();
  else
    HandBack();
  HpglFlushListingLine();
  if (v == 0)
    EmitDwell(AtMost(n, 32000));
  else if (n == 100)
    EmitDwell(AtMost(v, 32000));
  else if (n == 101)
    EmitWaitInput(AtMost(v, 127));
  else if (n == 102)
    EmitWaitInput(-AtMost(v, 127));
  else if (n == 200)
    EmitOutput(AtMost(v, 127));
  else if (n == 201)
    EmitOutput(-AtMost(v, 127));
  else if (n == 300 && v >= 1 && v <= 10)
    EmitMacroCall(v);
  S.afterArc = 0;
}

void EscapeSequence() {
  ReadJobChar();
  const unsigned char second = ReadJobChar();
  if (second != 0 && std::strchr("@HIMNP", second)) {
    for (unsigned char c = ReadJobChar(); c != 0 && c != ':'; c = ReadJobChar()) {
    }
  }
}

void Reset() {
  S.p1 = {603, 521};
  S.p2 = {10603, 7721};
  S.scalingOn = 0;
  S.userPosition = S.lastScaled = {0, 0};
  S.absoluteMode = 1;
}
}  // namespace

int64_t HpglArcChordLimit() { return chordLimitForTest > 0 ? chordLimitForTest : kHpglMaxArcChords; }
void SetHpglArcChordLimitForTest(int64_t limit) { chordLimitForTest = limit; }

void HpglInit() {
  S.listingLength = 0;
  S.tokenLength = 0;
  S.labelTerminator = 3;
  S.pendingToken = 0;
  // A new file starts without a command, whatever the last file ended with.
  S.lastCommand = kHpglNoCommand;
  Reset();
  ReaderPosition.X = ReaderPosition.Y = 0;
  S.afterArc = 0;
  arcResolution = ParamTable[P::KR].value * JobUnitsPerMillimetre() * 0.001;
  UpdateJobTransformOn();
  const bool viewer = ParamTable[P::NCFENSTER].value || TouchUiActive || LeftPanelShown;
  if (viewer) {
    JobSourceLine = 0;
    CreateJobListingFile();
  }
  // Without a listing the count does not advance; a count of 0 (or one left from the last
  // job) would make the loader take a real job for an empty one.
  if (!viewer || !JobListingFile) JobSourceLine = 1;
  HpglSkipDeviceHeader();
}

void HpglSkipDeviceHeader() {
  FILE* f = std::fopen(JobFileName.c_str(), "rb");
  if (!f) return;
  int64_t offset = 0;
  if (std::getc(f) == 27) {
    int previous = 0, c;
    int64_t position = 1;
    while ((c = std::getc(f)) != EOF) {
      ++position;
      if (previous == 'I' && c == 'N') {
        offset = position;
        break;
      }
      previous = c;
    }
  }
  std::fclose(f);
  if (offset > 0) OpenJobFile(JobFileName, offset);
}

void HpglFlushListingLine() {
  if (JobListingFile) {
    ++JobSourceLine;
    S.listingLine[S.listingLength] = '\n';
    WriteJobListingLine(JobSourceLine, S.listingLine, S.listingLength + 1);
  }
  S.listingLength = 0;
}

int32_t HpglLookupCommand() {
  for (size_t i = 0; i < S.tokenLength; ++i)
    if (S.token[i] >= 'a' && S.token[i] <= 'z') S.token[i] = static_cast<char>(S.token[i] - 'a' + 'A');
  S.token[S.tokenLength] = 0;
  if (S.tokenLength >= 2)
    for (int32_t i = 1; i < kHpglUnknown; ++i)
      if (S.token[0] == kCommands[i][0] && S.token[1] == kCommands[i][1]) return i;
  return kHpglUnknown;
}

int32_t HpglReadToken() {
  if (S.listingLength > 0 && S.listingLine[S.listingLength - 1] == ';') HpglFlushListingLine();
  if (S.pendingToken) {
    const int32_t t = S.pendingToken;
    S.pendingToken = 0;
    return t;
  }
  S.tokenLength = 0;
  Kind kind = Kind::None;
  unsigned char c = ReadJobChar();
  bool listed = false;  // the character after ")" is already in the listing line
  for (;;) {
    if (c == 0) {
      S.tokenLength = 0;
      return kHpglEnd;
    }
    if (c == '!') {
      if (listed) ListingDropLast();
      listed = false;
      c = ReadJobChar();
      continue;
    }
    if (!listed) {
      if (c >= 'a' && c <= 'z')
        HpglFlushListingLine();
      else if (c >= 'A' && c <= 'Z' && S.listingLength > 0 && kind == Kind::None)
        HpglFlushListingLine();
      ListingAppend(c);
    }
    listed = false;
    if (c == '(') {
      unsigned char d;
      do {
        d = ReadJobChar();
        if (d == 0) {
          S.tokenLength = 0;
          return kHpglEnd;
        }
        ListingAppend(d);
      } while (d != ')');
      c = ReadJobChar();
      if (c != 0) ListingAppend(c);
      listed = true;
      continue;
    }
    if (c == ' ' || c == ',' || c == ';' || c == '\n') {
      if (c == '\n') ListingDropLast();
      if (kind == Kind::Letters) return HpglLookupCommand();
      if (kind == Kind::Number) return kHpglNumber;
    } else if (c == S.labelTerminator && S.tokenLength != 2) {
      // ignored
    } else if (c == 27) {
      ListingDropLast();
      S.tokenLength = 0;
      return kHpglEscape;
    } else if (IsNumberChar(c)) {
      if (kind == Kind::Letters) {
        PushBackJobChar(c);
        ListingDropLast();
        return HpglLookupCommand();
      }
      kind = Kind::Number;
      TokenAppend(c);
    } else {
      if (kind == Kind::None) {
        kind = Kind::Letters;
        TokenAppend(c);
      } else if (kind == Kind::Letters && S.tokenLength < 2) {
        TokenAppend(c);
      } else {
        PushBackJobChar(c);
        ListingDropLast();
        return kind == Kind::Letters ? HpglLookupCommand() : kHpglNumber;
      }
    }
    c = ReadJobChar();
  }
}

void HpglTransformPoint(double& x, double& y) {
  x = Unwrap(x);
  y = Unwrap(y);
  if (S.absoluteMode) {
    S.userPosition = {x, y};
  } else {
    S.userPosition.X += x;
    S.userPosition.Y += y;
  }
  if (!S.scalingOn || S.scaleSpan[2] == 0 || S.scaleSpan[3] == 0) {
    S.lastScaled = S.userPosition;
    return;
  }
  const double sx = (S.userPosition.X - S.scaleWindow[0]) * S.scaleSpan[0] / S.scaleSpan[2] + S.p1.X;
  const double sy = (S.userPosition.Y - S.scaleWindow[2]) * S.scaleSpan[1] / S.scaleSpan[3] + S.p1.Y;
  if (S.absoluteMode) {
    x = sx, y = sy;
  } else {
    x = sx - S.lastScaled.X;
    y = sy - S.lastScaled.Y;
  }
  S.lastScaled = {sx, sy};
}

void HpglScaleRadius(double& r) {
  if (S.scaleSpan[2] != 0) r *= S.scaleSpan[0] / S.scaleSpan[2];
}

int32_t HpglStep() {
  const int32_t t = HpglReadToken();
  if (t == kHpglEnd) {
    if (!IsPenUp()) PenUpMove();
    JobDataEnd = 1;
    CloseJobListingFile();
    return 0;
  }
  if (t == PD && S.lastCommand == SP) EmitMove2D(ReaderPosition.X, ReaderPosition.Y);
  const bool fromNumber = t == kHpglNumber;
  const int32_t c = fromNumber ? S.lastCommand : t;
  if (!fromNumber) S.lastCommand = t;
  switch (c) {
    case PA: case PR: MoveCommand(c, fromNumber); break;
    case SP: SelectPen(); break;
    case PD:
      PenDownMove();
      if (LaserSwitchedByPen()) EmitOutput(3);
      RouteCoordinatesByMode();
      break;
    case PU:
      if (LaserSwitchedByPen()) EmitOutput(-3);
      PenUpMove();
      RouteCoordinatesByMode();
      break;
    case DT: {
      const unsigned char d = ReadJobChar();
      if (d != 0) S.labelTerminator = d;
      break;
    }
    case LB:
      for (unsigned char d = ReadJobChar(); d != 0 && d != S.labelTerminator; d = ReadJobChar()) {
      }
      break;
    case IN:
      Reset();
      PenUpMove();
      S.afterArc = 0;
      HpglFlushListingLine();
      break;
    case SC: ScaleCommand(); break;
    case IP: ScalingPoints(); break;
    case CI: Circle(); break;
    case AA: case AR: Arc(c); break;
    case FC: FunctionCode(); break;
    case PP:
      PenDownMove();
      PenUpMove();
      RouteCoordinatesByMode();
      HpglFlushListingLine();
      break;
    case AT: ArcThrough(); break;
    case kHpglEscape: EscapeSequence(); break;
    default: SkipNumbers(); break;
  }
  return 1;
}
