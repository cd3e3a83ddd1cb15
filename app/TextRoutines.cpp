/*
 * Small in-place edits and checks on 8-bit text from files and the controller.
 */
#include "app/TextRoutines.h"

#include <algorithm>

std::string& StripLastChar(std::string& text) {
  if (!text.empty()) text.pop_back();
  return text;
}

std::string& StripLineEnd(std::string& text) {
  if (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

std::string& DeleteCharAt(std::string& text, size_t position) {
  if (position < text.size()) text.erase(position, 1);
  return text;
}

std::string& RemoveBlanks(std::string& text) {
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; }), text.end());
  return text;
}

char TrimRight(std::string& text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  // The trailing character is returned so callers can test it without indexing an empty text.
  return text.empty() ? '\0' : text.back();
}

bool IsRealText(const std::string& text) {
  // Signs and dots may appear anywhere and in any number, so "1.2.3" and "--" both pass.
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.'; });
}

bool IsIntegerText(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+'; });
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

int32_t HexToInt(const std::string& text) {
  uint32_t value = 0;
  // Each character shifts in four bits: "1A" gives 26, "G1" gives 1, and "FFFFFFFF" becomes −1
  // after the cast.
  for (char c : text) value = value * 16u + static_cast<uint32_t>(HexDigitValue(c));
  return static_cast<int32_t>(value);
}
