#pragma once
#include <cstdint>

// Sets the classic main window's caption to the brand name of the OEM mode.
void SetOemTitle(int32_t oemMode);
