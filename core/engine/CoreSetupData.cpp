/*
 * Defines the storage for the core's configuration and derived working values. Most of it starts
 * zeroed or at its struct defaults until the parameter load fills it.
 */
#include "core/engine/CoreSetupData.h"

SpeedProfileEntry SpeedProfile[kSpeedProfiles];
AxisRecord AxisRecords[kAxes];
AxisGearData AxisGear[kAxes];
AxisSpeedData AxisSpeed[kAxes];
HomingRecordEntry HomingRecord[kAxes];
uint16_t RampTable[kRampTableSize];
uint8_t AxisStepPatternPlus[kAxes] = {0x02, 0x08, 0x20, 0x80};
uint8_t AxisStepPatternMinus[kAxes] = {0x03, 0x0C, 0x30, 0xC0};
int32_t CorePosition[kAxes] = {0, 0, 0, 0};
int32_t CoreStepPosition[kAxes] = {0, 0, 0, 0};
int32_t HomingCount = 0;
int32_t ReferencePositions[kAxes] = {0, 0, 0, 0};
int32_t SsWorkingValue = 0;
int32_t SpeedChangeLow = 0;
int32_t SpeedChangeHigh = 0;
int32_t SpeedChangeHoldCount = 0;
double ZTurnConstant = 0.0;
int32_t Param477[4] = {0, 0, 0, 0};
uint8_t ParamReloadRequested = 0;
uint8_t ExtraOutputsInUse = 0;
uint8_t BacklashInUse = 0;
uint8_t WatchedInputsInUse = 0;
int32_t ScaleUniformity = 0;
// It is atomic because the user-interface thread reads it while the core sets it.
std::atomic<bool> CoreFileAccessDenied{false};
