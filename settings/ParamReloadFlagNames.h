#pragma once
#include "settings/ParamFiles.h"

// The members of ParamReloadFlags by what they tell their users. Homing's and the position
// move's are also reached as HomingSetupPending and PosMoveSetupPending; machine data and the
// signal set-up are the sequencer's ParamsChanged and SignalsChanged.
enum ParamReloadFlag : int {
  FileListRequest = 0,
  HomingParamsChanged = 1,
  ManualParamsChanged = 2,
  JobReaderOptionsChanged = 3,
  PosMoveParamsChanged = 4,
  PreviewParamsChanged = 5,
  OutputSetupChanged = 6,
  PlungeSpeedsChanged = 7,
  FeedSpeedsChanged = 8,
  LiftSpeedsChanged = 9,
  BrakeAnglesChanged = 10,
};
