#pragma once
#include <vector>

// One pixel format as the platform describes it.
struct PixelFormatDescription {
  int ColorBits = 0;
  int DepthBits = 0;
  bool SupportsOpenGl = false;
  bool DrawToWindow = false;
  bool DoubleBuffer = false;
  bool Rgba = false;
  bool Generic = false;  // the software renderer
};

// The score of one format; genericDeep is cleared and set as the search needs it.
int ScorePixelFormat(const PixelFormatDescription& format, int wantedColorBits, bool preferGeneric,
                     bool& genericDeep);
// formats[i] is format index i + 1. Returns the chosen index, the fallback when no format
// scores (0 when the platform itself found none).
int FindPixelFormat(const std::vector<PixelFormatDescription>& formats, bool preferGeneric, int fallback);

// The formats this platform can be asked for: 32 colour bits, 16, 24 or 32 depth bits, single
// or double buffered, from the driver or from the software renderer.
std::vector<PixelFormatDescription> PlatformPixelFormats();
// The platform's own pick for the template (32 colour bits, 16 depth bits, double buffered).
int PlatformTemplateFormat(const std::vector<PixelFormatDescription>& formats);
