#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The key codes of the keypad functions: entries 0..64 configurable by name from the key
// files, 65..99 fixed defaults, 100..128 the USB keypad codes the parameters dialog sets.
constexpr int kKeyCodeCount = 129;
constexpr int kKeyFileEntries = 100;  // the entries the key files reset
constexpr int kKeyNames = 65;
extern int32_t KeyCodeTable[kKeyCodeCount];

// 1 when a key file section was read.
extern int32_t KeyFileLoaded;

// The configurable function of entry n (0..64), e.g. "start" for entry 2.
const char* KeyFunctionName(int n);

// Entries 0..99 back to their defaults (n + 1), then the section of <exe>.KEYS that SS names.
void LoadKeysFile();

// Reads assignment lines ("name=code", "name code") from lines[first] on into the table until
// the end or a line beginning with "["; returns the index of the line it stopped at.
size_t ReadKeysSection(const std::vector<std::string>& lines, size_t first);

// The key files at a parameter load without a job: entries 0..99 cleared, <exe>.KEY read
// (which sets KeyFileLoaded, or clears it and KeypadActive when the file is missing), then
// LoadKeysFile.
void ReloadKeyCodeTable();
