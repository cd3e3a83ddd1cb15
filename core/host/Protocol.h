#pragma once
#include <cstdint>
#include <string>

// The protocol file: the program's trace. Lines are numbered, stamped with Tick and
// buffered; the file is opened by name at every flush.

// Empty while the protocol is off.
extern std::string ProtocolFileName;
// The running number written in front of each line.
extern int32_t ProtocolLineCounter;
// Set by level 2: the receive side also writes every position report.
extern bool ProtocolDetail;
// Count of "*" error replies received, reported at exit.
extern int32_t ControllerErrorLines;

// Buffers one line ("%5ld : % 8ld :   %s\n"); a final CR of the text is dropped.
void ProtocolLine(const char* text);
inline void ProtocolLine(const std::string& text) { ProtocolLine(text.c_str()); }
// Writes one line straight to the file ("%5ld : % 8ld :    %s\n"), past the buffer; it takes
// a line number too. For the position reports of the detail level.
void ProtocolWriteDirect(const char* text);
// Formats a printf format with one int (into 200 characters) and writes it.
void ProtocolLineFormat(const char* format, int value);
// Writes an anomaly line ("*** ..." with one int) and counts it in ProtocolStarLines.
void ProtocolStarLine(const char* format, int value);
// Sets the flush threshold from the level of the protocol switch (1, 2 or 10).
void SetProtocolBuffer(int level);
// Forces the buffered lines out at program end.
void FlushProtocol();

// Drops the buffered lines and puts the protocol back to its start state (tests).
void ResetProtocolForTest();
