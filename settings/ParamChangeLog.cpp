#include "settings/ParamChangeLog.h"

#include <cstdio>
#include <string>

#include "core/host/Protocol.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"

namespace {
constexpr size_t kNameWidth = 29;
// The text parameter EXTEDIT logs no values; its name takes the place of both.
constexpr size_t kExtEditWidth = 38;

// Pads with blanks to width characters. The names are UTF-8 but the field counts letters, as
// the 8-bit protocol always did, so ä, ö, ü and ß count once.
void AppendPadded(std::string& line, const char* text, size_t width) {
  size_t letters = 0;
  for (const char* p = text; *p; ++p)
    if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) ++letters;
  line += text;
  if (letters < width) line.append(width - letters, ' ');
}

bool IsSecret(unsigned n) { return n == P::PW1 || n == P::PW2 || n == P::MP; }
}  // namespace

void LogParamChange(unsigned n, int32_t oldValue, int32_t newValue) {
  if (ProtocolFileName.empty()) return;

  char number[32];
  std::snprintf(number, sizeof number, "Param %3d ", static_cast<int>(n));
  std::string line = number;

  if (n == P::EXTEDIT) {
    AppendPadded(line, ParamLogName(P::EXTEDIT), kExtEditWidth);
    ProtocolLine(line);
    return;
  }

  AppendPadded(line, n < static_cast<unsigned>(kParamCount) ? ParamLogName(static_cast<int>(n))
                                                             : "neuer Parameter",
               kNameWidth);
  if (IsSecret(n)) {
    line += "**** (****)";
  } else {
    char values[48];
    std::snprintf(values, sizeof values, "%ld (%ld)", static_cast<long>(newValue),
                  static_cast<long>(oldValue));
    line += values;
  }
  ProtocolLine(line);
}
