/*
 * Tokenizes plotter-file text and runs the commands that the HPGL-style readers share, each
 * PlotterReader working on one reader's state S and command table D. ReadToken pulls characters
 * with ReadJobChar and builds a two-letter command or a number token, while copying the raw text
 * into a listing line that FlushListingLine writes out, numbered by JobSourceLine. Handlers read
 * their numbers through ReadNumber, which remembers the token so that HandBack can queue it in
 * pendingToken for the next ReadToken. Coordinates pass through TransformPoint, which tracks the
 * user position and applies SC/IP scaling. Arcs and circles are cut into chords whose end points
 * go to a sink function as ReaderPosition advances. Begin must run before the first token.
 */
#include "job/readers/PlotterReader.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/ErrorDisplay.h"
#include "app/ProgramGlobals.h"
#include "core/host/Protocol.h"
#include "job/JobCharReader.h"
#include "job/JobEmitters.h"
#include "job/JobListingFile.h"
#include "job/JobLoadFlags.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;
// A value above this is a negative number whose 32-bit pattern was written unsigned.
constexpr double kWrapThreshold = 4000000000.0;
// 2^32; Unwrap subtracts it, so 4294967196 becomes -100.
constexpr double kWrap = 4294967296.0;
// The scaling points used by ResetModes and by IP without numbers: a span of 10000 by 7200 units.
constexpr HpglPoint kDefaultP1 = {603, 521}, kDefaultP2 = {10603, 7721};

// What the token being built holds so far: nothing, command letters or number characters.
enum class Kind { None, Letters, Number };
// A sign or a decimal point also counts, so "-" or "." starts or continues a number token.
inline bool IsNumberChar(unsigned char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.'; }
// Caps from above only; negative values pass through unchanged.
int32_t AtMost(int32_t v, int32_t limit) { return v > limit ? limit : v; }
}  // namespace

bool JobListingViewerActive() { return ParamTable[P::NCFENSTER].value || TouchUiActive || LeftPanelShown; }

void PlotterReader::Begin() {
  S.listingLength = 0;
  S.tokenLength = 0;
  S.labelTerminator = 3;
  S.pendingToken = 0;
  // A new file starts without a command, whatever the last file ended with.
  S.lastCommand = kHpglNoCommand;
  ResetModes();
  ReaderPosition.X = ReaderPosition.Y = 0;
  S.afterArc = 0;
  // KR is taken in thousandths of a millimetre and turned into file units: KR 100 at 40 units per
  // mm gives 4.0.
  arcResolution = ParamTable[P::KR].value * JobUnitsPerMillimetre() * 0.001;
  UpdateJobTransformOn();
  const bool viewer = JobListingViewerActive();
  if (viewer) {
    // Reset so that the first flushed listing line gets number 1.
    JobSourceLine = 0;
    CreateJobListingFile();
  }
  // Without a listing the count does not advance; a count of 0 (or one left from the last
  // job) would make the loader take a real job for an empty one.
  if (!viewer || !JobListingFile) JobSourceLine = 1;
}

void PlotterReader::ResetModes() {
  S.p1 = kDefaultP1;
  S.p2 = kDefaultP2;
  S.scalingOn = 0;
  S.userPosition = S.lastScaled = {0, 0};
  // With user and scaled positions at 0, the first relative move starts from the origin.
  S.absoluteMode = 1;
}

void PlotterReader::Initialize() {
  ResetModes();
  // The pen is lifted before the IN line is flushed, so the move belongs to that listing line.
  PenUpMove();
  S.afterArc = 0;
  FlushListingLine();
}

void PlotterReader::PenPlunge() {
  PenDownMove();
  PenUpMove();
  // Bare numbers after PP run as the move command of the current mode.
  RouteCoordinatesByMode();
  FlushListingLine();
}

// Writes the line only while a listing file exists and, for dialects that need it, a viewer shows
// it; the buffer is emptied either way so it cannot overflow.
void PlotterReader::FlushListingLine() {
  if (JobListingFile && (!D.listingNeedsViewer || JobListingViewerActive())) {
    ++JobSourceLine;
    // The newline goes at listingLength; listingAppend flushes early enough to keep this byte
    // free.
    S.listingLine[S.listingLength] = '\n';
    WriteJobListingLine(JobSourceLine, S.listingLine, S.listingLength + 1);
  }
  S.listingLength = 0;
}

// Upper-cases the token in place and compares its first two characters with D.commands[1] up to
// D.commands[unknown-1]; the first match wins. "pa" becomes "PA" and returns that entry's index; a
// one-letter token or no match returns D.unknown.
int32_t PlotterReader::LookupCommand() {
  for (size_t i = 0; i < S.tokenLength; ++i)
    if (S.token[i] >= 'a' && S.token[i] <= 'z') S.token[i] = static_cast<char>(S.token[i] - 'a' + 'A');
  S.token[S.tokenLength] = 0;
  if (S.tokenLength >= 2)
    for (int32_t i = 1; i < D.unknown; ++i)
      if (S.token[0] == D.commands[i][0] && S.token[1] == D.commands[i][1]) return i;
  return D.unknown;
}

int32_t PlotterReader::ReadToken() {
  // A ";" ending the text already listed closes that line, so each statement gets its own listing
  // line.
  if (S.listingLength > 0 && S.listingLine[S.listingLength - 1] == ';') FlushListingLine();
  // A handed-back token is returned without reading characters; its text is already in the
  // listing.
  if (S.pendingToken) {
    const int32_t t = S.pendingToken;
    S.pendingToken = 0;
    return t;
  }
  auto listingAppend = [this](unsigned char c) {
    // Flushing at one below the size keeps a byte free for the newline that FlushListingLine
    // appends.
    if (S.listingLength + 1 >= kHpglListingSize) FlushListingLine();
    S.listingLine[S.listingLength++] = static_cast<char>(c);
  };
  auto listingDropLast = [this] {
    if (S.listingLength > 0) --S.listingLength;
  };
  auto tokenAppend = [this](unsigned char c) {
    // Characters past kHpglTokenSize - 1 are dropped; the last byte holds the terminator that
    // LookupCommand and TokenValue write.
    if (S.tokenLength + 1 < kHpglTokenSize) S.token[S.tokenLength++] = static_cast<char>(c);
  };
  S.tokenLength = 0;
  Kind kind = Kind::None;
  unsigned char c = ReadJobChar();
  bool listed = false;  // the character after ")" is already in the listing line
  for (;;) {
    // End of data: any token being built is dropped and kHpglEnd is returned.
    if (c == 0) {
      S.tokenLength = 0;
      return kHpglEnd;
    }
    // "!" is skipped; if the character before it was the one already listed after ")", that one is
    // taken out of the listing as well.
    if (c == '!') {
      if (listed) listingDropLast();
      listed = false;
      c = ReadJobChar();
      continue;
    }
    if (!listed) {
      // A lowercase letter starts a new listing line; an uppercase one does so only when no token
      // is under way and the line has text.
      if (c >= 'a' && c <= 'z')
        FlushListingLine();
      else if (c >= 'A' && c <= 'Z' && S.listingLength > 0 && kind == Kind::None)
        FlushListingLine();
      listingAppend(c);
    }
    listed = false;
    // Parenthesised text goes into the listing only, never into the token. The character after ")"
    // is read and listed here, so listed stops it being appended twice. End of data inside the
    // brackets ends the file.
    if (c == '(') {
      unsigned char d;
      do {
        d = ReadJobChar();
        if (d == 0) {
          S.tokenLength = 0;
          return kHpglEnd;
        }
        listingAppend(d);
      } while (d != ')');
      c = ReadJobChar();
      if (c != 0) listingAppend(c);
      listed = true;
      continue;
    }
    // A separator ends a token that has started; before any token character it is skipped. The
    // newline is taken out of the listing because FlushListingLine adds its own.
    if (c == ' ' || c == ',' || c == ';' || c == '\n') {
      if (c == '\n') listingDropLast();
      if (kind == Kind::Letters) return LookupCommand();
      if (kind == Kind::Number) return kHpglNumber;
    } else if (c == S.labelTerminator && S.tokenLength != 2) {
      // ignored
    } else if (c == 27) {
      // ESC is not listed and any token being built is dropped.
      listingDropLast();
      S.tokenLength = 0;
      return kHpglEscape;
    } else if (IsNumberChar(c)) {
      // A number character after letters ends the command and is pushed back, so "PA10" reads as
      // PA, then 10; "P1" returns the one-letter "P", which LookupCommand rejects.
      if (kind == Kind::Letters) {
        PushBackJobChar(c);
        listingDropLast();
        return LookupCommand();
      }
      kind = Kind::Number;
      tokenAppend(c);
    } else {
      if (kind == Kind::None) {
        kind = Kind::Letters;
        tokenAppend(c);
      } else if (kind == Kind::Letters && S.tokenLength < 2) {
        tokenAppend(c);
      } else {
        // A third letter, or a letter after a number, ends the token and is pushed back: "PUPD"
        // reads as PU, then PD. Removing it from the listing lets the next read list it again,
        // possibly on a new line.
        PushBackJobChar(c);
        listingDropLast();
        return kind == Kind::Letters ? LookupCommand() : kHpglNumber;
      }
    }
    c = ReadJobChar();
  }
}

bool PlotterReader::EndOfData(int32_t t) {
  if (t != kHpglEnd) return false;
  // The pen is lifted before the data end is set, so a job does not end with the pen down.
  if (!IsPenUp()) PenUpMove();
  JobDataEnd = 1;
  CloseJobListingFile();
  return true;
}

int32_t PlotterReader::CommandOf(int32_t t) {
  // Numbers repeat the last command: in "PA1,2,3,4" the second pair runs PA again.
  if (t == kHpglNumber) return S.lastCommand;
  S.lastCommand = t;
  return t;
}

// Applied only in dialects with wrapLarge.
double PlotterReader::Unwrap(double v) const { return D.wrapLarge && v > kWrapThreshold ? v - kWrap : v; }

// Updates the user position from (x, y) in absolute or relative mode. Without scaling, or with a
// zero window span, x and y stay as given and lastScaled follows the user position. With scaling,
// window (scaleWindow[0], scaleWindow[2]) maps to P1: after SC 0,100,0,72 with the default P1/P2,
// user point (50, 36) gives (50·10000/100 + 603, 36·7200/72 + 521) = (5603, 4121).
void PlotterReader::TransformPoint(double& x, double& y) {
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
    // In relative mode the result is the step from the last scaled point, so relative steps add up
    // to the scaled absolute position.
    x = sx - S.lastScaled.X;
    y = sy - S.lastScaled.Y;
  }
  S.lastScaled = {sx, sy};
}

void PlotterReader::ScaleRadius(double& r) {
  // Uses the X ratio alone; a zero window width leaves r unchanged.
  if (S.scaleSpan[2] != 0) r *= S.scaleSpan[0] / S.scaleSpan[2];
}

// The token as a decimal number; plain integers are read directly, the rest by strtod.
double PlotterReader::TokenValue() {
  const char* p = S.token;
  const char* end = S.token + S.tokenLength;
  bool negative = false;
  if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  // Up to 15 digits fit an int64 without overflow; a sign alone, a decimal point or an exponent
  // goes to strtod.
  if (p < end && end - p <= 15) {
    int64_t v = 0;
    const char* q = p;
    while (q < end && *q >= '0' && *q <= '9') v = v * 10 + (*q++ - '0');
    if (q == end) return negative ? -static_cast<double>(v) : static_cast<double>(v);
  }
  S.token[S.tokenLength] = 0;
  const double v = std::strtod(S.token, nullptr);
  // A non-finite result such as from "1e999" reads as 0.
  return std::isfinite(v) ? v : 0.0;
}

// The token's integer value (fraction dropped, held to 32 bits).
int32_t PlotterReader::TokenInt() {
  const double v = TokenValue();
  // Out-of-range values are held at the int32 limits; others are truncated toward zero, so -7.9
  // gives -7.
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

bool PlotterReader::ReadNumber() {
  // Kept so that HandBack can return this token to the next ReadToken.
  lastToken = ReadToken();
  return lastToken == kHpglNumber;
}

void PlotterReader::Error8() {
  S.token[S.tokenLength] = 0;
  ShowError(8, 0, S.token);
  // Only marks the abort; the calling step still returns normally.
  JobLoadAbort = 1;
}

void PlotterReader::SkipNumbers() {
  // Reads past every number of a command; the first non-number is handed back.
  while (ReadNumber()) {
  }
  HandBack();
}

bool PlotterReader::ReadMovePoint(bool absolute, bool fromNumber, double& x, double& y) {
  // The mode is set before any number is read, so PA or PR alone still switches it.
  S.absoluteMode = absolute ? 1 : 0;
  if (!fromNumber && !ReadNumber()) {
    HandBack();
    return false;
  }
  x = TokenValue();
  if (!ReadNumber()) {
    Error8();
    return false;
  }
  y = TokenValue();
  return true;
}

bool PlotterReader::NearCurrentPoint(double x, double y) {
  // The differences are truncated toward zero, so 2.9 units still counts as near.
  return std::fabs(std::trunc(x - ReaderPosition.X)) <= 2 && std::fabs(std::trunc(y - ReaderPosition.Y)) <= 2;
}

// Command code 1 in absolute mode, 2 in relative.
void PlotterReader::RouteCoordinatesByMode() { S.lastCommand = S.absoluteMode ? 1 : 2; }

void PlotterReader::SelectPen() {
  // Without a number, pen 0 is selected.
  int32_t pen = 0;
  if (ReadNumber()) {
    pen = TokenInt();
    FlushListingLine();
  } else {
    HandBack();
  }
  // The pen is lifted before the tool changes.
  if (!IsPenUp()) PenUpMove();
  SelectTool(pen);
  S.afterArc = 0;
}

void PlotterReader::SetLabelTerminator() {
  const unsigned char d = ReadJobChar();
  // The next raw character becomes the terminator; end of data keeps the old one.
  if (d != 0) S.labelTerminator = d;
}

void PlotterReader::SkipLabel() {
  // Raw characters up to and including the terminator are consumed without entering the token.
  for (unsigned char d = ReadJobChar(); d != 0 && d != S.labelTerminator; d = ReadJobChar()) {
  }
}

void PlotterReader::EscapeSequence() {
  // The character after ESC is skipped; the next one decides whether the rest up to ":" is skipped
  // too.
  ReadJobChar();
  const unsigned char second = ReadJobChar();
  // The check for 0 is needed because strchr also finds the string's terminating NUL.
  if (second != 0 && std::strchr("@HIMNP", second)) {
    for (unsigned char c = ReadJobChar(); c != 0 && c != ':'; c = ReadJobChar()) {
    }
  }
}

void PlotterReader::ScaleCommand() {
  S.afterArc = 0;
  if (!ReadNumber()) {
    HandBack();
    S.scalingOn = 0;
    return;
  }
  // The X bounds are read as integers, the Y bounds as decimals.
  S.scaleWindow[0] = TokenInt();
  if (!ReadNumber()) return Error8();
  S.scaleWindow[1] = TokenInt();
  if (!ReadNumber()) return Error8();
  S.scaleWindow[2] = TokenValue();
  if (!ReadNumber()) return Error8();
  S.scaleWindow[3] = TokenValue();
  // The spans are taken from P1/P2 as they are now; a later IP changes the mapping only after the
  // next SC.
  S.scaleSpan[0] = S.p2.X - S.p1.X;
  S.scaleSpan[1] = S.p2.Y - S.p1.Y;
  S.scaleSpan[2] = S.scaleWindow[1] - S.scaleWindow[0];
  S.scaleSpan[3] = S.scaleWindow[3] - S.scaleWindow[2];
  // SC 0,100,5,5 has a Y span of 0, so scaling goes off and a protocol line is written.
  if (S.scaleSpan[2] == 0 || S.scaleSpan[3] == 0) {
    // No scale can be taken from an empty window: it acts as SC without numbers.
    S.scalingOn = 0;
    char line[120];
    std::snprintf(line, sizeof line, "%s SC in line %d: window of zero width or height, scaling off", D.name,
                  JobSourceLine);
    ProtocolLine(line);
  } else {
    S.scalingOn = 1;
  }
  FlushListingLine();
}

void PlotterReader::ScalingPoints() {
  S.afterArc = 0;
  // IP without numbers restores the default P1 and P2.
  if (!ReadNumber()) {
    S.p1 = kDefaultP1;
    S.p2 = kDefaultP2;
    HandBack();
    return;
  }
  S.p1.X = TokenValue();
  if (!ReadNumber()) return Error8();
  S.p1.Y = TokenValue();
  // With P1 alone, P2 stays as it was and the line is not flushed here.
  if (!ReadNumber()) {
    HandBack();
    return;
  }
  const double x2 = TokenValue();
  if (!ReadNumber()) return Error8();
  S.p2 = {x2, TokenValue()};
  FlushListingLine();
}

bool PlotterReader::ReadFunctionCode(int32_t& n, int32_t& v) {
  if (!ReadNumber()) {
    HandBack();
    return false;
  }
  n = TokenInt();
  v = 0;
  // A second number is optional; FC with one number gets v = 0.
  if (ReadNumber())
    v = TokenInt();
  else
    HandBack();
  return true;
}

void PlotterReader::EmitFunctionCode(int32_t n, int32_t v, bool macroCalls) {
  // With v = 0, n itself is the dwell: FC 500 dwells 500, FC 100,500 also does. FC 101,5 waits on
  // input 5 and FC 102,5 passes -5. Macro calls 1 to 10 run only when the reader allows them;
  // other codes do nothing.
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
  else if (macroCalls && n == 300 && v >= 1 && v <= 10)
    EmitMacroCall(v);
}

int64_t PlotterReader::ChordCount(double n, const char* what) const {
  const int64_t limit = HpglArcChordLimit();
  // A NaN or an oversized count is cut to the limit: 1e12 chords give the limit and a protocol
  // line.
  if (std::isfinite(n) && n <= static_cast<double>(limit)) return static_cast<int64_t>(n);
  char line[160];
  std::snprintf(line, sizeof line, "%s %s in line %d: %g chords, cut to %lld", D.name, what, JobSourceLine, n,
                static_cast<long long>(limit));
  ProtocolLine(line);
  return limit;
}

bool PlotterReader::Arc(bool absoluteCentre, PlotterChordSink sink, const char* what) {
  double v[3];
  for (double& value : v) {
    if (!ReadNumber()) {
      Error8();
      return false;
    }
    value = TokenValue();
  }
  double x = v[0], y = v[1];
  const double angle = v[2];
  // An optional fourth number is consumed and ignored; a non-number is handed back.
  const bool handedBack = !ReadNumber();
  if (handedBack) HandBack();
  if (absoluteCentre) {
    // AA's absolute centre becomes an offset from the current user position.
    x = Unwrap(x) - S.userPosition.X;
    y = Unwrap(y) - S.userPosition.Y;
  }
  if (!handedBack) FlushListingLine();
  S.savedAbsoluteMode = S.absoluteMode;
  // Chord points are differences, so relative mode holds while they pass TransformPoint; the saved
  // mode is restored even when nothing is drawn.
  S.absoluteMode = 0;
  if (!((x == 0 && y == 0) || angle == 0)) {
    // The arc record takes the angle in radians: 90 gives π/2.
    EmitArc(x, y, 0, angle * kPi * (1.0 / 180), 1);
    ArcChords(x, y, angle, nullptr, what, sink);
  }
  S.absoluteMode = S.savedAbsoluteMode;
  return true;
}

// (x, y) is the centre's offset from the pen, so the pen lies at (-x, -y) from the centre and a0
// is that point's angle, atan2(y, x) + π; the axis cases are set exactly. A centre at (10, 0) puts
// the pen at angle π.
void PlotterReader::ArcChords(double x, double y, double angle, const HpglPoint* exactEnd, const char* what,
                              PlotterChordSink sink) {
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
  // Each chord subtends at most asin(t/r): r 100 and resolution 4 give about 0.04 rad, so a 90°
  // arc needs ceil(1.5708/0.04001) = 40 chords. A radius below the resolution gives 90° per chord.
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
      // The last point of a half or full circle is set exactly from the centre offset instead of
      // the cosine and sine.
      if (angle == 180 || angle == -180) ex = x, ey = y;
      else if (angle == 360) ex = -x, ey = -y;
    }
    // Each chord is a difference from the last computed point, run through TransformPoint in
    // relative mode and added to ReaderPosition; a load abort stops the loop early.
    double dx = ex - prevX, dy = ey - prevY;
    prevX = px, prevY = py;
    TransformPoint(dx, dy);
    ReaderPosition.X += dx;
    ReaderPosition.Y += dy;
    sink(ReaderPosition.X, ReaderPosition.Y);
  }
  if (exactEnd) sink(exactEnd->X, exactEnd->Y);
  // All-zero values make the arc end record.
  EmitArc(0, 0, 0, 0, 0);
}

bool PlotterReader::BeginCircle(double& r, double& r0, bool negativeClockwise) {
  if (!ReadNumber()) {
    Error8();
    S.afterArc = 1;
    return false;
  }
  // The radius is truncated to an integer.
  r = TokenInt();
  r0 = r;
  FlushListingLine();
  // A circle of no radius has no chords to cut (and the count would divide 0 by 0).
  if (r == 0 || (r < 0 && !negativeClockwise)) {
    S.afterArc = 1;
    return false;
  }
  // A second number is consumed and ignored.
  if (ReadNumber())
    FlushListingLine();
  else
    HandBack();
  // After a true result the caller must call EndCircle to restore this mode.
  S.savedAbsoluteMode = S.absoluteMode;
  S.absoluteMode = 0;
  if (S.scalingOn) ScaleRadius(r);
  return true;
}

void PlotterReader::EndCircle() {
  S.absoluteMode = S.savedAbsoluteMode;
  S.afterArc = 1;
}

PlotterReader::CirclePlan PlotterReader::PlanCircle(double r) const {
  double a0 = 0, n;
  // The count follows the arc rule, at least 8: r 100 and resolution 4 give ceil(2π/0.04001) =
  // 158; a radius below the resolution gives 4, raised to 8.
  if (r >= 0) {
    const double t = r < arcResolution ? r : arcResolution;
    n = std::ceil(kTwoPi / std::asin(t / r));
    if (n < 8) n = 8;
  } else {
    // A negative radius starts at π with 8 chords and a negative step of -π/4, so it runs
    // clockwise.
    a0 = kPi;
    n = -8;
  }
  const int64_t count = ChordCount(std::fabs(n), "CI");
  const double step = kTwoPi / (n < 0 ? -static_cast<double>(count) : static_cast<double>(count));
  return {a0, count, step};
}

void PlotterReader::CircleChords(const CirclePlan& plan, double r, double r0, PlotterChordSink sink) {
  // The first difference is measured from (r, 0); the points themselves lie on the radius as
  // written.
  double prevX = r, prevY = 0;
  const double rw = std::fabs(r0);
  for (int64_t i = 1; i <= plan.count && !JobLoadAbort; ++i) {
    double px = rw * std::cos(plan.a0 + static_cast<double>(i) * plan.step);
    double py = rw * std::sin(plan.a0 + static_cast<double>(i) * plan.step);
    TransformPoint(px, py);
    ReaderPosition.X += px - prevX;
    ReaderPosition.Y += py - prevY;
    sink(ReaderPosition.X, ReaderPosition.Y);
    prevX = px, prevY = py;
  }
}
