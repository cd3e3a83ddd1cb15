#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// How the parameter files split and write a line: "KEY=value". The readers split at blank,
// '=' and tab; the writers put "%s=%ld" (numbers), "%s=%s" (texts) or "%s=%d" (the message
// flags), each line ending in CR LF.

constexpr const char* kParamLineEnd = "\r\n";

struct ParamFileLine {
  std::string key;             // the first field, as written (leading separators skipped)
  bool hasSeparator = false;   // the key is followed by a separator: the line has a value
  std::string text;            // everything after the one separator behind the key
  std::string value;           // the next field (separators skipped)
};

// False for an empty line and a comment (a key field beginning with '*').
bool SplitParamFileLine(std::string_view line, ParamFileLine& out);

// Digits, '-' and '+' only; an empty field counts as a number.
bool IsParamNumber(std::string_view field);

// The entries that carry a text (WB, MMELD, MBILD, EXTEDIT, AUTOMESSDATEI, ETHA).
bool IsTextParam(int n);
// PW1, PW2 and MP: never written to a file and taken from no file but the program's own.
bool IsSecretParam(int n);

// The line the writers put into a parameter file for entry n, with its line end: texts from
// their stores (8-bit), the message flags, every other entry with its clamped value. Empty
// for PW1, PW2 and MP.
std::string ParamFileLineFor(int n);
