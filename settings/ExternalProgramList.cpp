/*
 * Fills the program-number table from the EPR file beside the executable, but only while parameter
 * 780 is nonzero; when it is zero, the table keeps whatever it held before.
 */
#include "settings/ExternalProgramList.h"

#include <cstdlib>

#include "app/FileNames.h"
#include "app/ProgramGlobals.h"
#include "platform/TextCodec.h"
#include "platform/TextFile.h"
#include "settings/ParamTable.h"

std::string ExternalProgramList[kExternalPrograms];

namespace {
constexpr int kParamExtProg = 780;
constexpr size_t kMaxEntry = 498;
}  // namespace

void LoadExternalProgramList() {
  if (ParamTable[kParamExtProg].value == 0) return;
  // Every slot is cleared first, so a number that the file no longer lists ends up empty.
  for (auto& entry : ExternalProgramList) entry.clear();
  LineReader reader(MakeExeFileName(ExePath, "EPR"), kMaxEntry);
  std::string line;
  while (reader.Next(line)) {
    const size_t comma = line.find(',');
    if (comma == std::string::npos) continue;
    const long n = std::strtol(line.substr(0, comma).c_str(), nullptr, 10);
    // Out-of-range numbers such as 300 or -1 are skipped. A non-numeric number part parses as 0
    // and lands in slot 0.
    if (n < 0 || n >= kExternalPrograms) continue;
    ExternalProgramList[n] = Cp1252ToUtf8(line.substr(comma + 1, kMaxEntry));
  }
}
