#pragma once
#include <cstdint>
#include <string>

// The macro store: macros 1..99, each a list of commands in file order. Macros 1..38 run at
// fixed trigger points; the executor (program state 12) walks the lists and the macro editor
// builds them.

struct MacroCommand {
  int32_t type = 0;  // command kind
  int32_t a = 0;
  int32_t b = 0;
  int32_t c = 0;
  MacroCommand* next = nullptr;  // next command of the same macro
};

constexpr int kMacroCount = 100;
// List heads by macro number; entry 0 is never filled; an empty macro has a null head.
extern MacroCommand* MacroTable[kMacroCount];

extern std::string MacroFileName;  // the macro file read last; empty when it was missing
extern uint8_t MacrosModified;     // set by the editor, cleared by every read and write

// <exe>.MAC and, with DUSVAR, <exe>.MAC2; the job's files instead when a job is given, MAK2P
// is on and JobFileName is set. A missing MAC file leaves the table as it is.
void LoadMacroFiles(const std::string& jobName);
// Writes every macro that has commands into the MAC file; MAC2 is never written. A file that
// cannot be written keeps its old content, is reported, and MacrosModified stays set.
void SaveMacroFiles();

// Appends a command at the end of macro n (1..99; other numbers are ignored).
void AppendMacroCommand(int n, int32_t type, int32_t a, int32_t b, int32_t c);
// Empties macro n. Its commands stay valid until no macro runs, since the executor may be
// walking them.
void ClearMacro(int n);
// Frees one command that its macro no longer holds, once no macro runs; until then it and its
// link onward stay as they were, for an executor that stands on it.
void RetireMacroCommand(MacroCommand* command);
