#include "settings/ParamTable.h"

#include <string_view>
#include <unordered_map>

#include "settings/ParamKeys.h"
#include "settings/ParamTableData.h"

ParamEntry ParamTable[kParamCount + 1];

namespace {
// Start-up values that replace the data table's default (the built-in codes).
struct DefaultOverride {
  bool set;
  int32_t value;
};
DefaultOverride defaultOverrides[kParamCount];

bool ValidIndex(int n) { return n >= 0 && n < kParamCount; }

int32_t StartValue(int n) {
  return defaultOverrides[n].set ? defaultOverrides[n].value : kParamRows[n].defaultValue;
}

// The table holds its defaults before main() runs.
struct TableFiller {
  TableFiller() { ResetParamTable(); }
} tableFiller;
}  // namespace

void ResetParamTable() {
  for (int n = 0; n < kParamCount; ++n) {
    const ParamRow& row = kParamRows[n];
    ParamEntry& e = ParamTable[n];
    e.key = row.key;
    // The homing directions (range 0..1) start apart from any value, so that the first
    // synchronisation always sends them.
    e.sentValue = (n == P::RRX || n == P::RRY || n == P::RRZ) ? 2 : 0;
    e.value = StartValue(n);
    e.minValue = row.minValue;
    e.maxValue = row.maxValue;
    e.editValue = 0;
    e.group = row.group;
    e.dirty = 0;
    e.selective = 0;
  }
  ParamTable[kParamCount] = ParamEntry{};
}

void SetParamDefaultValue(int n, int32_t value) {
  if (!ValidIndex(n)) return;
  defaultOverrides[n] = {true, value};
  ParamTable[n].value = value;
}

const char* ParamLogName(int n) { return ValidIndex(n) ? kParamRows[n].logName : ""; }

int FindParam(const std::string& key) {
  // Every line of a parameter file looks its key up: by hash, not by walking the table.
  static const std::unordered_map<std::string_view, int> byKey = [] {
    std::unordered_map<std::string_view, int> m;
    m.reserve(kParamCount);
    for (int n = 0; n < kParamCount; ++n) m.emplace(kParamRows[n].key, n);
    return m;
  }();
  std::string upper = key;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  const auto it = byKey.find(upper);
  return it == byKey.end() ? -1 : it->second;
}

int32_t ClampedParamValue(int n) {
  if (!ValidIndex(n)) return 0;
  const ParamEntry& e = ParamTable[n];
  if (e.value > e.maxValue) return e.maxValue;
  if (e.value < e.minValue) return e.minValue;
  return e.value;
}
