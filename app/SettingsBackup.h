#pragma once
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

// The dated backup of the machine settings that program state 25 makes once per run.

// The backup folder of a controller: <data home>/Talvio/Quorvex/Backup/<serial> (no
// trailing '/').
std::string BackupFolder(int32_t serialNumber);
// "20" + YYMMDD + "-" + hhmmss of the local time (15 characters).
std::string BackupFileStem(const std::tm& localTime);
// The backups of a folder (files ending in ".QMS", any letter case) in name order, which is
// the order of their dates.
std::vector<std::string> ListBackups(const std::string& folder);
// Counts the backups after the first and, when there are more than maxBackups, deletes the
// seventh of the listing; the protocol tells both. Errors are swallowed.
void PruneBackups(const std::string& folder, int32_t maxBackups);
