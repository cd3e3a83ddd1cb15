/*
 * Parses the axis tokens of a move line, in order, into a fixed list. LastOf and NamesAnAxisTwice
 * answer queries on that list afterwards.
 */
#include "core/engine/AxisTargets.h"

#include <cstring>

#include "core/engine/CoreState.h"
#include "core/engine/CoreTextParse.h"

int AxisTargetList::LastOf(int axis) const {
  // Tokens X Y X give LastOf(0) = 2; an axis no token names gives 10.
  int last = 10;
  for (int i = 0; i < count; ++i)
    if (target[i].axis == axis) last = i;
  return last;
}

bool AxisTargetList::NamesAnAxisTwice() const {
  unsigned seen = 0;
  for (int i = 0; i < count; ++i) {
    // Each axis sets one bit; a repeated axis finds its bit already set.
    const unsigned bit = 1u << target[i].axis;
    if (seen & bit) return true;
    seen |= bit;
  }
  return false;
}

int ReadAxisTargets(std::string_view text, const char* delimiters, AxisTargetList& out) {
  out.count = 0;
  // The NUL check stops strchr from matching the delimiter string's terminator.
  const auto isDelimiter = [delimiters](char c) { return c != '\0' && std::strchr(delimiters, c) != nullptr; };
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && isDelimiter(text[i])) ++i;
    if (i >= text.size()) break;
    const size_t start = i;
    while (i < text.size() && !isDelimiter(text[i])) ++i;
    const std::string_view token = text.substr(start, i - start);
    const unsigned char letter = static_cast<unsigned char>(token[0]);
    const int axis = AxisIndexOfLetter(letter);
    if (axis > 3) return 12;
    // Tokens beyond kMost are dropped without an error.
    if (out.count == AxisTargetList::kMost) break;
    AxisTarget& t = out.target[out.count++];
    t.axis = axis;
    t.relative = letter >= 'a' && letter <= 'z';
    // The number starts right after the letter.
    t.value = ParseDecimal(token.substr(1));
  }
  return 0;
}
