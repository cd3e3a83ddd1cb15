#pragma once
#include <cstddef>
#include <cstdint>

// The plotter-file reader (HPGL): one command per step, turned into records through the
// emitters. Coordinates stay in plotter units.

constexpr size_t kHpglTokenSize = 200;
constexpr size_t kHpglListingSize = 1000;

struct HpglPoint {
  double X, Y;
};

struct HpglReaderState {
  char token[kHpglTokenSize] = {};
  size_t tokenLength = 0;
  char listingLine[kHpglListingSize] = {};
  size_t listingLength = 0;
  int32_t pendingToken = 0;
  int32_t lastCommand = 999;  // no command yet
  unsigned char labelTerminator = 3;
  uint8_t absoluteMode = 1;
  uint8_t scalingOn = 0;
  HpglPoint p1 = {603, 521}, p2 = {10603, 7721};
  double scaleWindow[4] = {};  // Xmin, Xmax, Ymin, Ymax
  double scaleSpan[4] = {};    // P2x-P1x, P2y-P1y, Xmax-Xmin, Ymax-Ymin
  HpglPoint userPosition = {};
  HpglPoint lastScaled = {};
  uint8_t afterArc = 0;
  uint8_t savedAbsoluteMode = 1;
};
extern HpglReaderState HpglState;

// Token codes: 1..19 a command of the table, 20 two letters not in it.
enum : int32_t { kHpglUnknown = 20, kHpglEnd = 100, kHpglNumber = 101, kHpglEscape = 102 };
// lastCommand at program start: no command yet.
constexpr int32_t kHpglNoCommand = 999;

void HpglInit();
int32_t HpglStep();
int32_t HpglReadToken();
int32_t HpglLookupCommand();
void HpglFlushListingLine();
void HpglTransformPoint(double& x, double& y);
void HpglScaleRadius(double& r);
// Makes reading start right behind the "IN" of a device header that opens the file.
void HpglSkipDeviceHeader();

// The most chords one circle or arc is cut into; a larger count (a mangled radius) is cut
// down to this and noted in the protocol. 2^21 covers a radius of 3.3 m at the finest arc
// resolution (10 µm) in plotter units.
constexpr int64_t kHpglMaxArcChords = 1 << 21;
int64_t HpglArcChordLimit();
// Tests: a smaller limit (0 goes back to the normal one).
void SetHpglArcChordLimitForTest(int64_t limit);
