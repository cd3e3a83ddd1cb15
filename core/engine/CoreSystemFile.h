#pragma once
#include <string>

// The core system file WVELKOR.SYS in the core folder, its checked backup WVELKOR2.SYS and
// the spare WVELKOR.SY that an interrupted update leaves behind.
inline constexpr const char* kCoreSystemFile = "WVELKOR.SYS";
inline constexpr const char* kCoreSystemBackup = "WVELKOR2.SYS";
inline constexpr const char* kCoreSystemSpare = "WVELKOR.SY";

// A file is good when it opens, holds no byte below 32 but LF and CR, and has at least
// 1799 bytes.
bool CoreSystemFileGood(const std::string& path);

// Checks and repairs the system files; returns the path of the file to read, or "" when
// neither the system file nor its backup is usable.
std::string CheckCoreSystemFiles();

// Reads a system file into the core's parameters, profiles, axis and homing records and
// the signal map; lines that fail a test are ignored; parameters are clamped at the end.
void ReadCoreSystemFile(const std::string& path);

// Writes the system file; 1 when written, else core error 26 and 0.
int WriteCoreSystemFile();
