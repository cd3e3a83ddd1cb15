/*
 * Reads one G-code line into the shared GCodeState and parses its words for the motion code.
 * AssembleLine copies characters into the line and the listing, keeps comments only in the
 * listing, and writes the listing. ReadNcLine then turns tabs into blanks, cuts ';' and '$' tails,
 * uppercases, handles "#INCL", and removes blanks. It then either assigns a variable, resets the
 * modal state on '%', or reads the words in WordPass. Word values may be "#n" references to
 * variables 1 to 100. ReadNcLine returns 0 at the end of data, 1 for a line and 2 for an include
 * file.
 */
#include <cmath>
#include <cstring>
#include <string>

#include "app/ErrorDisplay.h"
#include "core/host/Protocol.h"
#include "job/JobCharReader.h"
#include "job/JobEmitters.h"
#include "job/JobListingFile.h"
#include "job/JobRecords.h"
#include "job/SideTextFile.h"
#include "job/readers/DecimalText.h"
#include "job/readers/GCodeReader.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "operations/ConnectionFacts.h"
#include "settings/PrintMode.h"

namespace {
GCodeReaderState& S = GCodeState;

int32_t Param(unsigned n) { return ParamTable[n].value; }

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsRunChar(char c) { return IsDigit(c) || c == '+' || c == '-' || c == '.' || c == ','; }

// NaN gives 0, values are clamped to ±2147483647, and the rest truncate toward zero, so -2.7 gives
// -2.
int32_t SaturatedTrunc(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483647.0) return -2147483647;
  return static_cast<int32_t>(v);
}

// The digits at p as a number, held below 2^31; *end behind them.
int32_t Digits(const char* p, const char** end) {
  int64_t v = 0;
  while (IsDigit(*p)) {
    if (v < 2147483647) v = v * 10 + (*p - '0');
    ++p;
  }
  *end = p;
  return v > 2147483647 ? 2147483647 : static_cast<int32_t>(v);
}

// text points at the '#'; "#0", "#101" and a bare "#" (value 0) are all false.
bool IsVariableNumber(const char* text) {
  const char* end = nullptr;
  const int32_t n = Digits(text + 1, &end);
  return n >= 1 && n <= 100;
}

// The variable that "#" and its digits at text name; error 58 and null outside 1..100.
const double* VariableReference(const char* text) {
  const char* end = nullptr;
  const int32_t n = Digits(text + 1, &end);
  if (n >= 1 && n <= 100) return &S.variables[n];
  ShowError(58, JobSourceLine);
  return nullptr;
}

// The decimal value of a run of sign, point, comma and digit characters, a comma read as the
// point; never through the locale.
double RunValue(const char* p, size_t n) {
  char buf[kGCodeLineSize + 2];
  if (n > kGCodeLineSize) n = kGCodeLineSize;
  std::memcpy(buf, p, n);
  if (char* comma = static_cast<char*>(std::memchr(buf, ',', n))) *comma = '.';
  const char* stop = nullptr;
  return ParseDecimalPrefix(buf, buf + n, &stop);
}

// Searches n bytes without relying on a terminator.
bool Contains(const char* s, size_t n, const char* what) {
  const size_t w = std::strlen(what);
  for (size_t i = 0; i + w <= n; ++i)
    if (std::memcmp(s + i, what, w) == 0) return true;
  return false;
}

// The line number advances only when a listing file exists. GCKN selects plain side text instead
// of a numbered listing line. A newline is appended at listingLength.
void WriteListing() {
  if (!JobListingFile) return;
  ++JobSourceLine;
  S.listing[S.listingLength] = '\n';
  if (Param(P::GCKN))
    WriteSideText(JobListingFile, S.listing, S.listingLength + 1);
  else
    WriteJobListingLine(JobSourceLine, S.listing, S.listingLength + 1);
}

// Only under KORVANIT; it checks the comment-free line for the listed spellings and sets
// endMarkerSeen.
void NoteEndMarker() {
  if (!Param(P::KORVANIT)) return;
  for (const char* m : {"M99", "M099", "m99", "m099", "#end", "#END", "#End"})
    if (Contains(S.line, S.lineLength, m)) {
      endMarkerSeen = 1;
      return;
    }
}

// First stage: one physical line (or its first 250 characters) into the line and the listing.
bool AssembleLine() {
  // '(' and '[' always start a comment, but '*' and '/' do so only before a '#' on the line, so
  // "#1=4/2" keeps its division.
  S.lineLength = S.listingLength = 0;
  bool any = false, comment = false, hash = false;
  for (;;) {
    const unsigned char c = ReadJobChar();
    if (c == 0) {
      if (!any) return false;
      break;
    }
    any = true;
    if (c == '\n') break;
    if (!comment && (((c == '*' || c == '/') && !hash) || c == '(' || c == '[')) comment = true;
    if (comment) {
      // A comment runs to the line end; its text is kept for the listing as far as it fits.
      if (S.listingLength < kGCodeLineSize) S.listing[S.listingLength++] = static_cast<char>(c);
      continue;
    }
    if (c == '#') hash = true;
    S.line[S.lineLength++] = static_cast<char>(c);
    S.listing[S.listingLength++] = static_cast<char>(c);
    if (S.lineLength >= kGCodeLineSize || S.listingLength >= kGCodeLineSize) {
      // The first part of an overlong line: neither counted nor listed.
      S.line[S.lineLength++] = ' ';
      S.line[S.lineLength] = 0;
      return true;
    }
  }
  // Reached only for a complete line; it returns false only when no character was read before the
  // end of data.
  WriteListing();
  NoteEndMarker();
  // The trailing blank ends the include file name that HandleInclude finds with strchr.
  S.line[S.lineLength++] = ' ';
  S.line[S.lineLength] = 0;
  return true;
}

void CutComment() {
  // A ';' takes precedence over '$'. Everything from the chosen character on is dropped, along
  // with the blanks before it.
  char* cut = static_cast<char*>(std::memchr(S.line, ';', S.lineLength));
  if (!cut) cut = static_cast<char*>(std::memchr(S.line, '$', S.lineLength));
  if (!cut) return;
  S.lineLength = static_cast<size_t>(cut - S.line);
  while (S.lineLength > 0 && (S.line[S.lineLength - 1] == ' ' || S.line[S.lineLength - 1] == '\t')) --S.lineLength;
  S.line[S.lineLength] = 0;
}

// 2 when the line named an include file (opened, or its error shown).
int32_t HandleInclude() {
  // Runs after uppercasing, so "#incl" also matches. With no blank, the line is emptied and
  // treated as empty.
  if (!std::strstr(S.line, "#INCL") && !std::strstr(S.line, "#INKL")) return 0;
  const char* blank = std::strchr(S.line, ' ');
  if (!blank) {
    S.lineLength = 0;
    S.line[0] = 0;
    return 0;
  }
  const char* from = blank + 1;
  const char* to = std::strchr(from, ' ');
  // The name is the text between the first blank and the next one.
  const std::string name(from, to ? static_cast<size_t>(to - from) : std::strlen(from));
  // Cleared so the end marker of the included file is detected anew.
  endMarkerSeen = 0;
  ProtocolLine("Load #incl file");
  ProtocolLine(name);
  OpenIncludeFile(name);
  return 2;
}

// Afterwards words are adjacent ("G1X10"); each word parser stops at the first character outside
// its run, so this is still read correctly.
void RemoveLineBlanks() {
  size_t out = 0;
  for (size_t i = 0; i < S.lineLength; ++i)
    if (S.line[i] != ' ' && S.line[i] != '\t') S.line[out++] = S.line[i];
  S.lineLength = out;
  S.line[out] = 0;
}

// A '%' line resets the modal state: absolute, millimetres, plane 0, no motion (-1), and no G or M
// flags. S and P become -1, which means unset.
void ProgramStart() {
  S.lastMotionG = 0;
  S.feedInt = 0;
  S.l = 0;
  S.s = -1;
  S.p = -1;
  S.pReal = -1.0;
  std::memset(S.gFlags, 0, sizeof S.gFlags);
  std::memset(S.mFlags, 0, sizeof S.mFlags);
  S.motionG = -1;
  S.x = S.y = S.z = S.a4 = S.i = S.j = S.k = S.r = 0;
  S.plane = 0;
  S.inch = 0;
  S.absolute = 1;
  EmitAbsoluteMode(1);
}

// Only the first occurrence of a letter is found.
inline const char* Find(char letter) { return std::strchr(S.line, letter); }

// Mask bits: 1 for X, 2 for Y, 4 for Z and 8 for the fourth axis.
void AxisWord(double& word, const char* text, uint32_t bit) {
  word = ParseRealWord(text);
  S.axisMask |= bit;
  S.changed = 1;
}

const char kFourthAxisLetters[] = "UVWABCE";

void WordPass() {
  const char* w;
  // Up to five G words and five M words are read, each search starting after the one before.
  for (int n = 0, from = 0; n < 5; ++n) {
    w = std::strchr(S.line + from, 'G');
    if (!w) break;
    SetGCode(w + 1);
    from = static_cast<int>(w - S.line) + 1;
  }
  if ((w = Find('F'))) {
    S.feedInt = ParseIntWord(w + 1);
    S.feed = ParseRealWord(w + 1);
  }
  if ((w = Find('L'))) S.l = ParseIntWord(w + 1);
  if ((w = Find('P'))) {
    S.p = ParseIntWord(w + 1);
    S.pReal = ParseRealWord(w + 1);
    // A negative P is stored as its magnitude; pReal keeps its sign.
    if (S.p < 0) S.p = -S.p;
  }
  if ((w = Find('T'))) {
    S.t = ParseIntWord(w + 1);
    // ParseIntWord gives -1 when no number follows, so a bare "T" becomes tool 1.
    if (S.t == -1) S.t = 1;
  }
  for (int n = 0, from = 0; n < 5; ++n) {
    w = std::strchr(S.line + from, 'M');
    if (!w) break;
    SetMCode(w + 1);
    from = static_cast<int>(w - S.line) + 1;
  }
  if ((w = Find('S'))) S.s = ParseIntWord(w + 1);
  // E sets S only when 3D printing is inactive, and then overrides the S word.
  if (!Printing3DActive && (w = Find('E'))) S.s = ParseIntWord(w + 1);
  if ((w = Find('Q'))) S.q = ParseIntWord(w + 1);
  // I marks Y and J marks X: an arc line with one end word and its centre carries both.
  if ((w = Find('I'))) AxisWord(S.i, w + 1, 2);
  if ((w = Find('J'))) AxisWord(S.j, w + 1, 1);
  if ((w = Find('K'))) AxisWord(S.k, w + 1, 4);
  if ((w = Find('R'))) S.r = ParseRealWord(w + 1);
  // Under SINUMERIK, U is read as the radius; under KORVANIT, U below also sets X.
  if (Param(P::SINUMERIK) && (w = Find('U'))) S.r = ParseRealWord(w + 1);
  if ((w = Find('X'))) AxisWord(S.x, w + 1, 1);
  if ((w = Find('Y'))) AxisWord(S.y, w + 1, 2);
  if ((w = Find('Z'))) {
    AxisWord(S.z, w + 1, 4);
    if (Param(P::ZINV)) S.z = -S.z;
  }
  // Read after X, Y and Z, so U, V and W win. Their bits 16, 32 and 64 mark those axes as
  // incremental for StraightMove.
  if (Param(P::KORVANIT)) {
    S.incAxes = 0;
    if ((w = Find('U'))) {
      AxisWord(S.x, w + 1, 1);
      S.incAxes |= 16;
    }
    if ((w = Find('V'))) {
      AxisWord(S.y, w + 1, 2);
      S.incAxes |= 32;
    }
    if ((w = Find('W'))) {
      AxisWord(S.z, w + 1, 4);
      S.incAxes |= 64;
    }
  }
  const int32_t letter = Param(P::X4PROG);
  // X4PROG from 0 to 6 picks the letter; under printing, the offset recorded at G92 is added.
  if (FourthAxisOn && letter >= 0 && letter <= 6 && (w = Find(kFourthAxisLetters[letter]))) {
    AxisWord(S.a4, w + 1, 8);
    if (Printing3DActive) S.a4 += S.extruderOffset;
  }
}
}  // namespace

// Order matters: tabs become blanks before CutComment trims them, uppercasing comes before the
// include test, and blanks stay until the include name is taken.
int32_t ReadNcLine() {
  if (!AssembleLine()) return 0;
  for (size_t i = 0; i < S.lineLength; ++i)
    if (S.line[i] == '\t') S.line[i] = ' ';
  CutComment();
  for (size_t i = 0; i < S.lineLength; ++i)
    if (S.line[i] >= 'a' && S.line[i] <= 'z') S.line[i] = static_cast<char>(S.line[i] - 'a' + 'A');
  if (HandleInclude() == 2) return 2;
  RemoveLineBlanks();
  // Saved before the words can change S.x.
  S.xBeforeLine = S.x;
  // A line with '=' anywhere is only an assignment, and its other words are not read.
  if (std::memchr(S.line, '=', S.lineLength))
    AssignVariable(S.line);
  else if (std::memchr(S.line, '%', S.lineLength))
    ProgramStart();
  else
    WordPass();
  // A line without a motion G word keeps the last one, unless flag 10 of gFlags is set.
  if (S.motionG == -1 && !S.gFlags[10]) S.motionG = S.lastMotionG;
  return 1;
}

// Decimals truncate, so "12.7" gives 12. A ".1" anywhere in the run negates the result, so "41.1"
// gives -41. A missing number gives -1.
int32_t ParseIntWord(const char* text) {
  if (*text == '#') {
    const double* v = VariableReference(text);
    return v ? SaturatedTrunc(*v) : 0;
  }
  const char* end = text;
  while (IsRunChar(*end)) ++end;
  if (end == text) return -1;
  const char* p = text;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  const char* stop = nullptr;
  int32_t v = Digits(p, &stop);
  if (negative) v = -v;
  if (Contains(text, static_cast<size_t>(end - text), ".1")) v = -v;
  return v;
}

double ParseRealWord(const char* text) {
  if (*text == '#') {
    const double* v = VariableReference(text);
    return v ? *v : 0.0;
  }
  const char* end = text;
  while (IsRunChar(*end)) ++end;
  return RunValue(text, static_cast<size_t>(end - text));
}

// Form "#n=a" or "#n=a op b", with n from 0 to 100. Example: for "#3=#1*2.5", the first operand is
// "#1", the operator is '*' and the second operand is "2.5", so #3 = #1 × 2.5.
void AssignVariable(const char* line) {
  const char* p = line;
  const char* end = nullptr;
  int32_t n = -1;
  if (*p == '#' && IsDigit(p[1])) n = Digits(p + 1, &end);
  if (n < 0 || n > 100 || *end != '=') {
    ShowError(58, JobSourceLine);
    return;
  }
  // Operands are copied out, since ParseRealWord reads a run up to its own end.
  auto operand = [](const char* from, const char* to) {
    char buf[kGCodeLineSize + 2];
    const size_t len = static_cast<size_t>(to - from);
    std::memcpy(buf, from, len);
    buf[len] = 0;
    return ParseRealWord(buf);
  };
  const char* a = end + 1;
  const char* q = a;
  // Only the first operand may carry a sign; the second may contain '#' but no sign.
  if (*q == '+' || *q == '-' || *q == '#') ++q;
  while (IsDigit(*q) || *q == '.' || *q == ',') ++q;
  const double first = operand(a, q);
  double value = first;
  const char op = *q;
  if (op == '+' || op == '-' || op == '*' || op == '/') {
    const char* b = q + 1;
    const char* e = b;
    while (IsDigit(*e) || *e == '.' || *e == ',' || *e == '#') ++e;
    if (*b == 0) {
      // An operator without its second operand: the first one stands.
      ShowError(58, JobSourceLine);
    } else {
      const double second = operand(b, e);
      switch (op) {
        case '+': value = first + second; break;
        case '-': value = first - second; break;
        case '*': value = first * second; break;
        default:
          // A bad reference has shown its error already.
          if (second == 0) {
            // An invalid "#n" divisor has already shown error 58 through ParseRealWord, so it is
            // not shown twice. In every case the first operand stands.
            if (!(*b == '#' && !IsVariableNumber(b))) ShowError(58, JobSourceLine);
          } else {
            value = first / second;
          }
          break;
      }
    }
  }
  // An overflowing result such as 1e308*10 falls back to the first operand.
  if (!std::isfinite(value)) value = first;
  S.variables[n] = value;
}

// Scales by 1000 (mm) or 25400 (inch) and rounds half away from zero: 1.0005 mm gives 1001 and
// -0.0005 mm gives -1.
int32_t ToMicrometres(double v) {
  const double m = v * (S.inch ? 25400.0 : 1000.0);
  return SaturatedTrunc(m > 0 ? std::trunc(m + 0.5) : std::trunc(m - 0.5));
}

double ToMicrometresReal(double v) { return v * (S.inch ? 25400.0 : 1000.0); }

// Inverse of ToMicrometres without rounding.
double FromMicrometres(int32_t v) { return S.inch ? v * (1.0 / 25400.0) : v * 0.001; }
