#pragma once
#include <cstdint>

// The one way an error reaches the user: by number, with a detail number (errors 39, 58)
// and a text (errors 7, 8, 64), either of which may be 0 / null.
void ShowError(int32_t number, int32_t detail = 0, const char* text = nullptr);
