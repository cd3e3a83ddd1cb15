#pragma once
#include <cstdint>

class TVarEdit;

// The field converters of the parameters dialog: each reads the typed value of a field,
// converts it from the display unit into the stored integer of entry n, keeps it inside the
// entry's limits and the limits that other parameters impose, writes it to editValue (never
// value) and shows the result back in the field.

// The highest step rate (steps per second) the connected controller kind accepts.
int32_t MaxStepRate();

void StoreMaxSpeedField(TVarEdit* field, int n);
void StoreLengthField(TVarEdit* field, int n);
void StoreWorkAreaField(TVarEdit* field, int n);
void StoreTableLimitField(TVarEdit* field, int n);
void StoreSpeedFieldX(TVarEdit* field, int n);
void StoreSpeedFieldY(TVarEdit* field, int n);
void StoreSpeedFieldZ(TVarEdit* field, int n);
void Store4thAxisSpeedField(TVarEdit* field, int n);
void StoreSpeedFieldXY(TVarEdit* field, int n);
void StoreHundredthsField(TVarEdit* field, int n);
void StoreIntegerField(TVarEdit* field, int n);
void StoreSpindleLimitField(TVarEdit* field, int n);
void StoreSpindleSpeedField(TVarEdit* field, int n);

// The fixed limits of the compact USB controllers (hardware numbers 70000..89999): locks
// the resolution and direction controls of the parameters dialog and narrows the speed,
// ramp and table entries. Does nothing unless NOTSPAR is off and such a controller is
// connected.
void ApplyCompactControllerLimits();
