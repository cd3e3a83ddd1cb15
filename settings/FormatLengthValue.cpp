#include "settings/FormatLengthValue.h"

#include <cstdio>

#include "app/UnitArithmetic.h"

char* FormatLengthValue(int32_t micrometres, char* buffer) {
  // 13 characters fit the widest result: -2147483.648 and the terminating zero.
  std::snprintf(buffer, 13, "%6.3f", LengthToDisplayUnit(micrometres * 0.001));
  return buffer;
}
