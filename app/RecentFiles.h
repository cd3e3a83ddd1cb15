#pragma once
#include <cstdint>
#include <string>

constexpr int kRecentFilesMax = 10;

// The classic main window's list of the job files opened last; entry 0 the newest.
extern std::string RecentFiles[kRecentFilesMax];
extern int32_t RecentFileCount;

// Reads QUORVEX.001 (RecentFilesFileName); a missing file changes nothing.
void LoadRecentFiles();
// Writes the list; a file that cannot be written is skipped without a message.
void SaveRecentFiles();
