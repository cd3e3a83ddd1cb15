/*
 * Keeps the keypad key-code table and fills it from two text files. The KEY file is read whole as
 * one section. From the KEYS file, only the bracketed section that parameter SS counts to is read.
 * A static initializer gives entries 0..99 their default n + 1, and entries 100..128 start at
 * zero. Before assignment lines overwrite the named entries, each load resets or clears entries
 * 0..99. ReloadKeyCodeTable clears the table and reads KEY, then calls LoadKeysFile, whose own
 * reset to defaults runs after that read.
 */
#include "settings/KeyFile.h"

#include <strings.h>

#include "app/FileNames.h"
#include "app/ProgramGlobals.h"
#include "core/host/Protocol.h"
#include "operations/CommandSequencer.h"
#include "platform/TextFile.h"
#include "settings/DecimalField.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"

namespace {
// Entries 0..63 in table order; "moveparkxyz" came later and took the next free entry.
constexpr const char* kNames[kKeyNames] = {
    "alt", "shift", "start", "stop", "movexp", "movexm", "moveyp", "moveym", "movezp", "movezm",
    "set0z", "settoollift", "setz", "setmaxz", "set0zblock", "settoolliftblock", "setzblock",
    "setmaxzblock", "move0z", "movetoollift", "movez", "movemaxz", "spindle", "mister", "set0xy",
    "move0xy", "reference", "setparkxy", "moveparkxy", "setparkz", "moveparkz", "spindlespeedovrp",
    "spindlespeedovrm", "feedrateovrxyp", "feedrateovrxym", "feedrateovrzp", "feedrateovrzm", "esc",
    "menu", "set0x", "set0y", "move0x", "move0y", "setparkx", "setparky", "moveparkx", "moveparky",
    "setdist", "setdist001m", "setdist01m", "setdist1m", "setdist10m", "setdist100m", "setdist001i",
    "setdist01i", "setdist1i", "setdist10i", "setdistendless", "move4p", "move4m", "set04", "move04",
    "molette", "quit", "moveparkxyz"};

// Before anything is read every entry holds its default.
struct TableFiller {
  // Runs during static initialization of this file, after KeyCodeTable is defined above it;
  // entries from kKeyFileEntries up are left at their zero initialization.
  TableFiller() {
    for (int n = 0; n < kKeyFileEntries; ++n) KeyCodeTable[n] = n + 1;
  }
};

// With these separators, "start=5", "start 5" and "start = 5" read alike.
bool IsSeparator(char c) { return c == ' ' || c == '=' || c == '\t'; }

bool IsSectionLine(const std::string& line) { return !line.empty() && line[0] == '['; }

void SetDefaults() {
  for (int n = 0; n < kKeyFileEntries; ++n) KeyCodeTable[n] = n + 1;
}

// One assignment line; empty, comment and malformed lines and unknown names change nothing.
void ReadAssignment(const std::string& line) {
  size_t i = 0;
  while (i < line.size() && IsSeparator(line[i])) ++i;
  size_t end = i;
  while (end < line.size() && !IsSeparator(line[end])) ++end;
  // A first word starting with '*' marks a comment line.
  if (end == i || line[i] == '*') return;
  const std::string name = line.substr(i, end - i);
  size_t code = end;
  while (code < line.size() && IsSeparator(line[code])) ++code;
  // A name with nothing after it leaves its entry unchanged.
  if (code == line.size()) return;
  size_t codeEnd = code;
  while (codeEnd < line.size() && line[codeEnd] != ' ') ++codeEnd;
  for (int n = 0; n < kKeyNames; ++n) {
    // Names match without regard to case, so "START" sets entry 2. A name given twice keeps the
    // later line's code.
    if (strcasecmp(name.c_str(), kNames[n]) == 0) {
      KeyCodeTable[n] = DecimalFieldValue(std::string_view(line).substr(code, codeEnd - code));
      return;
    }
  }
}
}  // namespace

int32_t KeyCodeTable[kKeyCodeCount];
int32_t KeyFileLoaded = 0;

namespace {
TableFiller tableFiller;
}

const char* KeyFunctionName(int n) { return n >= 0 && n < kKeyNames ? kNames[n] : ""; }

size_t ReadKeysSection(const std::vector<std::string>& lines, size_t first) {
  size_t i = first;
  // Stops at the next line starting with '[', which is the next section's header.
  for (; i < lines.size() && !IsSectionLine(lines[i]); ++i) ReadAssignment(lines[i]);
  return i;
}

void LoadKeysFile() {
  SetDefaults();
  std::string text;
  // Without a KEYS file the defaults stay, and KeyFileLoaded keeps its previous value.
  if (!ReadFileBytes(MakeExeFileName(ExePath, "KEYS"), text)) {
    ProtocolLine("KeysFile not found");
    return;
  }
  ProtocolLine("DeleteKeys ok");
  const int32_t kind = ParamTable[P::SS_].value;
  // SS 0 selects no section: defaults stay and KeyFileLoaded is cleared.
  if (kind == 0) {
    KeyFileLoaded = 0;
    return;
  }
  ProtocolLineFormat("ReadKeysFile %d", kind);
  const std::vector<std::string> lines = SplitLines(text);
  size_t i = 0;
  // The loop stops just past the kind-th header, so with SS 2 reading starts on the line after the
  // second '[' line. With fewer headers, or a negative SS, i reaches the end and nothing is read,
  // though KeyFileLoaded is still set to 1.
  for (int32_t sections = 0; i < lines.size() && sections != kind; ++i)
    if (IsSectionLine(lines[i])) ++sections;
  ReadKeysSection(lines, i);
  KeyFileLoaded = 1;
}

void ReloadKeyCodeTable() {
  // Here entries are cleared to 0 rather than reset to n + 1.
  for (int n = 0; n < kKeyFileEntries; ++n) KeyCodeTable[n] = 0;
  std::string text;
  if (ReadFileBytes(MakeExeFileName(ExePath, "KEY"), text)) {
    ReadKeysSection(SplitLines(text), 0);
    KeyFileLoaded = 1;
  } else {
    KeyFileLoaded = 0;
    KeypadActive = 0;
  }
  LoadKeysFile();
}
