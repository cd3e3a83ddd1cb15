#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The DIN/ISO G-code reader (data format 3): one source line per step, its words turned into
// records in micrometres through the emitters.

constexpr size_t kGCodeLineSize = 250;
constexpr int kGCodeVariableCount = 101;

struct GCodeReaderState {
  // The line as prepared for the word pass, and its listing text (comments included).
  char line[kGCodeLineSize + 2] = {};
  size_t lineLength = 0;
  char listing[kGCodeLineSize + 2] = {};
  size_t listingLength = 0;

  // The words of the line, in file units.
  double x = 0, y = 0, z = 0, a4 = 0;
  double i = 0, j = 0, k = 0, r = 0;
  int32_t feedInt = 0;
  double feed = 0;
  int32_t s = -1;
  int32_t p = -1;
  double pReal = -1.0;
  int32_t q = -1;
  int32_t l = 0;
  int32_t t = 0;
  uint32_t axisMask = 0;  // 1 X, 2 Y, 4 Z, 8 fourth axis
  uint8_t changed = 0;
  uint32_t incAxes = 0;   // 16 X, 32 Y, 64 Z given incrementally by U, V, W
  int32_t motionG = -1, lastMotionG = 0;
  uint8_t gFlags[100] = {};
  uint8_t mFlags[200] = {};  // 1 given, 255 given with ".1"
  double variables[kGCodeVariableCount] = {};

  // Modes.
  uint8_t absolute = 1;
  uint8_t inch = 0;
  int32_t plane = 0;  // 0 XY, 1 XZ, 2 YZ
  int32_t lastTool = 0;
  int32_t prevG = -1, curG = -1;
  double extruderOffset = 0;
  double arcStep = 200;  // longest arc segment in micrometres

  // Cycle memory and programmed end points.
  double cycleR = 0, cycleK = 0, cycleP = 0;
  double endX = 0, endY = 0, prevEndX = 0, prevEndY = 0;
  // The X word before the line's own, given back after a dwell by X.
  double xBeforeLine = 0;
};
extern GCodeReaderState GCodeState;

void GCodeReaderInit();
int32_t GCodeReaderStep();

// 0 at the end of the data, 2 when the line opened an include file, else 1.
int32_t ReadNcLine();
int32_t ParseIntWord(const char* text);
double ParseRealWord(const char* text);
// Executes a prepared line "#n=a", "#n=a+b", "#n=a-b", "#n=a*b" or "#n=a/b".
void AssignVariable(const char* line);
void SetGCode(const char* text);
void SetMCode(const char* text);

int32_t ToMicrometres(double v);
double ToMicrometresReal(double v);
double FromMicrometres(int32_t v);

// Milliseconds of a dwell given in seconds, rounded half away from zero.
int32_t DwellMilliseconds(double seconds);

// The motion stage of a step, for a changed line.
void GCodeMotion();
// The centre offsets (file units, from the start) of a radius arc from the start (micrometres)
// to the end (file units).
void ArcCentreFromRadius(double endU, double endV, double startU, double startV, double& ci, double& cj);

// The most segments one arc or helix is cut into, and the most pecks or steps of a cycle; a
// larger count (a mangled radius or depth) is cut down to this and noted in the protocol.
constexpr int64_t kGCodeMaxSegments = 1 << 21;
int64_t GCodeSegmentLimit();
// Tests: a smaller limit (0 goes back to the normal one).
void SetGCodeSegmentLimitForTest(int64_t limit);
