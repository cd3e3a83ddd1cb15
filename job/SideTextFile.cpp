/*
 * Writes the readers' side text files in binary mode with a 64 KB buffer, turning each newline
 * into CR LF itself. FormatFixed formats numbers independently of the locale.
 */
#include "job/SideTextFile.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {
constexpr size_t kBufferSize = 1 << 16;
}

FILE* OpenSideTextFile(const std::string& path) {
  if (path.empty()) return nullptr;
  // Binary mode, so the CR LF written by WriteSideText is not expanded again by a text mode.
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f) std::setvbuf(f, nullptr, _IOFBF, kBufferSize);
  return f;
}

void CloseSideTextFile(FILE*& file) {
  if (file) std::fclose(file);
  file = nullptr;
}

void WriteSideText(FILE* file, const char* text, size_t length) {
  if (!file) return;
  while (length > 0) {
    const char* nl = static_cast<const char*>(std::memchr(text, '\n', length));
    if (!nl) {
      std::fwrite(text, 1, length, file);
      return;
    }
    const size_t part = static_cast<size_t>(nl - text);
    std::fwrite(text, 1, part, file);
    std::fwrite("\r\n", 1, 2, file);
    text += part + 1;
    length -= part + 1;
  }
}

size_t FormatFixed(char* out, double v, int width, int decimals) {
  char digits[48];
  size_t n = 0;
  // Example: -3.14159 at width 12 with 3 decimals is "-3.142" behind six blanks.
  if (std::isfinite(v) && std::fabs(v) < 1e30) {
    auto r = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::fixed, decimals);
    n = static_cast<size_t>(r.ptr - digits);
  } else {
    std::memcpy(digits, std::isnan(v) ? "nan" : (v < 0 ? "-inf" : "inf"), 4);
    n = std::strlen(digits);
  }
  size_t pad = (width > 0 && static_cast<size_t>(width) > n) ? static_cast<size_t>(width) - n : 0;
  // Capping the padding keeps the text and its terminator within 48 bytes.
  if (pad + n > 47) pad = 47 - n;
  std::memset(out, ' ', pad);
  std::memcpy(out + pad, digits, n);
  out[pad + n] = 0;
  return pad + n;
}
