#pragma once
#include <cstdint>
#include <string>

// The step in micrometres that a text typed into the step box names: "2,5 mm", "1 inch",
// "3 cm", "0.5 m" or a bare number of millimetres. A text without a leading number reads as
// 0; the caller decides which steps it accepts.
int64_t ParseFreeJogStep(const std::string& text);
