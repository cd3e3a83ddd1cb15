#pragma once
#include <cstdint>

// The brand name that an OEM mode selects: modes 2, 3, 4, 5, 7, 8 and 9 take one of the
// maker's names (5 and 8 the same); every other mode the product name "Quorvex".
const char* OemBrandName(int32_t oemMode);
