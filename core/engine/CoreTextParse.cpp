#include "core/engine/CoreTextParse.h"

#include <cstring>

int32_t ParseDecimal(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                             text[i] == '\v' || text[i] == '\f'))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int64_t v = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    v = v * 10 + (text[i] - '0');
    if (v > 2147483648LL) v = 2147483648LL;
    ++i;
  }
  if (negative) v = -v;
  if (v > INT32_MAX) v = INT32_MAX;
  if (v < INT32_MIN) v = INT32_MIN;
  return static_cast<int32_t>(v);
}

int32_t ParseHex(std::string_view text) {
  uint32_t v = 0;
  for (char c : text) {
    uint32_t d = 0;
    if (c >= '0' && c <= '9')
      d = static_cast<uint32_t>(c - '0');
    else if (c >= 'a' && c <= 'f')
      d = static_cast<uint32_t>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      d = static_cast<uint32_t>(c - 'A' + 10);
    v = (v << 4) + d;
  }
  return static_cast<int32_t>(v);
}

int32_t ParseNumberWithHexSuffix(std::string_view text) {
  if (!text.empty() && (text.back() == 'H' || text.back() == 'h')) return ParseHex(text.substr(0, text.size() - 1));
  return ParseDecimal(text);
}

bool IsWholeNumber(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  if (i == text.size()) return false;
  for (; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

std::optional<std::string> TokenReader::Next(const char* delimiters) {
  auto isDelimiter = [delimiters](char c) { return c != '\0' && std::strchr(delimiters, c) != nullptr; };
  while (pos_ < text_.size() && isDelimiter(text_[pos_])) ++pos_;
  if (pos_ >= text_.size()) return std::nullopt;
  const size_t start = pos_;
  while (pos_ < text_.size() && !isDelimiter(text_[pos_])) ++pos_;
  std::string token = text_.substr(start, pos_ - start);
  if (pos_ < text_.size()) ++pos_;
  return token;
}
