/*
 * Writes the macro table into the protocol, one trigger line per filled macro followed by one line
 * per command. Each command's type is looked up in kKinds. An in/out command whose number is a
 * preset's io is written with that preset's own text. Any other command is written as its editor
 * text followed by its arguments, formatted according to the kind's ArgKind. Texts come from
 * section 4 of the language texts and fall back to the built-in names.
 */
#include "settings/MacroListing.h"

#include "app/LanguageTexts.h"
#include "settings/FormatLengthValue.h"
#include "core/host/Protocol.h"

namespace {
// Sets how MacroCommandText writes each argument: kLength through FormatLengthValue, kNumber and
// kInOut as plain decimals, and kNone writes none.
enum ArgKind { kNone, kLength, kNumber, kInOut };

struct CommandKind {
  int type;
  int textId;         // section 4 of the language texts
  const char* name;   // the editor's built-in text
  ArgKind kind;
  int args;
};

// Any type not listed here, including 0, is listed as "dummy". args tells how many of a, b and c
// the listing shows.
constexpr CommandKind kKinds[] = {
    {1, 146, "FahreX", kLength, 1},        {2, 147, "FahreY", kLength, 1},
    {3, 148, "FahreZ", kLength, 1},        {4, 149, "FahreXY", kLength, 2},
    {5, 150, "FahreXZ", kLength, 2},       {6, 151, "FahreYZ", kLength, 2},
    {7, 152, "FahreXYZ", kLength, 3},      {8, 245, "FahreAbsX", kLength, 1},
    {9, 246, "FahreAbsY", kLength, 1},     {10, 247, "FahreAbsZ", kLength, 1},
    {11, 481, "FahreAbsXY", kLength, 2},   {14, 482, "FahreAbsXYZ", kLength, 3},
    {18, 244, "Fahre4", kLength, 1},       {19, 248, "FahreAbs4", kLength, 1},
    {20, 145, "Geschwindigkeit", kNumber, 1}, {30, 140, "Warten", kNumber, 1},
    {31, 141, "WartenEingangHigh", kInOut, 1}, {32, 142, "WartenEingangLow", kInOut, 1},
    {35, 143, "SetzeAusgangHigh", kInOut, 1},  {36, 144, "SetzeAusgangLow", kInOut, 1},
    {37, 217, "ReferenzX", kNone, 0},      {38, 218, "ReferenzY", kNone, 0},
    {39, 219, "ReferenzZ", kNone, 0},      {40, 220, "Referenz4", kNone, 0},
    {41, 221, "OffsetX", kLength, 1},      {42, 222, "OffsetY", kLength, 1},
    {43, 223, "OffsetZ", kLength, 1},      {44, 224, "Offset4", kLength, 1},
    {45, 308, "Nullfindung", kNone, 0},    {48, 92, "Drehzahl", kNumber, 1},
    {49, 445, "OffsetXYZEinstellen", kNone, 0},
};

struct Preset {
  int type;
  int io;
  int textId;
  const char* name;
};

// A type 31, 35 or 36 command whose a equals io is listed by the preset text alone, without its
// number. For example, type 35 with a = 243 becomes the cooling-on text.
constexpr Preset kPresets[] = {
    {31, 219, 169, "WarteSpindelStop"}, {31, 255, 170, "WarteStart"},
    {35, 242, 153, "SpindelAn"},        {35, 243, 155, "KühlungAn"},
    {35, 244, 157, "DosierenAn"},       {35, 245, 159, "AusblasenAn"},
    {35, 246, 161, "JobLäuftAn"},       {35, 247, 163, "JobEndeAn"},
    {35, 248, 165, "SpannzangeZu"},     {35, 249, 167, "AusgangMF8Ein"},
    {36, 242, 154, "SpindelAus"},       {36, 243, 156, "KühlungAus"},
    {36, 244, 158, "DosierenAus"},      {36, 245, 160, "AusblasenAus"},
    {36, 246, 162, "JobLäuftAus"},      {36, 247, 164, "JobEndeAus"},
    {36, 248, 166, "SpannzangeAuf"},    {36, 249, 168, "AusgangMF8Aus"},
};

// Only indexes 0..16 are ever read. The trigger names for 17..38 are built in MacroTriggerName
// instead.
constexpr const char* kTriggers[39] = {
    "- Macro unknown",
    "- Macro session start", "- Macro session end", "- Macro job start", "- Macro job end",
    "- Macro before homing", "- Macro after homing", "- Macro before PD", "- Macro after PD",
    "- Macro before PU", "- Macro after PU", "- Macro before tool change",
    "- Macro after tool change", "- Macro ATC release", "- Macro ATC grab",
    "- Macro before tool length check", "- Macro after tool length check"};

// The language text, or the built-in text while the language has none.
std::string EditorText(int id, const char* name) {
  std::string text = GetText(4, id);
  return text.empty() ? name : text;
}

// The leading blank separates the value from the text in front of it.
std::string Length(int32_t v) {
  char buf[13];
  return std::string(" ") + FormatLengthValue(v, buf);
}
}  // namespace

// For example, 17 gives "- Macro tool 1", 26 gives "- Macro tool 10", 27 gives "- Macro prog 1"
// and 38 gives "- Macro prog 12". Values of 0, below 0, or 39 and above fall through to index 0.
std::string MacroTriggerName(int n) {
  if (n >= 17 && n <= 26) return "- Macro tool " + std::to_string(n - 16);
  if (n >= 27 && n <= 38) return "- Macro prog " + std::to_string(n - 26);
  if (n >= 1 && n <= 16) return kTriggers[n];
  return kTriggers[0];
}

std::string MacroCommandText(const MacroCommand& cmd) {
  const CommandKind* kind = nullptr;
  // The loop does not stop at the first match, so the last entry with this type is the one used.
  for (const CommandKind& k : kKinds)
    if (k.type == cmd.type) kind = &k;
  if (!kind) return "dummy";
  if (kind->kind == kInOut)
    for (const Preset& p : kPresets)
      if (p.type == cmd.type && p.io == cmd.a) return EditorText(p.textId, p.name);
  std::string line = EditorText(kind->textId, kind->name);
  const int32_t args[3] = {cmd.a, cmd.b, cmd.c};
  // For example, type 4 with a = 1000 and b = -500 appends two formatted lengths; c is never
  // shown.
  for (int k = 0; k < kind->args; ++k)
    line += kind->kind == kLength ? Length(args[k]) : " " + std::to_string(args[k]);
  return line;
}

void WriteMacroListing() {
  // When the protocol is off, the table is not walked at all.
  if (ProtocolFileName.empty()) return;
  for (int n = 0; n < kMacroCount; ++n) {
    if (!MacroTable[n]) continue;
    ProtocolLine(MacroTriggerName(n));
    for (const MacroCommand* cmd = MacroTable[n]; cmd; cmd = cmd->next) ProtocolLine(MacroCommandText(*cmd));
  }
}
