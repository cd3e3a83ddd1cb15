#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

// The core's configuration besides its parameter table, loaded from the system file and
// changed by the parameter commands, and the working values derived from it. Touched only
// inside the core (its start and its cycle under the core lock) unless marked atomic.

constexpr int kSpeedProfiles = 400;  // numbered 1..400 in commands, 0..399 in the file
constexpr int kAxes = 4;             // X, Y, Z, fourth axis

struct SpeedProfileEntry {
  int32_t speed = 1000;     // 10..10000000
  int32_t prepared = 0;     // 0: to be prepared again before its next use
  int32_t angle = 0;        // corner angle in degrees, 0..90
  double angleRad = 0.0;    // the same in radians
  int32_t stepPeriod[kAxes] = {0, 0, 0, 0};  // filled when the profile is prepared
};
extern SpeedProfileEntry SpeedProfile[kSpeedProfiles];

// An axis as the system file holds it.
struct AxisRecord {
  int32_t numerator = 100;    // resolution numerator
  int32_t denominator = 100;  // resolution denominator
  int32_t backlash = 0;       // 0..10000
  int32_t direction = 0;      // 0 or 1
};
extern AxisRecord AxisRecords[kAxes];

// The scaling between core units and motor steps, derived from the axis record.
struct AxisGearData {
  int32_t izaehler = 1;      // reduced numerator
  int32_t inenner = 1;       // reduced denominator
  int32_t integerPath = 1;   // small ratios scale in plain integers
  int32_t digit[3] = {1, 1, 1};  // three base-256 digits of izaehler / inenner
  int32_t halvedNumerator = 1;
  int32_t halvedDenominator = 1;
  int32_t numeratorCopy = 1;
  int32_t remainder = 0;
  int32_t roundingHalf = 0;
};
extern AxisGearData AxisGear[kAxes];

// The ramp values of an axis; the speed planning fills in the rest when it prepares them.
struct AxisSpeedData {
  int32_t speed = 10000;     // top speed
  int32_t rampstart = 1000;  // start speed
  int32_t prepared = 0;      // 0: to be prepared again before the next move
  int32_t ramp = 0;          // entries of the ramp table in use
  int32_t sdauer = 0;        // step period at the start speed, us
  int32_t mdauer = 0;        // step period at the top speed, us
  // Step periods of the acceleration, index 0 the top of the ramp, ramp - 1 its start;
  // room for 32768 entries once the axis was first prepared.
  std::vector<int32_t> RampTable;
};
extern AxisSpeedData AxisSpeed[kAxes];

struct HomingRecordEntry {
  int32_t profile[3] = {399, 399, 399};  // first, second, third speed profile, 0-based
  int32_t direction = 0;                 // 0 or 1
  int32_t offset = 0;                    // reference offset, -10000000..10000000
};
extern HomingRecordEntry HomingRecord[kAxes];

// The ramp table of ramp shape 4, filled from RAMPE.DAT.
constexpr int kRampTableSize = 1024;
extern uint16_t RampTable[kRampTableSize];

// The step patterns of a positive and a negative step of each axis (two bits per axis).
extern uint8_t AxisStepPatternPlus[kAxes];
extern uint8_t AxisStepPatternMinus[kAxes];

// The core's axis positions: micrometres and steps.
extern int32_t CorePosition[kAxes];
extern int32_t CoreStepPosition[kAxes];
// Axis homings completed since last cleared (up to 2), and the link step position of each
// axis at the end of its last homing.
extern int32_t HomingCount;
extern int32_t ReferencePositions[kAxes];

// Working values of the parameters.
extern int32_t SsWorkingValue;        // answered by &C98
extern int32_t SpeedChangeLow;        // ((RPMIN + 100) * 128) / 100
extern int32_t SpeedChangeHigh;       // ((RPMAX + 100) * 128) / 100
extern int32_t SpeedChangeHoldCount;  // RPANZ
extern double ZTurnConstant;          // pi / (Z numerator / 2)
extern int32_t Param477[4];           // the four values of #C477

// Flags of the load.
extern uint8_t ParamReloadRequested;  // "#X": the next core cycle reloads
extern uint8_t ExtraOutputsInUse;     // an output of 234..241 or 218 mapped, or DP not 0
extern uint8_t BacklashInUse;         // an axis has a backlash
extern uint8_t WatchedInputsInUse;    // an input of 223..226 or 247 mapped
extern int32_t ScaleUniformity;       // 0 same ratios, 1 only the fourth differs, 2 X, Y, Z differ
// A system file or its backup could not be written; read by the user-interface thread.
extern std::atomic<bool> CoreFileAccessDenied;
