#pragma once
#include <cstdint>

// Conversions between internal units (mm, mm/s) and the display unit chosen by EINH:
// 0 mm and mm/s, 1 mm and mm/min, 2 inch and inch/min. "Edit" routines read the value
// being edited in the parameters dialog, the others the stored value.
double SpeedToDisplayUnit(double v);
double SpeedToEditUnit(double v);
double SpeedFromDisplayUnit(double v);
double SpeedFromEditUnit(double v);
double RateToDisplayUnit(double v);
double RateToEditUnit(double v);
double LengthFromDisplayUnit(double v);
double LengthToDisplayUnit(double v);
double LengthToEditUnit(double v);

// Half away from zero.
int32_t RoundToInt(double x);
// Micrometres to motor steps of axis 0..3 by the axis resolution parameters.
int32_t MicronsToSteps(int32_t value, int axis);
// Limits a target to the machine table while referenced, online and monitored.
int32_t ClampToMachineTable(int axis, int32_t value);
int32_t ClipZToWorkpiece(int32_t z);

// Circumference factor of a rotary fourth axis; read by the job run.
extern int32_t RotaryAxisFactor;
void UpdateRotaryAxisFactor();

// 1 when a circle runs through the three points: its centre and the signed sweep in
// radians from point 1 through point 2 to point 3 (counter-clockwise positive).
int32_t CircleFrom3Points(double x1, double y1, double x2, double y2, double x3, double y3, double& cx, double& cy,
                          long double& sweep);
// Angle of point 1 minus angle of point 2, seen from the centre, in -pi..pi.
void ArcAngle(double x1, double y1, double cx, double cy, double x2, double y2, double& angle);
void PerpendicularBisector(double x1, double y1, double x2, double y2, double& slope, double& intercept);
