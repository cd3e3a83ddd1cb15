#pragma once

// Between 3D preview coordinates and machine coordinates (millimetres), by the view mode and
// the origin mode NP.
double ViewToMachineX(double v);
double ViewToMachineY(double v);
double ViewToMachineZ(double v);
double MachineToViewX(double m);
double MachineToViewY(double m);
double MachineToViewZ(double m);

// The Z of the work offset last applied (millimetres), for ViewToMachineZ with several zero
// points; the main window sets it when it applies an offset.
extern double AppliedWorkOffsetZ;
