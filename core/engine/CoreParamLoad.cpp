/*
 * Loads the core's configuration in a fixed order: defaults, the system file, the hardware-number
 * overrides, the debug switch, the derived working values and then the ramp file. GetParamDLL runs
 * that sequence. The other public functions each recompute one group of derived values from the
 * present parameters and mapping.
 */
#include "core/engine/CoreParamLoad.h"

#include <cstdlib>
#include <string>

#include "core/engine/AxisScaling.h"
#include "core/engine/CoreClock.h"
#include "core/engine/CoreLink.h"
#include "core/engine/CoreLog.h"
#include "core/engine/CoreParamTable.h"
#include "core/engine/CoreSetupData.h"
#include "core/engine/CoreState.h"
#include "core/engine/CoreSystemFile.h"
#include "core/engine/RampFile.h"
#include "core/engine/SignalMap.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

// These defaults hold before the system file is read: every profile at 1000 and unprepared, axis
// and homing records reset, gear 1:1, both ramp table ends 0, and each axis's MG, SG and RZ taken
// from the common value.
void SetDefaults() {
  for (SpeedProfileEntry& p : SpeedProfile) {
    p.speed = 1000;
    p.prepared = 0;
  }
  for (int k = 0; k < kAxes; ++k) {
    AxisRecords[k] = AxisRecord{};
    AxisGear[k].izaehler = 1;
    AxisGear[k].inenner = 1;
    HomingRecord[k] = HomingRecordEntry{};
  }
  RampTable[0] = 0;
  RampTable[kRampTableSize - 1] = 0;
  for (int k = 0; k < kAxes; ++k) {
    CoreParamTable[CP_MG1 + k].value = CoreParamValue(CP_MG);
    CoreParamTable[CP_SG1 + k].value = CoreParamValue(CP_SG);
    CoreParamTable[CP_RZ1 + k].value = CoreParamValue(CP_RZ);
  }
}

void ApplyParameters() {
  CoreLink& link = Link();
  SsWorkingValue = CoreParamValue(CP_SS);
  UpdateRampFactors();
  link.SetLineMarkCount(0);
  // A reload requested by "#X" keeps the axis positions; only a first load zeroes the core and
  // link positions.
  if (!ParamReloadRequested) {
    for (int k = 0; k < kAxes; ++k) {
      CorePosition[k] = 0;
      CoreStepPosition[k] = 0;
      link.SetLinkAxisPosition(k, 0);
    }
  }
  for (int k = 0; k < kAxes; ++k)
    ReduceRatio(AxisRecords[k].numerator, AxisRecords[k].denominator, AxisGear[k].izaehler, AxisGear[k].inenner);
  for (int k = 0; k < kAxes; ++k) PrepareAxisScaling(k);
  for (int k = 0; k < kAxes; ++k) SetAxisDirectionBits(k);
  UpdateCoreFlags();
  UpdateZTurnConstant();
  // When bit 2 of DY is set, bit 4 is cleared, so DY 6 becomes 2.
  if (CoreParamValue(CP_DY) & 2) CoreParamTable[CP_DY].value &= ~4;
  for (int k = 0; k < kAxes; ++k) {
    AxisSpeed[k].speed = CoreParamValue(static_cast<CoreParamIndex>(CP_MG1 + k));
    AxisSpeed[k].rampstart = CoreParamValue(static_cast<CoreParamIndex>(CP_SG1 + k));
    AxisSpeed[k].prepared = 0;
  }
  // After every load the core is in mode 0, the parameter commands.
  CoreMode = 0;
  ResetSignals();
  if (CoreParamValue(CP_MKBD) != 0) link.SetMotionFlag();
  ResetCoreClock();
}
}  // namespace

void UpdateRampFactors() {
  // The thresholds are scaled by 128: RPMIN 30 gives ((30 + 100) * 128) / 100 = 166 after integer
  // division.
  SpeedChangeLow = ((CoreParamValue(CP_RPMIN) + 100) * 128) / 100;
  SpeedChangeHigh = ((CoreParamValue(CP_RPMAX) + 100) * 128) / 100;
  SpeedChangeHoldCount = CoreParamValue(CP_RPANZ);
}

void UpdateZTurnConstant() {
  const int32_t half = AxisRecords[2].numerator / 2;
  // A Z numerator below 2 gives half 0, and the divisor falls back to 1, so the constant is pi.
  // The default numerator 100 gives pi / 50.
  ZTurnConstant = kPi / (half > 0 ? half : 1);
}

void UpdateCoreFlags() {
  bool extra = CoreParamValue(CP_DP) != 0 || OutputMapped(218);
  for (int n = 234; n <= 241; ++n) extra = extra || OutputMapped(n);
  ExtraOutputsInUse = extra ? 1 : 0;
  bool backlash = false;
  for (const AxisRecord& a : AxisRecords) backlash = backlash || a.backlash != 0;
  BacklashInUse = backlash ? 1 : 0;
  bool watched = InputMapped(247);
  for (int n = 223; n <= 226; ++n) watched = watched || InputMapped(n);
  WatchedInputsInUse = watched ? 1 : 0;
}

void ApplyHardwareModelSettings() {
  if (CoreParamValue(CP_NOTSPAR) == 1) return;
  const std::string text = Link().HardwareNumberText();
  // Text that does not start with digits gives 0, which lies in neither range. So does "00000"
  // before the link has read the number.
  const long number = std::strtol(text.c_str(), nullptr, 10);
  const auto mapReferenceInputs = [] {
    for (int n = 235; n <= 237; ++n) MapInputSignal(n, 1, 5, 0);
    MapInputSignal(247, 1, 7, 1);
  };
  if (number >= 50000 && number <= 69999) {
    mapReferenceInputs();
  } else if (number >= 70000 && number <= 89999) {
    for (int k = 0; k < 3; ++k) {
      AxisRecords[k].numerator = 800;
      AxisRecords[k].denominator = 5000;
      CoreParamTable[CP_SG1 + k].value = 5000;
      CoreParamTable[CP_RZ1 + k].value = 400;
    }
    for (int k = 0; k < 2; ++k)
      if (CoreParamTable[CP_MG1 + k].value > 85000) CoreParamTable[CP_MG1 + k].value = 85000;
    if (CoreParamTable[CP_MG3].value > 50000) CoreParamTable[CP_MG3].value = 50000;
    AxisRecords[0].direction = 0;
    AxisRecords[1].direction = 1;
    AxisRecords[2].direction = 1;
    mapReferenceInputs();
    for (int n = 229; n <= 231; ++n)
      if (InputMapped(n)) MapInputSignal(n, 1, 5, 0);
  }
}

void RescaleAxis(int axis) {
  if (axis < 0 || axis >= kAxes) return;
  ReduceRatio(AxisRecords[axis].numerator, AxisRecords[axis].denominator, AxisGear[axis].izaehler,
              AxisGear[axis].inenner);
  PrepareAxisScaling(axis);
  CoreStepPosition[axis] = AxisScaleFixed(CorePosition[axis], axis);
  Link().SetLinkAxisPosition(axis, CoreStepPosition[axis]);
}

void GetParamDLL() {
  SetDefaults();
  const std::string file = CheckCoreSystemFiles();
  if (!file.empty()) ReadCoreSystemFile(file);
  ApplyHardwareModelSettings();
  if (CoreParamValue(CP_DEBUG) == 1) SetCoreLogOn(true);
  ApplyParameters();
  CoreWaitMs(200);
  const bool rampRead = ReadRampFile();
  // Ramp shape 4 is allowed only when the ramp file was read and its table has a nonzero first or
  // last entry; otherwise RP is limited to 3.
  CoreParamTable[CP_RP].maxValue = (!rampRead || (RampTable[0] == 0 && RampTable[kRampTableSize - 1] == 0)) ? 3 : 4;
  CoreWaitMs(200);
  // SPS is cleared after every load, whatever the system file held.
  CoreParamTable[CP_SPS].value = 0;
}
