#pragma once
#include <cstdint>
#include <string_view>

// The axis targets of a move line: tokens of an axis letter and a decimal number, an
// upper-case letter giving an absolute and a lower-case letter a relative target.
struct AxisTarget {
  int axis = 0;           // 0..3: X, Y, Z, U
  bool relative = false;  // lower-case letter
  int32_t value = 0;
};

struct AxisTargetList {
  // A 97-character line holds at most 49 tokens of two characters.
  static constexpr int kMost = 49;
  AxisTarget target[kMost];
  int count = 0;
  // 10 or above when no token named the axis; else the index of the axis' last token.
  int LastOf(int axis) const;
  // True when some axis is named twice.
  bool NamesAnAxisTwice() const;
};

// Splits the text at any of the delimiters. Returns 0, or 12 at the first token whose
// first character is not an axis letter (the tokens before it are in the list).
int ReadAxisTargets(std::string_view text, const char* delimiters, AxisTargetList& out);
