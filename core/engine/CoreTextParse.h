#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Small text routines of the core's file and command readers. Numbers are read the way the
// core has always read them (leading blanks and a sign, then digits, anything after them
// ignored) and saturate at the 32-bit limits instead of overflowing.

// A decimal number as atol reads it; 0 when no digits start the text.
int32_t ParseDecimal(std::string_view text);
// Every character shifts the value left by 4 bits and adds its hex digit value (0..15);
// any other character adds 0.
int32_t ParseHex(std::string_view text);
// Hexadecimal when the last character is 'H' or 'h' (that letter removed), else decimal.
int32_t ParseNumberWithHexSuffix(std::string_view text);
// True when the text holds a whole decimal number and nothing else (an optional sign).
bool IsWholeNumber(std::string_view text);

// Splits a text the way strtok does: leading delimiters are skipped, a field ends at the
// next delimiter, which is consumed.
class TokenReader {
 public:
  explicit TokenReader(std::string_view text) : text_(text) {}
  std::optional<std::string> Next(const char* delimiters);

 private:
  std::string text_;
  size_t pos_ = 0;
};

// '0'..'9' for 0..9, 'A'..'F' for 10..15, '0' for anything else.
char HexDigitChar(int value);
// 1 for '0'..'9', 'a'..'f', 'A'..'F', else 0.
int IsHexDigit(int ch);
// True when the text begins with two hexadecimal digits; value takes their byte.
bool ReadHexByte(std::string_view text, int32_t& value);
// The next comma-separated field of a line, as the interpreters read their arguments: a
// call with a line takes a copy of it (at most 99 characters) and gives its first field, a
// call with nullptr gives the field after the previous one. Leading commas are skipped; an
// exhausted line gives nullptr. The text lives until the next call.
const char* NextCommaToken(const char* line);
