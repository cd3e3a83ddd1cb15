#pragma once
#include <cstdint>
#include <string_view>

// The decimal conversion the settings files use, as the C library's strtol does it: leading
// blanks and tabs, an optional sign, then the digits up to the first other character; no
// digits give 0. The result saturates at the 32-bit limits instead of wrapping.
int32_t DecimalFieldValue(std::string_view field);
