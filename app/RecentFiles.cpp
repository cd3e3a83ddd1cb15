/*
 * Keeps the recent-files list in memory and moves it to and from a text file whose first line
 * holds the count and each later line one entry ending in ';'. Entries are stored in CP1252 and
 * held in UTF-8. LoadRecentFiles fills RecentFiles and RecentFileCount, and SaveRecentFiles writes
 * both back whole.
 */
#include "app/RecentFiles.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/ProgramGlobals.h"
#include "platform/TextCodec.h"
#include "platform/TextFile.h"

std::string RecentFiles[kRecentFilesMax];
int32_t RecentFileCount = 0;

namespace {
constexpr size_t kMaxLine = 899;
}

void LoadRecentFiles() {
  LineReader reader(RecentFilesFileName, kMaxLine);
  if (!reader.IsOpen()) return;
  std::string line;
  if (!reader.Next(line)) return;
  // The count is clamped to the list's places: a damaged count costs no more than itself.
  const long count = std::strtol(line.c_str(), nullptr, 10);
  RecentFileCount = static_cast<int32_t>(std::clamp<long>(count, 0, kRecentFilesMax));
  for (int i = 0; i < RecentFileCount && reader.Next(line); ++i) {
    while (!line.empty() && (line.back() == ';' || line.back() == '\n')) line.pop_back();
    RecentFiles[i] = Cp1252ToUtf8(line);
  }
}

void SaveRecentFiles() {
  std::string out = std::to_string(RecentFileCount) + "\r\n";
  // The second bound keeps a count set elsewhere from reading past the array.
  for (int i = 0; i < RecentFileCount && i < kRecentFilesMax; ++i) out += Utf8ToCp1252(RecentFiles[i]) + ";\r\n";
  WriteFileAtomic(RecentFilesFileName, out);
}
