/*
 * Reads DefaultCodes.txt line by line. It skips empty lines and lines starting with '*', splits
 * each other line at its first '=', and keeps only the keys PW1 and PW2 in any letter case. A
 * value of plain digits within the parameter's limits becomes that parameter's default through
 * SetParamDefaultValue; every other line is dropped without a message.
 */
#include "settings/BuiltInCodeDefaults.h"

#include <charconv>
#include <string_view>

#include "platform/TextFile.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"

namespace {
// Only spaces and tabs are stripped, at both ends; a line of blanks becomes empty.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

int CodeParam(std::string_view key) {
  // The key must be exactly three characters; ASCII letters are upper-cased first, so "pw1"
  // matches.
  if (key.size() != 3) return -1;
  std::string upper(key);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (upper == "PW1") return P::PW1;
  if (upper == "PW2") return P::PW2;
  return -1;
}

// Digits only, the whole field, within the entry's limits.
bool ParseCode(std::string_view text, int n, int32_t& value) {
  // A sign, a blank or a decimal point rejects the field. from_chars also fails past the int32
  // range, for example on "99999999999".
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  return value >= ParamTable[n].minValue && value <= ParamTable[n].maxValue;
}
}  // namespace

bool LoadBuiltInCodeDefaults(const std::string& resourceDir) {
  std::string text;
  if (!ReadFileBytes(resourceDir + "DefaultCodes.txt", text)) return false;
  for (const std::string& raw : SplitLines(text)) {
    const std::string_view line = Trimmed(raw);
    // The '*' test comes after trimming, so an indented '*' line is skipped too.
    if (line.empty() || line.front() == '*') continue;
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const int n = CodeParam(Trimmed(line.substr(0, eq)));
    if (n < 0) continue;
    int32_t value = 0;
    if (ParseCode(Trimmed(line.substr(eq + 1)), n, value)) SetParamDefaultValue(n, value);
  }
  return true;
}
