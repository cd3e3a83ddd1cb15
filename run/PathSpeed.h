#pragma once
#include <cstdint>

// The path speed of a move of the magnitudes dX, dY, dZ: the speed of its longest axis,
// lowered until no other axis exceeds its maximum.
int32_t VectorSpeed(int32_t dX, int32_t dY, int32_t dZ, int32_t maxX, int32_t maxY, int32_t maxZ, int32_t vX,
                    int32_t vY, int32_t vZ);
