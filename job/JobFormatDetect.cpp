/*
 * Guesses the job file's data format from its content: up to 50 lines that pass the skip rules are
 * upper-cased, and for each line Counts adds how many marker tokens of each family it contains.
 * Decide then tests the families in a fixed order, rescanning the whole file for drill number
 * style or NCP factors where needed, and may set the unit parameter MA through SetUnit so the
 * change is logged. The counts are always written to the protocol, also when detection is off or
 * the file cannot be opened.
 */
#include "job/JobFormatDetect.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/ProgramGlobals.h"
#include "app/SpindleOutput.h"
#include "core/host/Protocol.h"
#include "job/JobLoader.h"
#include "job/JobLoadFlags.h"
#include "settings/ParamChangeLog.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"

namespace {
constexpr int kMaxLines = 50;
constexpr size_t kPiece = 99;
constexpr char kEsc = 0x1B;

// Lines as the text mode hands them: the line end dropped (CR LF, LF or a lone CR), a NUL as a
// blank, a longer line in pieces of 99 characters.
class DetectLines {
 public:
  explicit DetectLines(FILE* f) : f_(f) {}
  bool Next(std::string& line) {
    line.clear();
    int c;
    while ((c = std::getc(f_)) != EOF) {
      if (c == '\r') {
        const int n = std::getc(f_);
        // A CR ends the line and swallows a following LF, so CR LF and a lone CR each count as one
        // line end.
        if (n != '\n' && n != EOF) std::ungetc(n, f_);
        return true;
      }
      if (c == '\n') return true;
      line.push_back(c == 0 ? ' ' : static_cast<char>(c));
      // At 99 characters the piece is returned and the rest arrives as the next line; a line end
      // right after exactly 99 characters then yields an empty line, which the counting loop
      // skips.
      if (line.size() == kPiece) return true;
    }
    // A last line without a line end still counts; false only when nothing was read.
    return !line.empty();
  }

 private:
  FILE* f_;
};

bool Has(const std::string& line, const char* token) { return line.find(token) != std::string::npos; }

bool EndsWithAiOrPs(const std::string& name) {
  if (name.size() < 2) return false;
  const char a = static_cast<char>(std::toupper(static_cast<unsigned char>(name[name.size() - 2])));
  const char b = static_cast<char>(std::toupper(static_cast<unsigned char>(name[name.size() - 1])));
  // Case is ignored and no dot is needed: any name whose last two letters are AI or PS counts.
  return (a == 'A' && b == 'I') || (a == 'P' && b == 'S');
}

// Cuts the line at its first "(", or at its first "[" when it has none.
void CutComment(std::string& line, bool keepAfterEsc, bool keepAll) {
  size_t at = line.find('(');
  if (at == std::string::npos) at = line.find('[');
  if (at == std::string::npos || keepAll) return;
  // keepAfterEsc keeps a bracket whose second preceding character is ESC; keepAll keeps every
  // bracket.
  if (keepAfterEsc && at >= 2 && line[at - 2] == kEsc) return;
  line.resize(at);
}

struct Counts {
  int h = 0, d = 0, g = 0, s = 0, p = 0, eps = 0, is = 0, w = 0, i = 0, z = 0, m = 0, dx = 0, dx2 = 0;
  int pct1000 = 0, pct3000 = 0, m71 = 0, m72 = 0;
  // i and the %1000, %3000, M71 and M72 counters are left out.
  bool AllTokensZero() const {
    return h == 0 && d == 0 && g == 0 && s == 0 && p == 0 && eps == 0 && is == 0 && w == 0 && z == 0 && m == 0 &&
           dx == 0 && dx2 == 0;
  }
};

void CountLine(const std::string& line, Counts& c) {
  static const char* const kHpgl[] = {"PA", "PU", "PD", "SP", "PR", "SC", "IN", "PW", "IP", "ZZ1", "ZD", "ZU"};
  static const char* const kGcode[] = {"G00", "G01", "G02", "G03", "G04", "G17", "G18", "G19", "G90", "G91", "G0 ",
                                       "G1 ", "G2 ", "G3 ", "G4 ", "G0X", "G0Y", "G0Z", "G1X", "G1Y", "G1Z"};
  static const char* const kNcWords[] = {"N", "M", "Z", "%", "X", "Y", "T"};
  static const char* const kSWords[] = {"G90", "M", "%", "X", "Y", "T"};
  static const char* const kIsel[] = {"MOVEABS", "MOVEREL", "FASTVEL", "FASTABS", "FASTREL"};
  static const char* const kDxfCodes[] = {"0", " 0", "  0", "   0", " 0 ", "2", " 2", "  2", "   2", " 2 ",
                                          "9", " 9", "  9", "   9", " 9 "};
  // A counter grows by one per table entry present in the line, not per occurrence; lines arrive
  // upper-cased, so case does not matter.
  for (const char* t : kHpgl) c.h += Has(line, t);
  const bool zz1 = Has(line, "ZZ1");
  c.z += zz1;
  c.m += zz1 + Has(line, "ZD") + Has(line, "ZU");
  for (const char* t : kGcode) {
    const bool found = Has(line, t);
    c.g += found;
    // Each G-code token counts for both g and d; d also takes the NC words.
    c.d += found;
  }
  for (const char* t : kNcWords) c.d += Has(line, t);
  for (const char* t : kSWords) c.s += Has(line, t);
  c.s += 20 * Has(line, "INCH,") + 20 * Has(line, "METRIC,");
  c.p += Has(line, "ADOBE");
  for (const char* t : kIsel) c.is += Has(line, t);
  // The marker string alone gives 10, one short of the 11 Decide needs; a line starting with T, M,
  // L or D and a blank adds the rest.
  c.w += 10 * Has(line, "QUORVEX DATA");
  if (line.size() >= 2 && line[1] == ' ' && std::strchr("TMLD", line[0])) c.w += 1;
  for (const char* t : kDxfCodes)
    if (line == t) {
      ++c.dx;
      break;
    }
  c.dx2 += Has(line, "SECTION") + Has(line, "HEADER");
  c.pct1000 += Has(line, "%1000");
  c.pct3000 += Has(line, "%3000");
  c.m71 += Has(line, "M71");
  c.m72 += Has(line, "M72");
}

void WriteCountsLine(const Counts& c) {
  char text[256];
  std::snprintf(text, sizeof text, "h=%d d=%d g=%d s=%d p=%d eps=%d is=%d w=%d i(Zeilen)=%d z=%d m=%d dx=%d dx2=%d",
                c.h, c.d, c.g, c.s, c.p, c.eps, c.is, c.w, c.i, c.z, c.m, c.dx, c.dx2);
  ProtocolLine(text);
}

void SetUnit(int32_t ma) {
  LogParamChange(P::MA, ParamTable[P::MA].value, ma);
  ParamTable[P::MA].value = ma;
}

void ScanNcpFactors(FILE* f) {
  NcpLengthFactor = 1.0;
  NcpAngleFactor = 3.6;
  std::rewind(f);
  DetectLines lines(f);
  std::string line;
  while (lines.Next(line)) {
    const size_t semi = line.find(';');
    // Text after ';' is dropped, then only the line's first X, Y or Z word, up to the next blank,
    // is checked for a decimal point.
    if (semi != std::string::npos) line.resize(semi);
    const size_t at = line.find_first_of("XYZ");
    if (at == std::string::npos) continue;
    const size_t end = line.find(' ', at);
    const std::string word = line.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (word.find('.') != std::string::npos) {
      // A dotted value anywhere in the file switches both factors and ends the scan.
      NcpLengthFactor = 1000.0;
      NcpAngleFactor = 3600.0;
      return;
    }
  }
}

// An X (else a Y) followed by "0" and a digit, or by "-0" and a digit.
bool HasLeadingZeroWord(const std::string& line) {
  size_t at = line.find('X');
  if (at == std::string::npos) at = line.find('Y');
  if (at == std::string::npos) return false;
  auto digit = [&](size_t k) { return k < line.size() && std::isdigit(static_cast<unsigned char>(line[k])); };
  auto is = [&](size_t k, char ch) { return k < line.size() && line[k] == ch; };
  // X0123 and X-0123 match, X123 and X0A do not; only the first X, or the first Y when there is no
  // X, is examined.
  return (is(at + 1, '0') && digit(at + 2)) || (is(at + 1, '-') && is(at + 2, '0') && digit(at + 3));
}

int32_t DrillFormat(FILE* f) {
  std::rewind(f);
  DetectLines lines(f);
  std::string line;
  // The whole file is scanned, not only the counted lines: format 1 if any line has such a word,
  // else 2.
  while (lines.Next(line))
    if (HasLeadingZeroWord(line)) return 1;
  return 2;
}

void Decide(FILE* f, const Counts& c) {
  // The first test that holds decides, so a later family is chosen only when all earlier ones
  // failed.
  if (c.w >= 11) {
    SetDataFormat(9);
    SetUnit(3);
  } else if (c.dx >= 3 && c.dx2 >= 1) {
    SetDataFormat(8);
    ParamTable[P::NCFENSTER].value = 0;
  } else if (c.is >= 1) {
    ScanNcpFactors(f);
    SetDataFormat(6);
  } else if (c.p >= 1) {
    SetDataFormat(7);
    ParamTable[P::NCFENSTER].value = 0;
  } else if (c.h > c.s && c.h > c.d) {
    // h must beat both s and d; format 4 when ZZ1 was seen, 5 with only ZD or ZU, else 0.
    SetDataFormat(c.m > 0 ? (c.z > 0 ? 4 : 5) : 0);
    if (!ParamTable[P::NOAMHP].value) SetUnit(1);
  } else if (c.d > c.s && c.g > 0) {
    SetDataFormat(3);
  } else {
    SetDataFormat(DrillFormat(f));
    // With NOAMDRL off the unit follows %1000 first, then %3000 or M71, then M72.
    if (!ParamTable[P::NOAMDRL].value) {
      if (c.pct1000 > 0)
        SetUnit(2);
      else if (c.pct3000 > 0 || c.m71 > 0)
        SetUnit(3);
      else if (c.m72 > 0)
        SetUnit(5);
    }
  }
}
}  // namespace

void DetectJobFormat() {
  ResetSpindleOutputMap();
  Counts c;
  // No file name or AI off: DataFormat becomes -1 directly, not through SetDataFormat, and zero
  // counts are logged.
  if (JobFileName.empty() || !ParamTable[P::AI].value) {
    DataFormat = -1;
    WriteCountsLine(c);
    return;
  }
  const bool aiPs = EndsWithAiOrPs(JobFileName);
  c.eps = aiPs ? 1 : 0;
  FILE* f = std::fopen(JobFileName.c_str(), "rb");
  // An unopenable file leaves DataFormat as it was.
  if (!f) {
    WriteCountsLine(c);
    return;
  }
  if (aiPs) {
    const int first = std::getc(f);
    // A file starting with '!', '%' or 'P' is read from its first byte; any other from byte 32 on.
    if (first == '!' || first == '%' || first == 'P')
      std::rewind(f);
    else
      std::fseek(f, 32, SEEK_SET);  // the binary header: the first byte and 31 more
  }
  DetectLines lines(f);
  std::string line;
  bool more = lines.Next(line);
  // Only the first line may keep its comment, after ESC or entirely for AI and PS names; later
  // lines are always cut.
  CutComment(line, true, aiPs);
  while (c.i < kMaxLines && more) {
    // Empty lines, lines starting with ESC or '@', and lines starting with ';' unless the second
    // character is 'I' or the third 'N' are skipped and do not count toward the 50.
    const bool skip = line.empty() || (line[0] == ';' && !(line.size() > 1 && line[1] == 'I') &&
                                       !(line.size() > 2 && line[2] == 'N')) ||
                      line[0] == kEsc || line[0] == '@';
    if (!skip) {
      for (char& ch : line) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      CountLine(line, c);
      ++c.i;
    }
    more = lines.Next(line);
    CutComment(line, false, false);
  }
  Decide(f, c);
  std::fclose(f);
  // When no token counter grew, format 3 overrides whatever Decide chose.
  if (c.AllTokensZero()) SetDataFormat(3);
  WriteCountsLine(c);
}
