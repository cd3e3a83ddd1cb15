/*
 * Writes the program's log while the parameter LOG, entry 445 of ParamTable, is nonzero. Each call
 * with a text appends one stamped line to the file named by LogFileName. A null text instead asks
 * for the file's current size.
 */
#include "app/LogFile.h"

#include <cstdio>

#include "app/ProgramGlobals.h"
#include "settings/ParamTable.h"

namespace {
constexpr int kParamLog = 445;
}

void LogFileStamp(std::time_t now, char out[32]) {
  const std::time_t shifted = now + 2 * 3600;
  std::tm t{};
  gmtime_r(&shifted, &t);
  // tm_mon counts from 0 and tm_year from 1900, hence the +1 and +1900.
  std::snprintf(out, 32, "%02d.%02d.%04d %02d:%02d:%02d", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900, t.tm_hour,
                t.tm_min, t.tm_sec);
}

int32_t WriteLogFile(const char* text) {
  const bool on = ParamTable[kParamLog].value != 0;
  if (!text) {
    // With LOG off, a size query answers 0, the same as an empty file would.
    if (!on) return 0;
    FILE* f = std::fopen(LogFileName.c_str(), "rb");
    if (!f) return -1;
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fclose(f);
    return static_cast<int32_t>(size);
  }
  if (!on || LogFileName.empty()) return 0;
  FILE* f = std::fopen(LogFileName.c_str(), "ab");
  if (!f) return 0;
  char stamp[32];
  LogFileStamp(std::time(nullptr), stamp);
  // The log is a Windows text file: its lines end in CR LF.
  std::fprintf(f, "%s   %s\r\n", stamp, text);
  std::fclose(f);
  return 0;
}
