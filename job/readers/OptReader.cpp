/*
 * Reads a line-based plotter format in which each line is a command word followed by two integers,
 * and emits tool changes, travel moves, drawn lines and single dots. ReadOptLine reads one line
 * into parse (at most 100 characters) and the listing buffer, writes it to the listing file, and
 * skips lines starting with '*'. OptReaderStep then dispatches on the line's first character. When
 * UL and AUTOLASGX are both set, output 3 goes on for L moves and around D's dot, and off before
 * travel.
 */
#include "job/readers/OptReader.h"

#include <cstring>

#include "job/JobCharReader.h"
#include "job/JobEmitters.h"
#include "job/JobListingFile.h"
#include "job/JobLoadFlags.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"

namespace {
constexpr size_t kParseSize = 100;
// A line as listed: its 100 parsed characters, the 101st and the line end.
char listing[kParseSize + 3];
size_t listingLength = 0;
char parse[kParseSize + 1];
size_t parseLength = 0;

bool LaserActive() { return ParamTable[P::UL].value && ParamTable[P::AUTOLASGX].value; }

// A signed decimal integer from p; anything else counts 0. Saturates at 32 bits.
int32_t ParseInt(const char*& p, const char* end) {
  while (p < end && (*p == ' ' || *p == '\t')) ++p;
  const char* token = p;
  while (p < end && *p != ' ' && *p != '\t') ++p;
  const char* q = token;
  bool negative = false;
  if (q < p && (*q == '-' || *q == '+')) negative = *q++ == '-';
  int64_t v = 0;
  for (; q < p && *q >= '0' && *q <= '9'; ++q) {
    v = v * 10 + (*q - '0');
    // The clamp at 2^31 prevents overflow and lets -2147483648 through, while a positive value is
    // cut to INT32_MAX. Parsing stops at the first non-digit, so "12mm" gives 12 and a missing
    // number gives 0.
    if (v > 2147483648LL) v = 2147483648LL;
  }
  if (negative) v = -v;
  if (v > INT32_MAX) v = INT32_MAX;
  return static_cast<int32_t>(v);
}
}  // namespace

void OptReaderInit() {
  JobSourceLine = 0;
  CreateJobListingFile();
  UpdateJobTransformOn();
  listingLength = parseLength = 0;
}

int32_t ReadOptLine() {
  for (;;) {
    listingLength = parseLength = 0;
    bool ended = false;
    for (;;) {
      const unsigned char c = ReadJobChar();
      if (c == 0) {
        ended = true;
        break;
      }
      listing[listingLength++] = static_cast<char>(c);
      if (c == '\n') break;
      if (parseLength == kParseSize) break;  // the 101st character is listed, not parsed
      parse[parseLength++] = static_cast<char>(c);
    }
    parse[parseLength] = 0;
    if (ended) {
      // Text after the last line end is listed under the next number without advancing
      // JobSourceLine, and the step then ends the job.
      if (listingLength > 0) WriteJobListingLine(JobSourceLine + 1, listing, listingLength);
      return 0;
    }
    ++JobSourceLine;
    WriteJobListingLine(JobSourceLine, listing, listingLength);
    // Lines starting with '*' are listed and counted, then skipped.
    if (parse[0] != '*') return 1;
  }
}

const char* OptParseBuffer() { return parse; }

int32_t OptReaderStep() {
  if (!ReadOptLine()) {
    if (!IsPenUp()) PenUpMove();
    JobDataEnd = 1;
    CloseJobListingFile();
    return 0;
  }
  const char* p = parse;
  const char* end = parse + parseLength;
  while (p < end && *p != ' ' && *p != '\t') ++p;
  const char letter = parse[0];
  const int32_t x = ParseInt(p, end);
  const int32_t y = ParseInt(p, end);
  const bool laser = LaserActive();
  switch (letter) {
    case 'T':
      if (!IsPenUp()) PenUpMove();
      SelectTool(x);
      break;
    case 'M':
      if (laser) EmitOutput(-3);
      if (!IsPenUp()) PenUpMove();
      EmitMove2D(x, y);
      break;
    case 'L':
      if (IsPenUp()) PenDownMove();
      if (laser) EmitOutput(3);
      EmitMove2D(x, y);
      break;
    case 'D':
      // Every D line sets DJ to 1.
      ParamTable[P::DJ].value = 1;
      if (laser) EmitOutput(-3);
      if (!IsPenUp()) PenUpMove();
      EmitMove2D(x, y);
      if (laser) EmitOutput(3);
      // A pen down and up at the target makes the dot, with output 3 on in between when the laser
      // is active.
      PenDownMove();
      PenUpMove();
      if (laser) EmitOutput(-3);
      break;
    default: break;
  }
  return 1;
}
