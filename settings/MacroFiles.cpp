#include "settings/MacroFiles.h"

#include <cstdio>
#include <vector>

#include "app/FileNames.h"
#include "app/LogFile.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "core/host/Protocol.h"
#include "platform/TextFile.h"
#include "settings/DecimalField.h"
#include "settings/FileWriteFailures.h"
#include "settings/MacroListing.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"

MacroCommand* MacroTable[kMacroCount] = {};
std::string MacroFileName;
uint8_t MacrosModified = 0;

namespace {
void FreeList(MacroCommand* head);

// Lists taken out of the table; freed once no macro state is on the state stack, and at the
// program's end.
// Single commands taken out of a list are freed alone: their links still lead into live lists.
struct RetiredLists {
  std::vector<MacroCommand*> heads;
  std::vector<MacroCommand*> singles;
  ~RetiredLists() {
    for (MacroCommand* head : heads) FreeList(head);
    for (MacroCommand* single : singles) delete single;
  }
} retired;
std::vector<MacroCommand*>& retiredLists = retired.heads;
std::vector<MacroCommand*>& retiredCommands = retired.singles;

bool MacroRuns() {
  if (CurrentZustand == ZsMacro) return true;
  for (int32_t i = 0; i < ZustandDepth; ++i)
    if (ZustandStack[i] == ZsMacro) return true;
  return false;
}

void FreeList(MacroCommand* head) {
  while (head) {
    MacroCommand* next = head->next;
    delete head;
    head = next;
  }
}

void FreeRetiredLists() {
  if (MacroRuns()) return;
  for (MacroCommand* head : retiredLists) FreeList(head);
  retiredLists.clear();
  for (MacroCommand* single : retiredCommands) delete single;
  retiredCommands.clear();
}

bool ValidMacro(int n) { return n >= 1 && n < kMacroCount; }

bool IsSeparator(char c) { return c == ' ' || c == '=' || c == '\t' || c == ','; }

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsSeparator(line[i])) ++i;
    const size_t start = i;
    while (i < line.size() && !IsSeparator(line[i])) ++i;
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

MacroCommand* LastCommand(MacroCommand* head) {
  while (head && head->next) head = head->next;
  return head;
}

// Reads the lines of one macro file into the table. With replace, each "P" line first
// empties its macro (the second file replaces the macros it names). Each macro's last
// command is kept at hand, so that a long macro loads in linear time.
void ReadMacroLines(const std::string& text, bool replace) {
  MacroCommand* tails[kMacroCount];
  for (int n = 0; n < kMacroCount; ++n) tails[n] = LastCommand(MacroTable[n]);
  int current = 0;  // 0: no macro open; the command lines are dropped
  for (const std::string& line : SplitLines(text)) {
    const std::vector<std::string_view> f = Fields(line);
    if (f.empty()) continue;
    if (f[0][0] == 'P') {
      const int32_t n = DecimalFieldValue(f[0].substr(1));
      current = ValidMacro(n) ? n : 0;
      if (current && replace) {
        ClearMacro(current);
        tails[current] = nullptr;
      }
      continue;
    }
    if (f[0][0] == '0') continue;
    if (!current) continue;
    int32_t v[4] = {0, 0, 0, 0};
    for (size_t k = 0; k < 4 && k < f.size(); ++k) v[k] = DecimalFieldValue(f[k]);
    auto* cmd = new MacroCommand{v[0], v[1], v[2], v[3], nullptr};
    (tails[current] ? tails[current]->next : MacroTable[current]) = cmd;
    tails[current] = cmd;
  }
}

// The arguments a kind is written with; kinds the editor does not offer take one.
int WrittenArguments(int32_t type) {
  switch (type) {
    case 4: case 5: case 6: case 11: return 2;
    case 7: case 14: return 3;
    default: return 1;
  }
}

std::string CommandLine(const MacroCommand& cmd) {
  const int32_t args[3] = {cmd.a, cmd.b, cmd.c};
  // A further argument that is not 0 is written too, so that a read and a save lose nothing.
  int count = WrittenArguments(cmd.type);
  for (int k = count; k < 3; ++k)
    if (args[k] != 0) count = k + 1;
  char buf[96];
  int len = std::snprintf(buf, sizeof buf, "%d", static_cast<int>(cmd.type));
  for (int k = 0; k < count; ++k)
    len += std::snprintf(buf + len, sizeof buf - static_cast<size_t>(len), ",%ld", static_cast<long>(args[k]));
  return std::string(buf) + "\r\n";
}

bool ProjectMacroFiles(const std::string& jobName) {
  return ParamTable[P::MAK2P].value != 0 && !JobFileName.empty() && !jobName.empty();
}
}  // namespace

void AppendMacroCommand(int n, int32_t type, int32_t a, int32_t b, int32_t c) {
  if (!ValidMacro(n)) return;
  auto* cmd = new MacroCommand{type, a, b, c, nullptr};
  MacroCommand* last = LastCommand(MacroTable[n]);
  (last ? last->next : MacroTable[n]) = cmd;
}

void ClearMacro(int n) {
  if (n < 0 || n >= kMacroCount || !MacroTable[n]) return;
  FreeRetiredLists();
  retiredLists.push_back(MacroTable[n]);
  MacroTable[n] = nullptr;
}

void RetireMacroCommand(MacroCommand* command) {
  if (!command) return;
  FreeRetiredLists();
  if (MacroRuns()) {
    retiredCommands.push_back(command);
    return;
  }
  delete command;
}

void LoadMacroFiles(const std::string& jobName) {
  const std::string base = ProjectMacroFiles(jobName) ? jobName : ExePath;
  const std::string macFile = MakeExeFileName(base, "MAC");
  std::string text;
  if (!ReadFileBytes(macFile, text)) {
    MacroFileName.clear();
  } else {
    MacroFileName = macFile;
    WriteLogFile(macFile.c_str());
    ProtocolLine("Get macro file");
    ProtocolLine(macFile);
    for (int n = 0; n < kMacroCount; ++n) ClearMacro(n);
    ReadMacroLines(text, false);
    MacrosModified = 0;
    WriteMacroListing();
  }
  if (ParamTable[P::DUSVAR].value == 0) return;
  const std::string mac2File = MakeExeFileName(base, "MAC2");
  if (!ReadFileBytes(mac2File, text)) return;
  WriteLogFile(mac2File.c_str());
  ProtocolLine("Get macro2 file");
  ProtocolLine(mac2File);
  ReadMacroLines(text, true);
  WriteMacroListing();
}

void SaveMacroFiles() {
  const std::string base = (ParamTable[P::MAK2P].value != 0 && !JobFileName.empty()) ? JobFileName : ExePath;
  std::string out;
  for (int n = 0; n < kMacroCount; ++n) {
    if (!MacroTable[n]) continue;
    out += "P" + std::to_string(n) + "\r\n";
    for (const MacroCommand* cmd = MacroTable[n]; cmd; cmd = cmd->next)
      // Kind 0 stands for a line that was no command; written it would read as an end line.
      if (cmd->type != 0) out += CommandLine(*cmd);
    out += "0\r\n";
  }
  if (!WriteFileAtomic(MakeExeFileName(base, "MAC"), out)) {
    ReportFileNotWritten(MakeBareFileName(base, "MAC"));
    return;
  }
  MacrosModified = 0;
}
