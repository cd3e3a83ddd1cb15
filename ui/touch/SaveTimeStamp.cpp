/*
 * Builds the proposed save name from a local time; SaveTimeStampNow does the same for the current
 * time, converted through localtime_r.
 */
#include "ui/touch/SaveTimeStamp.h"

#include <cstdio>

std::string SaveTimeStamp(const std::tm& local) {
  char text[32];
  // The year passes through % 100 after adding 1900, so tm_year 126 gives 2026, then 26, printed
  // after the literal "20" as "2026"; the 13 characters fit the 32-byte buffer.
  std::snprintf(text, sizeof text, "20%02d%02d%02d-%02d%02d", (local.tm_year + 1900) % 100, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min);
  return text;
}

std::string SaveTimeStampNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return SaveTimeStamp(local);
}
