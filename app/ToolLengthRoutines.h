#pragma once
#include <cstdint>

// Tool-length compensation of Z positions and the Z zero point from a tool length.

// The length of the reference tool WLENR (micrometres), 0 at start.
extern int32_t RefToolLength;

// The stored length of tool n (WLEN1 + n - 1); 0 for a tool number outside 1..30.
int32_t ToolLength(int32_t tool);

// Unless WLNULL is on: RefToolLength := the length of tool WLENR (0 for WLENR 0).
void UpdateRefToolLength();

// z + length of the active tool - RefToolLength while WLNULL is off, a tool-length sensor is
// assigned, LKMESS and WLENA are on, a tool is active and WLENR is set; else z.
int32_t ToolLengthCorrectedZ(int32_t z);
// The same with the job's tool and without the LKMESS condition.
int32_t JobToolLengthCorrectedZ(int32_t z);

// With WW 1..4, WLNULL on and a sensor assigned: kind 3 (after a length measurement) sets UZ
// to the machine's Z + SURBL2 when WLDONE and SURBL2 are set; kind 1 (a tool was selected)
// sets UZ to the tool's length + SURBL2 when the tool, its length and SURBL2 are not 0.
void SetZeroZFromToolLength(int32_t kind, int32_t tool);
