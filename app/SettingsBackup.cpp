/*
 * Finds, lists and thins out the dated ".QMS" backups of a controller's settings in a per-serial
 * folder under the data home. Names start with the date, so sorting the file names sorts the
 * backups by time. PruneBackups lists the folder, reports the count to the protocol and deletes at
 * most one file per call.
 */
#include "app/SettingsBackup.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "core/host/Protocol.h"
#include "platform/ProgramPaths.h"
#include "platform/TextCodec.h"

namespace fs = std::filesystem;

std::string BackupFolder(int32_t serialNumber) {
  return XdgDataHome() + "/Talvio/Quorvex/Backup/" + std::to_string(serialNumber);
}

std::string BackupFileStem(const std::tm& t) {
  char stem[32];
  // tm_year counts from 1900, so % 100 keeps the year's last two digits; tm_mon is 0-based, hence
  // the + 1.
  std::snprintf(stem, sizeof stem, "20%02d%02d%02d-%02d%02d%02d", t.tm_year % 100, t.tm_mon + 1, t.tm_mday,
                t.tm_hour, t.tm_min, t.tm_sec);
  return stem;
}

std::vector<std::string> ListBackups(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // An error while opening or stepping through the folder ends the listing, and the names found so
  // far are still returned.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    const std::string name = it->path().filename().string();
    // The size test leaves out a file named only ".QMS".
    if (name.size() > 4 && ToUpperAscii(name.substr(name.size() - 4)) == ".QMS") names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

void PruneBackups(const std::string& folder, int32_t maxBackups) {
  const std::vector<std::string> names = ListBackups(folder);
  // The report counts one less than the files found: 8 files give "7 Backups", and an empty folder
  // gives 0.
  const long count = names.empty() ? 0 : static_cast<long>(names.size()) - 1;
  char line[64];
  std::snprintf(line, sizeof line, "%ld Backups", count);
  ProtocolLine(line);
  // Only index 6, the seventh name in sorted order, is removed, and only when at least seven names
  // exist.
  if (count <= maxBackups || names.size() < 7) return;
  std::error_code ec;
  if (fs::remove(fs::path(folder) / names[6], ec) && !ec) ProtocolLine("Backup " + names[6] + " gelöscht");
}
