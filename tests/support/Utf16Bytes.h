#pragma once
#include <string>

// The UTF-16LE bytes of code units, as a UTF-16 file holds them (a mark only when given).
inline std::string Utf16Bytes(const std::u16string& units) {
  std::string out;
  out.reserve(units.size() * 2);
  for (char16_t c : units) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
  }
  return out;
}
