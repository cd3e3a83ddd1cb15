/*
 * Yields line pieces of at most max_ characters from the stream.
 */
#include "updater/TextPieceReader.h"

bool TextPieceReader::Next(std::string& piece, bool& endedByLineEnd) {
  piece.clear();
  endedByLineEnd = false;
  if (!file_) return false;
  while (piece.size() < max_) {
    const int c = std::getc(file_);
    if (c == EOF) return !piece.empty();
    if (c == '\n') {
      endedByLineEnd = true;
      return true;
    }
    if (c == '\r') {
      const int n = std::getc(file_);
      if (n != '\n' && n != EOF) std::ungetc(n, file_);
      endedByLineEnd = true;
      return true;
    }
    piece += static_cast<char>(c);
  }
  // With max_ 3, "abc\n" gives "abc" unended, then an empty piece that ends the line.
  return true;
}
