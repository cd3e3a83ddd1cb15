#pragma once
#include <cstddef>
#include <cstdint>

// The ISEL NCP reader (data format 6): one keyword line per step (FASTVEL, MOVEABS, CWREL,
// DRILLDEF, SPINDLE ...) with axis words such as X1000 or I-500, in micrometres.

constexpr size_t kNcpLineSize = 256;
constexpr size_t kNcpLineChars = 250;
constexpr size_t kNcpListingSize = 1000;

struct NcpDrillDefinition {
  int32_t D = 0;  // depth (negated unless ZINV)
  int32_t T = 0;  // dwell at the bottom
  int32_t L = 0;  // offset of the move after the dwell
  int32_t S = 0;  // safety distance
  int32_t V = 1000;  // drilling speed
  int32_t P = 0;  // reference height (the surface)
};

struct NcpReaderState {
  char lineBuffer[kNcpLineSize] = {};
  size_t lineLength = 0;
  char listingLine[kNcpListingSize] = {};
  size_t listingLength = 0;
  double feedSpeed = 1.0;
  double rapidSpeed = 10.0;
  double lastSpeed = 0.0;
  int32_t plane = 0;  // 0 XY, 1 XZ, 2 YZ
  int32_t lastTool = -1;
  int32_t axisMask = 0;
  uint8_t firstMoveDone = 0;
  NcpDrillDefinition drillDefinition;
};
extern NcpReaderState NcpState;

// The factors of the axis words, set by the format detection: 1 and 3.6 for integer
// coordinates, 1000 and 3600 for coordinates with a decimal point.
extern double NcpLengthFactor;
extern double NcpAngleFactor;

void NcpReaderInit();
int32_t NcpReaderStep();
int32_t NcpReadLine();
// Removes the blank after the first X, Y, Z, A, B, C, I and J of the text (X 100 reads X100).
void NcpJoinAxisWords(char* line);
void NcpArc(double x, double y, double z, double i, double j, bool absolute, bool clockwise);
void NcpHelix(double angle, double x, double y, double z, double i, double j, bool absolute, bool clockwise);
