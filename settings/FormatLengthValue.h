#pragma once
#include <cstdint>

// A length in micrometres as the macro editor and the macro files show it: millimetres, or
// inches when the stored EINH is 2, as "%6.3f". buffer holds at least 13 characters; the
// result is buffer.
char* FormatLengthValue(int32_t micrometres, char* buffer);
