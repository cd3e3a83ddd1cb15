#pragma once
#include <cstdint>

#include "job/readers/HpglReader.h"

// The MultiCAM reader (data formats 4, 3D, and 5, 2D): plotter files with Z levels,
// three-coordinate moves, feed rates, spindle speed and tool-change texts, read with the
// plotter tokenizer on its own state. Every move is a move in space.

struct MultiCamReaderState : HpglReaderState {
  int32_t coordinates3D = 0;  // the last ZZ: PA and PR take X, Y and Z when not 0
  int32_t zUpState = 0;       // 1 at the up level (after PU), 0 after PD
  double zDown = 0;           // the down level (ZD)
  double zUp = 0;             // the up level (ZU negated; format 4 starts at -TLIFT)
  uint8_t skipLift = 0;       // set by SP: the next move at the up level leaves out its vertical move
};
extern MultiCamReaderState MultiCamState;

// Codes of this reader's table: 1..24 its commands, 25 two letters not in it.
constexpr int32_t kMultiCamUnknown = 25;

void MultiCamReaderInit();
int32_t MultiCamReaderStep();
int32_t MultiCamReadToken();
int32_t MultiCamLookupCommand();
void MultiCamFlushListingLine();
void MultiCamTransformPoint(double& x, double& y);
void MultiCamScaleRadius(double& r);
