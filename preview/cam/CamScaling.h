#pragma once
#include <cstdint>

// Scales the model about the origin by factors in thousandths (0 counts as 1000).
void ScaleCamModel(int32_t factorX, int32_t factorY);
