#pragma once
#include <cstdint>

// Makes n (modulo ToolCount + 1; 0: none) the job's tool and the active tool, remembers it in
// LastTool, shows it and sets the Z zero from its length.
void SetToolInUse(int32_t n);
// The same for the active tool alone.
void SetActiveTool(int32_t n);
// A new length of the tool the resume point was cut with moves the resume Z with it.
void ShiftJobZForToolLength(int32_t oldLength, int32_t newLength, int32_t tool);
