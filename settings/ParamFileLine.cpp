/*
 * Splits one parameter file line into its key, the raw text after it and its first value field,
 * tells text-valued and secret entries apart, and builds the line the writers put into a file for
 * an entry. Readers go through SplitParamFileLine and the two predicates. ParamFileLineFor picks
 * the store an entry's text or message flag lives in and otherwise falls back to the table's
 * clamped value, turning texts into the 8-bit file form first.
 */
#include "settings/ParamFileLine.h"

#include <cstdio>

#include "platform/TextCodec.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/ParamTextStores.h"

namespace {
bool IsSeparator(char c) { return c == ' ' || c == '=' || c == '\t'; }

bool InRange(int n, int first, int count) { return n >= first && n < first + count; }

// A text from memory as the 8-bit file holds it; a line break inside it would start a line
// of its own, so it becomes a blank.
std::string FileText(const std::string& utf8) {
  std::string text = Utf8ToCp1252(utf8);
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  return text;
}

std::string TextLine(const char* key, const std::string& text) {
  return std::string(key) + "=" + FileText(text) + kParamLineEnd;
}

std::string NumberLine(const char* key, long value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "=%ld", value);
  return std::string(key) + buf + kParamLineEnd;
}
}  // namespace

bool SplitParamFileLine(std::string_view line, ParamFileLine& out) {
  // Reset first, so a false return never leaves fields of an earlier line behind.
  out = ParamFileLine{};
  size_t i = 0;
  while (i < line.size() && IsSeparator(line[i])) ++i;
  if (i == line.size()) return false;
  size_t end = i;
  while (end < line.size() && !IsSeparator(line[end])) ++end;
  out.key.assign(line.substr(i, end - i));
  // A key field starting with '*' is a comment: "*WB1=x" yields false although the key was already
  // filled in.
  if (out.key[0] == '*') return false;
  if (end == line.size()) return true;
  out.hasSeparator = true;
  // text begins one character past the key, so for "KEY  =  a b" it is " =  a b": only the single
  // separator right behind the key is dropped.
  out.text.assign(line.substr(end + 1));
  size_t v = end;
  while (v < line.size() && IsSeparator(line[v])) ++v;
  size_t vEnd = v;
  while (vEnd < line.size() && !IsSeparator(line[vEnd])) ++vEnd;
  out.value.assign(line.substr(v, vEnd - v));
  return true;
}

bool IsParamNumber(std::string_view field) {
  for (char c : field)
    if (!((c >= '0' && c <= '9') || c == '-' || c == '+')) return false;
  return true;
}

bool IsTextParam(int n) {
  return InRange(n, P::WB1, kToolNames) || InRange(n, P::MMELD1, kInputMessages) ||
         InRange(n, P::MBILD1, kInputMessages) || n == P::EXTEDIT || n == P::AUTOMESSDATEI || n == P::ETHA;
}

bool IsSecretParam(int n) { return n == P::PW1 || n == P::PW2 || n == P::MP; }

std::string ParamFileLineFor(int n) {
  // Out-of-range and secret entries give an empty string, so a writer that appends it adds no
  // line.
  if (n < 0 || n >= kParamCount || IsSecretParam(n)) return {};
  const char* key = ParamTable[n].key;
  if (InRange(n, P::WB1, kToolNames)) return TextLine(key, ToolNameTable[n - P::WB1]);
  if (InRange(n, P::MMELD1, kInputMessages)) return TextLine(key, InputMessageTable[n - P::MMELD1].text);
  if (InRange(n, P::MBILD1, kInputMessages)) return TextLine(key, InputMessageTable[n - P::MBILD1].picture);
  // The MSTOP and MQUIT flags are numbers, but they are taken from the message records rather than
  // from the table.
  if (InRange(n, P::MSTOP1, kInputMessages)) return NumberLine(key, InputMessageTable[n - P::MSTOP1].stopJob);
  if (InRange(n, P::MQUIT1, kInputMessages)) return NumberLine(key, InputMessageTable[n - P::MQUIT1].quitOnClose);
  if (n == P::EXTEDIT) return TextLine(key, ExternalEditorPath);
  if (n == P::AUTOMESSDATEI) return TextLine(key, MainAutoMesFileName);
  if (n == P::ETHA) return TextLine(key, EthAdapterName);
  return NumberLine(key, ClampedParamValue(n));
}
