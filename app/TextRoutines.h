#pragma once
#include <cstdint>
#include <string>

// Small routines on texts read from files and from the controller; each changes the text
// in place and returns it unless stated.
std::string& StripLastChar(std::string& text);
// Removes one trailing LF or CR (one character only).
std::string& StripLineEnd(std::string& text);
// Removes the character at the 0-based position; a position at or past the end changes nothing.
std::string& DeleteCharAt(std::string& text, size_t position);
// Removes every blank and tab.
std::string& RemoveBlanks(std::string& text);
// Removes trailing blanks and tabs; returns the last remaining character (0 when empty).
char TrimRight(std::string& text);
// Every character a digit, '-', '+' or '.' (an empty text counts as true).
bool IsRealText(const std::string& text);
// Every character a digit, '-' or '+' (an empty text counts as true).
bool IsIntegerText(const std::string& text);
// Hexadecimal value; characters that are no hex digit count 0; wraps at 32 bits.
int32_t HexToInt(const std::string& text);
int HexDigitValue(char c);
