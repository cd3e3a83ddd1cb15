/*
 * Implements the core's number parsers, a strtok-like tokenizer and a comma splitter with one
 * shared buffer. ParseDecimal and ParseHex serve ParseNumberWithHexSuffix and ReadHexByte.
 * TokenReader keeps its own copy of the text and its own position. NextCommaToken keeps one static
 * buffer across calls, so a call with nullptr continues the line that was given last.
 */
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
    // Capping at 2^31 keeps the 64-bit sum from overflowing on long digit runs and still lets
    // "-2147483648" reach INT32_MIN; "99999999999" ends as INT32_MAX.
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
    // Only the low 32 bits survive, so a text longer than eight digits keeps its last eight. For
    // example, "1G" gives 0x10, since G adds 0.
    v = (v << 4) + d;
  }
  return static_cast<int32_t>(v);
}

int32_t ParseNumberWithHexSuffix(std::string_view text) {
  // For example, "378h" gives 0x378, while "378" gives 378.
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
  // '\0' is excluded because strchr would otherwise find the string terminator in every delimiter
  // set.
  auto isDelimiter = [delimiters](char c) { return c != '\0' && std::strchr(delimiters, c) != nullptr; };
  while (pos_ < text_.size() && isDelimiter(text_[pos_])) ++pos_;
  if (pos_ >= text_.size()) return std::nullopt;
  const size_t start = pos_;
  while (pos_ < text_.size() && !isDelimiter(text_[pos_])) ++pos_;
  std::string token = text_.substr(start, pos_ - start);
  if (pos_ < text_.size()) ++pos_;
  return token;
}

char HexDigitChar(int value) {
  if (value >= 0 && value <= 9) return static_cast<char>('0' + value);
  if (value >= 10 && value <= 15) return static_cast<char>('A' + value - 10);
  return '0';
}

int IsHexDigit(int ch) {
  return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F') ? 1 : 0;
}

bool ReadHexByte(std::string_view text, int32_t& value) {
  if (text.size() < 2 || !IsHexDigit(static_cast<unsigned char>(text[0])) ||
      !IsHexDigit(static_cast<unsigned char>(text[1])))
    return false;
  value = ParseHex(text.substr(0, 2));
  return true;
}

namespace {
char tokenBuffer[100];
size_t tokenPos = 0;
}  // namespace

const char* NextCommaToken(const char* line) {
  if (line) {
    std::memset(tokenBuffer, 0, sizeof tokenBuffer);
    // At most 99 characters are copied into the zeroed buffer, so its last byte always stays '\0'.
    std::strncpy(tokenBuffer, line, sizeof tokenBuffer - 1);
    tokenPos = 0;
  }
  while (tokenPos < sizeof tokenBuffer - 1 && tokenBuffer[tokenPos] == ',') ++tokenPos;
  if (tokenPos >= sizeof tokenBuffer - 1 || tokenBuffer[tokenPos] == '\0') return nullptr;
  const char* field = tokenBuffer + tokenPos;
  while (tokenPos < sizeof tokenBuffer - 1 && tokenBuffer[tokenPos] != '\0' && tokenBuffer[tokenPos] != ',') ++tokenPos;
  // The comma is overwritten with '\0' to end the returned field in place; for example, "A,,B"
  // gives "A", then "B", then nullptr.
  if (tokenPos < sizeof tokenBuffer - 1 && tokenBuffer[tokenPos] == ',') tokenBuffer[tokenPos++] = '\0';
  return field;
}
