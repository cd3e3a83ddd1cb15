#pragma once
#include <cstdint>

// The own data format (*.OPT): "* " comment lines, then "T n", "M x y", "L x y" and "D x y"
// lines in micrometres, as the 2D CAM writes it.
void OptReaderInit();
int32_t OptReaderStep();
// Reads the next line that is not a comment into the parse buffer; 0 at the end of the data.
int32_t ReadOptLine();
// The parse buffer of the last line read (at most 100 characters, no line end).
const char* OptParseBuffer();
