#pragma once
#include <cstdint>

// The files the "@" lines write: the test dumps of the block ring and of the ramp values
// (VELKOR.TST) and the stream file VELKOR.STR. They lie in the core's own folder under
// these fixed names, whatever the current directory is; a planted link in their place is
// not followed. A file that cannot be created gets nothing written.

// "@=": the times of up to n blocks (at most the ring's 65536), walking back from the
// release index.
void WriteBlockTimesDump(int32_t n);
// "@!": the same walk with each block's pattern, axes or control kind.
void WriteBlockDump(int32_t n);
// "@.": each axis' ramp values and ramp table.
void WriteRampDump();

// VELKOR.STR, created by "@A1" and left open until "@A0" or the core shuts down.
extern bool StrFileOpen;
bool OpenStreamFile();
void CloseStreamFile();
