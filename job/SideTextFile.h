#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

// The side files that the readers write as text ("wt"): each "\n" goes to disk as CR LF, as
// the Windows text mode wrote it. Opened with a large buffer, since a listing gets a line per
// job line.
FILE* OpenSideTextFile(const std::string& path);
void CloseSideTextFile(FILE*& file);
void WriteSideText(FILE* file, const char* text, size_t length);
inline void WriteSideText(FILE* file, const std::string& text) { WriteSideText(file, text.data(), text.size()); }

// Fixed-point text of v with the given decimals, right-aligned in width, independent of the
// process locale (the desktop's LC_NUMERIC must not turn the point into a comma). Returns the
// length written into out (at least 48 bytes).
size_t FormatFixed(char* out, double v, int width, int decimals);
