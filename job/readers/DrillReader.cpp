/*
 * Turns drill data into hole moves, one line per step. Each line is listed with its number. Until
 * a line starts with '%', lines carry no data; from there on, the T, X and Y words select a tool
 * and place holes until M30 returns to the header state. lastX and lastY supply a missing
 * coordinate, and DrillReaderInit resets them.
 */
#include "job/readers/DrillReader.h"

#include <cstdio>
#include <string>

#include "app/TextRoutines.h"
#include "job/JobCharReader.h"
#include "job/JobEmitters.h"
#include "job/JobListingFile.h"
#include "job/JobLoadFlags.h"
#include "job/SideTextFile.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"

namespace {
// A line with more than 35 kept characters is cut there, and the rest of it is read as the next
// line.
constexpr size_t kParseSize = 35;
// The listing keeps a long run of blanks only up to here; the parse buffer is what counts.
constexpr size_t kListingSize = 1024;

uint8_t inBody = 0;
int32_t lastX = 0, lastY = 0, lastTool = 0;
std::string listing;
std::string parse;

// One line into the two buffers; false at the end of the data.
bool ReadDrillLine() {
  listing.clear();
  parse.clear();
  bool any = false;
  for (;;) {
    const unsigned char c = ReadJobChar();
    // A last line without a newline still counts as long as it has at least one character.
    if (c == 0) return any;
    any = true;
    if (listing.size() < kListingSize) listing.push_back(static_cast<char>(c));
    if (c == '\n') return true;
    if (c != ' ') {
      parse.push_back(static_cast<char>(c));
      // A "%" counts twice, as data.
      if (c == '%') parse.push_back('%');
    }
    if (parse.size() >= kParseSize) return true;
  }
}

bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.'; }

// The number text after a word letter, decimal points dropped.
std::string ReadNumberText(const std::string& s, size_t& i) {
  // Example: "X1.25Y" gives "125" and leaves i at the Y.
  std::string out;
  while (i < s.size() && IsNumberChar(s[i])) {
    if (s[i] != '.') out.push_back(s[i]);
    ++i;
  }
  return out;
}

// An integer text to a value (saturating at 32 bits); false when it is none.
bool IntegerValue(const std::string& text, int32_t& value) {
  if (text.empty() || !IsIntegerText(text)) return false;
  size_t i = 0;
  bool negative = false;
  while (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-' ? !negative : negative;
  // Each '-' flips the sign. The digits saturate at 2147483648, which with a minus becomes
  // INT32_MIN and without one is cut to INT32_MAX.
  int64_t v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
    if (v > 2147483648LL) v = 2147483648LL;
  }
  if (negative) v = -v;
  if (v > INT32_MAX) v = INT32_MAX;
  value = static_cast<int32_t>(v);
  return true;
}

void ListLine() {
  ++JobSourceLine;
  if (!JobListingFile) return;
  char head[24];
  // The number column is written unconverted, while the line's own newline becomes CR LF through
  // WriteSideText.
  const int n = std::snprintf(head, sizeof head, "%-6d ", JobSourceLine);
  std::fwrite(head, 1, static_cast<size_t>(n), JobListingFile);
  WriteSideText(JobListingFile, listing.data(), listing.size());
}
}  // namespace

void DrillReaderInit() {
  inBody = 0;
  lastX = lastY = lastTool = 0;
  ReaderPosition = {0, 0, 0, 0};
  UpdateJobTransformOn();
  JobSourceLine = 0;
  CreateJobListingFile();
  ParamTable[P::DJ].value = 1;
}

int32_t DrillReaderStep() {
  if (!ReadDrillLine()) {
    CloseJobListingFile();
    JobDataEnd = 1;
    return 0;
  }
  ListLine();
  if (!inBody) {
    if (parse.empty() || parse[0] != '%') return 1;
    size_t n = 0;
    while (n < parse.size() && parse[n] == '%') ++n;
    // The run of '%' is stripped, and the rest of the same line is parsed as body.
    parse.erase(0, n);
    inBody = 1;
  }
  RemoveBlanks(parse);
  if (parse.compare(0, 3, "M30") == 0 || parse.compare(0, 3, "m30") == 0) {
    inBody = 0;
    return 1;
  }
  const bool filled = DataFormat == 1;
  bool hasTool = false, hasX = false, hasY = false;
  int32_t tool = 0, x = 0, y = 0;
  size_t i = 0;
  while (i < parse.size()) {
    const char letter = parse[i++];
    if (letter == 'T' || letter == 't') {
      // A later T without a value keeps the earlier tool.
      hasTool = IntegerValue(ReadNumberText(parse, i), tool) || hasTool;
    } else if (letter == 'X' || letter == 'x' || letter == 'Y' || letter == 'y') {
      std::string text = ReadNumberText(parse, i);
      if (filled) {
        // Format 1 pads the digits on the right with zeros to 5 characters, or 6 with a minus, so
        // X12 becomes 12000 and X-3 becomes -30000; format 2 reads X12 as 12.
        const size_t width = (!text.empty() && text[0] == '-') ? 6 : 5;
        if (text.size() < width) text.append(width - text.size(), '0');
      }
      int32_t v = 0;
      if (IntegerValue(text, v)) {
        if (letter == 'X' || letter == 'x')
          x = v, hasX = true;
        else
          y = v, hasY = true;
      }
    } else {
      // Any other letter drops the line's T, X and Y, so such a line neither changes the tool nor
      // places a hole.
      hasTool = hasX = hasY = false;
      break;
    }
  }
  if (hasTool) {
    SelectTool(tool);
    lastTool = tool;
  }
  if (!hasX && !hasY) return 1;
  // Example: after X100Y200, a line with only Y500 places the hole at (100, 500).
  if (!hasX) x = lastX;
  if (!hasY) y = lastY;
  lastX = x, lastY = y;
  // Each hole is a 2D move followed by a pen-down and a pen-up move.
  EmitMove2D(x, y);
  PenDownMove();
  PenUpMove();
  return 1;
}
