#pragma once
#include <cstdint>

// The refusal of a move towards an active end input: for each axis k (X, Y, Z, U in this
// order) a positive move while its plus-end input 243 + k is active and its minus-end input
// 239 + k is not gives 33 + 2k, a negative move with the two the other way round 32 + 2k;
// a later axis replaces an earlier hit. 0 when no axis is refused.
int EndInputRefusal(const int32_t moves[4]);
