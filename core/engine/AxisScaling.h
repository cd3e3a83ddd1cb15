#pragma once
#include <cstdint>

// The scaling of each axis between core units (micrometres, thousandths of a degree) and
// motor steps, from the axis' resolution numerator and denominator.

// Removes the common factors 2, 5 and 3 (in that order of trial) from a ratio; other
// common factors stay. Both parts must be above 0.
void ReduceRatio(int32_t numerator, int32_t denominator, int32_t& reducedNumerator, int32_t& reducedDenominator);

// Derives the axis' scaling values from its reduced ratio, then ScaleUniformity.
void PrepareAxisScaling(int axis);
// The step patterns of a positive and a negative step of the axis by its direction flag.
void SetAxisDirectionBits(int axis);

// Steps to core units, rounded as the integer paths round.
int32_t AxisScale(int32_t value, int axis);
// Core units to steps.
int32_t AxisScaleFixed(int32_t value, int axis);
