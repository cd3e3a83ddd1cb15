/*
 * Picks an OpenGL pixel format from a list of format descriptions. ScorePixelFormat rates one
 * format, and FindPixelFormat keeps the index of the best rating or, when generic formats are
 * preferred, the index of a flagged generic format. PlatformPixelFormats builds twelve formats,
 * the generic ones first, and PlatformTemplateFormat returns the first format of a list that meets
 * the template.
 */
#include "preview/PixelFormatSearch.h"

#include <cstddef>

int ScorePixelFormat(const PixelFormatDescription& f, int wantedColorBits, bool preferGeneric, bool& genericDeep) {
  genericDeep = false;
  // A rejected format scores 0, which can never beat the search's starting best of 0.
  if (f.ColorBits != wantedColorBits || !f.SupportsOpenGl || !f.DrawToWindow || f.DepthBits <= 8 || !f.Rgba) return 0;
  int score = 1;
  if (f.DoubleBuffer) score *= 2;
  // Smaller depth buffers score higher: double buffered with 16 depth bits gives 2 + 112 + 1024 =
  // 1138, and with 24 bits it gives 2 + 104 + 1024 = 1130.
  if (f.DepthBits >= 16) score += 128 - f.DepthBits;
  if (f.Generic) {
    if (f.DepthBits >= 16 && f.DoubleBuffer) genericDeep = true;
    return 0;
  }
  return preferGeneric ? 0 : score + 1024;
}

int FindPixelFormat(const std::vector<PixelFormatDescription>& formats, bool preferGeneric, int fallback) {
  if (fallback == 0) return 0;
  int result = fallback;
  int best = 0;
  int genericMet = 0;
  // Walks from the last format to the first, so on a tie the strict comparison keeps the higher
  // index.
  for (int index = static_cast<int>(formats.size()); index >= 1; --index) {
    bool genericDeep = false;
    const int score = ScorePixelFormat(formats[index - 1], 32, preferGeneric, genericDeep);
    if (score > best) {
      best = score;
      result = index;
    }
    // With preferGeneric nothing scores, so each flagged format overwrites result; the third one
    // found from the end stops the walk, and with fewer than three the lowest-indexed one found is
    // kept.
    if (preferGeneric && best == 0 && genericDeep) {
      result = index;
      if (++genericMet == 3) break;
    }
  }
  return result;
}

std::vector<PixelFormatDescription> PlatformPixelFormats() {
  std::vector<PixelFormatDescription> out;
  for (bool generic : {true, false})
    for (int depth : {16, 24, 32})
      for (bool doubleBuffer : {false, true}) {
        PixelFormatDescription f;
        f.ColorBits = 32;
        f.DepthBits = depth;
        f.SupportsOpenGl = f.DrawToWindow = f.Rgba = true;
        f.DoubleBuffer = doubleBuffer;
        f.Generic = generic;
        out.push_back(f);
      }
  return out;
}

int PlatformTemplateFormat(const std::vector<PixelFormatDescription>& formats) {
  for (std::size_t i = 0; i < formats.size(); ++i) {
    const PixelFormatDescription& f = formats[i];
    if (f.ColorBits == 32 && f.DepthBits >= 16 && f.DoubleBuffer && f.SupportsOpenGl && f.Rgba) return int(i) + 1;
  }
  return 0;
}
