#pragma once

// The load of the core's start-up parameters: the system file, the hardware-number
// settings, the derived working values and the ramp file. Run by the core's start and by
// the core cycle's reload after "#X".
void GetParamDLL();

// The fixed settings of the controller hardware-number ranges 50000..69999 and
// 70000..89999 (skipped when NOTSPAR is 1).
void ApplyHardwareModelSettings();
// ExtraOutputsInUse, BacklashInUse and WatchedInputsInUse from the present mapping.
void UpdateCoreFlags();
// The speed change thresholds and hold count from RPMIN, RPMAX and RPANZ.
void UpdateRampFactors();
// pi / (Z numerator / 2), used by the tangential corner adaptation.
void UpdateZTurnConstant();
// The scaling of one axis after a change of its resolution.
void RescaleAxis(int axis);
