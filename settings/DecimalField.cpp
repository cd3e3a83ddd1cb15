/*
 * Converts in one pass: skip blanks, read an optional sign, then add up digits in 64 bits capped
 * at 2^31, negate, and clamp the top. For example, "-2147483648" gives the int32 minimum,
 * "2147483648" gives the maximum, and "  12ab" gives 12.
 */
#include "settings/DecimalField.h"

#include <limits>

int32_t DecimalFieldValue(std::string_view field) {
  size_t i = 0;
  while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  int64_t v = 0;
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
    v = v * 10 + (field[i] - '0');
    // The cap keeps v in range for any number of digits. Letting it reach 2^31, one past the
    // maximum, lets a negative field reach the int32 minimum exactly.
    if (v > kLimit) v = kLimit;
  }
  if (negative) v = -v;
  if (v > std::numeric_limits<int32_t>::max()) v = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(v);
}
