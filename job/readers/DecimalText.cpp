/*
 * Parses a leading decimal number with std::from_chars, stepping over a '+' that from_chars would
 * reject. For example, "+1.5e3X" gives 1500 with *stop at X.
 */
#include "job/readers/DecimalText.h"

#include <charconv>
#include <cmath>

double ParseDecimalPrefix(const char* p, const char* end, const char** stop) {
  *stop = p;
  const char* from = (p < end && *p == '+') ? p + 1 : p;
  const char* q = (from < end && *from == '-') ? from + 1 : from;
  if (q >= end || !((*q >= '0' && *q <= '9') || *q == '.')) return 0;
  double v = 0;
  const auto r = std::from_chars(from, end, v, std::chars_format::general);
  if (r.ec != std::errc() || !std::isfinite(v)) return 0;
  *stop = r.ptr;
  return v;
}
