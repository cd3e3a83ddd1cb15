/*
 * Reads the speed-profile and spindle-value arguments that several command families share. Empty
 * text raises error 3, and a parsed value outside its range raises the argument's own error.
 */
#include "core/engine/CommandArguments.h"

#include "core/engine/CoreErrors.h"
#include "core/engine/CoreSetupData.h"
#include "core/engine/CoreTextParse.h"

bool ProfileArgument(std::string_view text, int& profile) {
  if (text.empty()) {
    CoreError(3);
    return false;
  }
  const int32_t n = ParseDecimal(text);
  if (n < 1 || n > kSpeedProfiles) {
    CoreError(2);
    return false;
  }
  // Profiles are given from 1 but stored from 0, so profile 1 becomes 0 and kSpeedProfiles becomes
  // kSpeedProfiles - 1.
  profile = n - 1;
  return true;
}

bool SpindleValueArgument(std::string_view text, int32_t& value) {
  if (text.empty()) {
    CoreError(3);
    return false;
  }
  value = ParseDecimal(text);
  if (value < 0 || value > 255) {
    CoreError(43);
    return false;
  }
  return true;
}
