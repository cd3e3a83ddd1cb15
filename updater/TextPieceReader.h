#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

// Reads a text file in pieces of at most maxChars characters, as a line reader with a fixed
// buffer does: a longer line continues as a further piece. CR LF, LF and a lone CR end a line.
class TextPieceReader {
 public:
  TextPieceReader(FILE* file, size_t maxChars) : file_(file), max_(maxChars) {}

  // False at the end of the file. endedByLineEnd tells whether the piece reached its line end.
  bool Next(std::string& piece, bool& endedByLineEnd);

 private:
  FILE* file_;
  size_t max_;
};
