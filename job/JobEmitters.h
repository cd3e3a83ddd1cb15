#pragma once
#include <cstdint>

// The emitters through which every reader appends records: they apply the job transform
// (mirror, rotation), keep the pen logic and the bounding box. Coordinates in file units.

void EmitMove2D(double x, double y);
void EmitMove3D(double x, double y, double z);
// axesMask bits 0-3: X, Y, Z, fourth axis.
void EmitAxesMove(double x, double y, double z, double u, uint32_t axesMask);
void SetPendingPoint(double x, double y, double z, double u);
void EmitArc(double cx, double cy, double cz, double angle, int32_t arcOn);
void EmitFeedRates(double r1, double r2, double r3);
void EmitPower(int32_t n);
void EmitWaitInput(int32_t n);
void EmitDwell(int32_t n);
void EmitOutput(int32_t n);
void EmitAbsoluteMode(int32_t mode);
void EmitStop();
void EmitWorkOffsetMark();
void EmitMacroCall(int32_t n);
void BeginSubprogram(int32_t n);
void EmitSubprogramCall(int32_t n);
void EmitWorkOffset(double v1, double v2, double v3, double v4, int32_t slot, int32_t withValues);
void SelectTool(int32_t n);
void PenUpMove();
void PenDownMove();
inline uint8_t IsPenUp();
// Mirrors and rotates a point in place by SPX, SPY and NCDREHEN.
void SetJobTransform(double& x, double& y);
// JobTransformOn from SPX, SPY and NCDREHEN (each reader's init).
void UpdateJobTransformOn();

#include "job/JobRecords.h"
inline uint8_t IsPenUp() { return PenUp; }
