#pragma once

// A decimal number with an optional sign, point and exponent at the start of p, as CAD and
// drawing programs write them; "inf", "nan" and hexadecimal never count. Returns the value and
// sets *stop to the first character after it, or returns 0 with *stop = p when none starts there.
double ParseDecimalPrefix(const char* p, const char* end, const char** stop);
