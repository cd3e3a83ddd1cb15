#pragma once
#include <cstdint>
#include <string_view>

// Arguments that several command families read alike. Each raises its error and returns
// false when the text does not hold a valid value.

// A speed profile 1..400 (error 3 when missing, 2 when outside); profile is 0-based.
bool ProfileArgument(std::string_view text, int& profile);
// A spindle speed value 0..255 (error 3 when missing, 43 when outside).
bool SpindleValueArgument(std::string_view text, int32_t& value);
