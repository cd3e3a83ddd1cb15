#pragma once
#include <cstdint>

// The preview's view: 0 workpiece view, 1 machine view, 2 job view.
extern int32_t PreviewViewMode;
